// libFuzzer target: the XLSX reader over arbitrary bytes (zip archives of any
// content), then the mapping of what it read. Neither may crash or hang, and
// what comes out must keep the readers' promises.
#include "import_mapping.h"
#include "xlsx_reader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Sheets read of one book: a fuzzed workbook may name thousands.
constexpr qsizetype SheetsRead = 4;

void Check(bool promise) {
    if (!promise)
        std::abort();
}

void CheckRows(const SourceRows& rows) {
    Check(!rows.isEmpty());
    int previous = 0;
    for (const SourceRow& row : rows) {
        Check(row.line > previous && row.line <= 1'048'576);
        Check(row.cells.size() <= MaxColumns);
        Check(std::any_of(row.cells.cbegin(), row.cells.cend(),
                          [](const QString& cell) { return !cell.trimmed().isEmpty(); }));
        previous = row.line;
    }
}

void CheckItems(const SourceRows& rows) {
    const std::optional<ColumnMapping> mapping = DetectMapping(rows, Currency::Tenge);
    if (!mapping)
        return;
    const auto mapped = MapItems(rows, *mapping, Currency::Tenge);
    if (const auto* items = std::get_if<MappedItems>(&mapped)) {
        for (const PriceItem& item : items->items)
            Check(!item.model.isEmpty() && std::isfinite(item.price) && item.price >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto opened = XlsxBook::open(bytes);
    if (const auto* reason = std::get_if<QString>(&opened)) {
        Check(!reason->isEmpty());
        return 0;
    }
    const XlsxBook& book = std::get<XlsxBook>(opened);
    Check(!book.sheetNames().isEmpty());
    for (const QString& sheet : book.sheetNames().mid(0, SheetsRead)) {
        const auto read = book.readSheet(sheet);
        if (const auto* rows = std::get_if<SourceRows>(&read)) {
            CheckRows(*rows);
            CheckItems(*rows);
        } else {
            Check(!std::get<QString>(read).isEmpty());
        }
    }
    return 0;
}
