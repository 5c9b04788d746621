// libFuzzer target: the settings reader over arbitrary file bytes. It must
// neither crash nor hang, and whatever it reads must leave settings that the
// program writes and reads back unchanged.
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
    const PriceSheet again = Read(EncodeWindows1251(SettingsText(sheet)));
    if (again.reportOptions != sheet.reportOptions || again.insertDate != sheet.insertDate)
        std::abort();
    return 0;
}
