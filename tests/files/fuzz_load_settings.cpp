// libFuzzer target: the settings reader over arbitrary file bytes. It must
// neither crash nor hang, and whatever it reads must leave settings that the
// program writes and reads back unchanged.
#include "settings_file.h"
#include "windows_1251.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool IsBoxValue(CheckValue value) {
    return value == CheckValue::Unchecked || value == CheckValue::Checked ||
           value == CheckValue::Greyed;
}

PriceSheet Read(QByteArrayView bytes) {
    PriceSheet sheet;
    Initialise(sheet);
    ApplySettingsBytes(sheet, bytes);
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What LoadSettings does with a file it has read; longer files it never
    // reads, but the reader must survive them too.
    const PriceSheet sheet = Read(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!IsBoxValue(sheet.ChkComp) || !IsBoxValue(sheet.ChkSbor) || !IsBoxValue(sheet.ChkKol))
        std::abort();
    // The rate is a piece of the file or the start value.
    if (sheet.Text1[5] != QStringLiteral("150") && sheet.Text1[5].size() > qsizetype(size))
        std::abort();

    // Whatever the rate holds, the options and the date flag survive a save.
    const PriceSheet again = Read(EncodeWindows1251(SettingsText(sheet)));
    if (again.ChkComp != sheet.ChkComp || again.ChkSbor != sheet.ChkSbor ||
        again.ChkKol != sheet.ChkKol || again.cmdDate != sheet.cmdDate)
        std::abort();
    return 0;
}
