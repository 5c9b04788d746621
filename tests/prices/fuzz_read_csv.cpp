// libFuzzer target: the CSV reader over arbitrary bytes, then the mapping of
// what it read. Neither may crash or hang, and what comes out must keep the
// readers' promises.
#include "csv_reader.h"
#include "import_mapping.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool promise) {
    if (!promise)
        std::abort();
}

// Rows in the order of their lines, none blank, none wider than the limit.
void CheckRows(const SourceRows& rows) {
    int previous = 0;
    for (const SourceRow& row : rows) {
        Check(row.line > previous);
        Check(row.cells.size() <= MaxColumns);
        Check(std::any_of(row.cells.cbegin(), row.cells.cend(),
                          [](const QString& cell) { return !cell.trimmed().isEmpty(); }));
        previous = row.line;
    }
}

void CheckItems(const SourceRows& rows) {
    const std::optional<ColumnMapping> mapping = DetectMapping(rows, Currency::Ue);
    if (!mapping)
        return;
    const auto mapped = MapItems(rows, *mapping, Currency::Ue);
    if (const auto* items = std::get_if<MappedItems>(&mapped)) {
        Check(!items->items.isEmpty());
        Check(items->skippedRows.size() <= std::min(items->skipped, ListedSkippedRows));
        for (const PriceItem& item : items->items)
            Check(!item.model.isEmpty() && std::isfinite(item.price) && item.price >= 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses what the caller forces, as the import dialog may.
    const CsvFormat format{static_cast<TextEncoding>(data[0] % 3),
                           static_cast<CsvSeparator>((data[0] / 3) % 4)};
    const auto read = ReadCsv(QByteArrayView(data + 1, static_cast<qsizetype>(size - 1)), format);
    if (const auto* table = std::get_if<CsvTable>(&read)) {
        Check(table->format.encoding != TextEncoding::Detect);
        Check(table->format.separator != CsvSeparator::Detect);
        CheckRows(table->rows);
        CheckItems(table->rows);
    } else {
        Check(!std::get<QString>(read).isEmpty());
    }
    return 0;
}
