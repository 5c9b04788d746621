/*
 * Turns a price list file into rows with a column mapping, or into a message for the user.
 * ReadPriceTable loads the bytes through FileBytes, refuses the old Excel format, then takes the
 * XLSX or the CSV path; both settle the columns in ColumnsFor. PriceFileSheets shares the loading
 * and the choice of format but stops at the sheet names. Failures travel up as the QString of each
 * variant, and nothing is kept between calls.
 */
#include "price_table.h"

#include "csv_reader.h"
#include "xlsx_reader.h"

#include <QFile>
#include <QFileInfo>

namespace {

// An XLSX book is a ZIP archive, so a file whose suffix tells nothing is known by these leading
// bytes.
constexpr QByteArrayView ZipMagic("PK\x03\x04");
constexpr QByteArrayView OldExcelMagic("\xD0\xCF\x11\xE0");

const QString NoHeader = QStringLiteral("не найдена строка заголовка: нужны колонки "
                                        "наименования («Наименование», «Модель», «Товар») "
                                        "и цены («Цена», «Стоимость»)");

std::variant<QByteArray, QString> FileBytes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("нет такого файла: %1").arg(path);
    if (info.isDir())
        return QStringLiteral("выбрана папка, а не файл");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("файл не открывается: %1").arg(file.errorString());
    // Tested before reading, so an oversized file costs no memory. A file of exactly the limit
    // passes.
    if (file.size() > PriceFileMaxBytes)
        return QStringLiteral("файл больше %1 МБ: это не прайс-лист")
            .arg(PriceFileMaxBytes / (1024 * 1024));
    // Read no more than the limit, even if the file grows meanwhile.
    QByteArray bytes = file.read(PriceFileMaxBytes + 1);
    if (bytes.size() > PriceFileMaxBytes)
        return QStringLiteral("файл больше %1 МБ: это не прайс-лист")
            .arg(PriceFileMaxBytes / (1024 * 1024));
    // A failed read shows only as fewer or no bytes, so the file itself is asked; otherwise a
    // broken read would pass for a short list.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("файл не читается: %1").arg(file.errorString());
    return bytes;
}

// A known suffix outweighs the content: a ZIP archive named "list.csv" is read as CSV. The bytes
// decide for other suffixes or none.
bool IsXlsx(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx")
        return true;
    if (suffix == u"csv" || suffix == u"txt" || suffix == u"tsv")
        return false;
    return bytes.startsWith(ZipMagic);
}

std::optional<ColumnMapping> ColumnsFor(const SourceRows& rows, const ImportSettings& settings,
                                        Currency currency, bool& detected) {
    // The test for absent columns must come first, since the second operand dereferences them.
    detected = !settings.columns || !MappingFits(rows, *settings.columns);
    if (detected)
        return DetectMapping(rows, currency);
    return WithHeaderTexts(rows, *settings.columns);
}

std::variant<PriceTable, QString> ReadCsvTable(const QByteArray& bytes,
                                               const ImportSettings& settings, Currency currency) {
    auto read = ReadCsv(bytes, settings.csv);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    CsvTable& table = std::get<CsvTable>(read);
    PriceTable price;
    const std::optional<ColumnMapping> columns =
        ColumnsFor(table.rows, settings, currency, price.detected);
    if (!columns)
        return NoHeader;
    // Moved only now, because ColumnsFor had to look at the rows first.
    price.rows = std::move(table.rows);
    price.csv = table.format;
    price.columns = *columns;
    return price;
}

// The given sheet, or the first with a header. Sheets that cannot be read are
// passed over in the search; if none can, the first one's reason is told.
std::variant<PriceTable, QString> ReadXlsxTable(const QByteArray& bytes,
                                                const ImportSettings& settings, Currency currency) {
    auto opened = XlsxBook::open(bytes);
    if (const QString* reason = std::get_if<QString>(&opened))
        return *reason;
    const XlsxBook& book = std::get<XlsxBook>(opened);
    // A sheet named in the settings is the one candidate, with no fallback to the others.
    const QStringList candidates =
        settings.sheet.isEmpty() ? book.sheetNames() : QStringList{settings.sheet};
    QString firstFailure;
    bool anyRead = false;
    for (const QString& sheet : candidates) {
        auto read = book.readSheet(sheet);
        if (const QString* reason = std::get_if<QString>(&read)) {
            if (firstFailure.isEmpty())
                firstFailure = *reason;
            continue;
        }
        anyRead = true;
        PriceTable table;
        SourceRows& rows = std::get<SourceRows>(read);
        const std::optional<ColumnMapping> columns =
            ColumnsFor(rows, settings, currency, table.detected);
        if (!columns)
            continue;
        table.rows = std::move(rows);
        table.sheets = book.sheetNames();
        table.sheet = sheet;
        table.columns = *columns;
        return table;
    }
    // With one sheet unreadable and another without a header, the answer is NoHeader.
    // XlsxBook::open refuses a book without sheets, so when nothing was read firstFailure holds a
    // reason.
    return anyRead ? NoHeader : firstFailure;
}

} // namespace

std::variant<PriceTable, QString>
ReadPriceTable(const QString& path, const ImportSettings& settings, Currency currency) {
    auto read = FileBytes(path);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    const QByteArray& bytes = std::get<QByteArray>(read);
    // Tested before the suffix, so an old file renamed to .xlsx gets this advice too.
    if (bytes.startsWith(OldExcelMagic))
        return QStringLiteral(
            "файл в старом формате Excel (.xls): сохраните его как .xlsx или .csv");
    return IsXlsx(path, bytes) ? ReadXlsxTable(bytes, settings, currency)
                               : ReadCsvTable(bytes, settings, currency);
}

std::variant<QStringList, QString> PriceFileSheets(const QString& path) {
    auto read = FileBytes(path);
    if (const QString* reason = std::get_if<QString>(&read))
        return *reason;
    const QByteArray& bytes = std::get<QByteArray>(read);
    if (!IsXlsx(path, bytes))
        return QStringList();
    auto opened = XlsxBook::open(bytes);
    if (const QString* reason = std::get_if<QString>(&opened))
        return *reason;
    return std::get<XlsxBook>(opened).sheetNames();
}
