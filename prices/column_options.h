#pragma once

#include "import_mapping.h"

#include <QString>
#include <optional>
#include <variant>

// The columns of an import as a script names them, for a list the detection
// misses: the header row by its number as the file shows it (the XLSX row,
// the CSV line), each column by its letters or by its header text.

// "C", "AA": one to three Latin letters name a column; anything else is the
// text of its cell in the header row, matched with case ignored.
struct ColumnChoice {
    int column = -1;    // from 0, where named by letters
    QString headerText; // otherwise

    bool operator==(const ColumnChoice&) const = default;
};

ColumnChoice ColumnChoiceOf(const QString& value);

struct ColumnOptions {
    int headerRow = 0; // 0: none; then every row from the first is an item
    std::optional<ColumnChoice> model;
    std::optional<ColumnChoice> price;
    std::optional<ColumnChoice> category;
    std::optional<ColumnChoice> article;

    bool given() const { return headerRow > 0 || model || price || category || article; }
};

// Why the options do not fit the file.
struct ColumnMisfit {
    enum class Kind { NoHeaderRow, NoHeaderText, NoModelColumn, NoPriceColumn };
    Kind kind;
    int row = 0;        // NoHeaderRow: the row asked for; NoHeaderText: the header row
    int lastRow = 0;    // NoHeaderRow: the file's last row with text, 0 if none
    QString headerText; // NoHeaderText
};

// The mapping the options make on the rows. The roles they leave out are
// detected in the header row as the import detects them; items are read from
// the row below the header (below its currency row, if it has one).
std::variant<ColumnMapping, ColumnMisfit>
MappingOfOptions(const SourceRows& rows, const ColumnOptions& options, Currency currency);
