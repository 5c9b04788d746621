// libFuzzer target: the settings reader over arbitrary file bytes. It must
// neither crash nor hang, and whatever it reads must leave settings that the
// program writes and reads back unchanged, in its own code page or in UTF-8.
#include "number_text.h"
#include "settings_file.h"
#include "windows_1251.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QDate Today(2026, 12, 22);

bool IsBoxValue(CheckValue value) {
    return value == CheckValue::Unchecked || value == CheckValue::Checked ||
           value == CheckValue::Greyed;
}

PriceSheet Read(QByteArrayView bytes) {
    PriceSheet sheet = StartSheet();
    ApplySettingsBytes(sheet, bytes, Today);
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What LoadSettings does with a file it has read; longer files it never
    // reads, but the reader must survive them too.
    const PriceSheet sheet = Read(QByteArrayView(data, static_cast<qsizetype>(size)));
    const ReportOptions& options = sheet.reportOptions;
    if (!IsBoxValue(options.configuration) || !IsBoxValue(options.assembled) ||
        !IsBoxValue(options.quantity))
        std::abort();
    // The rate is a piece of the file or the start value.
    const QString& rate = sheet.header.rate;
    if (rate != QStringLiteral("150") && rate.size() > qsizetype(size))
        std::abort();
    // The only date a file can give the sheet is the day it is read on.
    if (!sheet.header.date.isEmpty() && sheet.header.date != DateText(Today))
        std::abort();

    // Whatever the rate holds, the options and the date flag survive a save.
    const QString text = SettingsText(sheet);
    const QByteArray written = EncodeWindows1251(text);
    const PriceSheet again = Read(written);
    if (again.reportOptions != sheet.reportOptions || again.insertDate != sheet.insertDate)
        std::abort();
    // The same text saved as UTF-8 by an editor reads the same, the rate too
    // where the code page holds every character of it.
    const PriceSheet edited = Read(text.toUtf8());
    if (edited.reportOptions != sheet.reportOptions || edited.insertDate != sheet.insertDate)
        std::abort();
    if (DecodeWindows1251(written) == text && edited.header.rate != again.header.rate)
        std::abort();
    return 0;
}
