#pragma once

#include "price_item.h"
#include "source_rows.h"

#include <QStringList>
#include <optional>
#include <variant>

// From a reader's rows to price items: which row holds the column names,
// which columns hold the model, the price, the category and the article, and
// the reading of each row below, with the rows that cannot be read listed.

enum class ColumnRole { Model, Price, Category, Article };

struct ColumnMapping {
    int headerLine = 0;    // the line of the column names; 0: the file has none
    int firstDataLine = 1; // rows from this line on are items
    int model = -1;        // columns from 0; -1: none
    int price = -1;
    int category = -1; // none: a title row above a group names its category
    int article = -1;
    QStringList header; // the texts of the header row, to tell a changed layout

    bool operator==(const ColumnMapping&) const = default;
};

// The header is looked for in this many rows from the top.
inline constexpr int HeaderSearchRows = 20;
// A short report names this many skipped rows.
inline constexpr int NamedProblems = 5;
// This many skipped rows are listed; past them they are only counted, so that
// a file of a million unreadable lines holds no million reasons.
inline constexpr qsizetype ListedSkippedRows = 50'000;

// The texts of all items of one list together are no longer: a list of a
// million lines of a hundred characters, and no 7 KB file that names one long
// shared string in every cell fills the disk.
inline constexpr qsizetype MaxListTextLength = 100'000'000;

// No more of a cell's text is read: a longer cell is too long for any role
// whatever its blanks, and a shared string of megabytes, read again in each of
// the thousands of cells that show it, would take minutes.
inline constexpr qsizetype MaxCellReadLength = 4 * MaxModelLength;

// The part of a cell's text that is read: its first MaxCellReadLength + 1
// characters, enough to tell it is too long.
QStringView ReadPart(QStringView text);

// What a column name says the column holds: the first of its words that
// names a role decides ("Код товара" is an article, "Розничная цена" a price).
std::optional<ColumnRole> RoleOfColumnName(QStringView name);

// The currency a column name gives ("Цена, у.е.", "Цена (тг)", "USD").
std::optional<Currency> CurrencyOfColumnName(QStringView name);

// Every currency a text names: "Курс USD 505 тг" names both.
QList<Currency> CurrenciesNamed(QStringView text);

// The header row and its columns: the first of the top rows that names both a
// model and a price column, the one naming the most roles. Of several price
// columns the one in the import's currency is taken, also where the currency
// stands in a second header row below ("Цена" over "у.е." and "тенге").
std::optional<ColumnMapping> DetectMapping(const SourceRows& rows, Currency currency);

// Whether the rows have the mapping's header row as it was: a remembered
// mapping is used only then. A mapping without header texts (the operator's,
// made on these rows) fits.
bool MappingFits(const SourceRows& rows, const ColumnMapping& mapping);

// The mapping with the texts its header row has in the rows, to be remembered.
ColumnMapping WithHeaderTexts(const SourceRows& rows, ColumnMapping mapping);

// A row the import leaves out, and why ("цена «по запросу»").
struct SkippedRow {
    int line = 0;
    QString reason;

    bool operator==(const SkippedRow&) const = default;
};

// "строка 12: " and the reason.
QString SkippedRowText(const SkippedRow& row);

struct MappedItems {
    QList<PriceItem> items;
    qsizetype skipped = 0;
    QList<SkippedRow> skippedRows; // the first ListedSkippedRows
};

// The items of the rows below the header. A row without a model, whose price
// is no number or negative, whose model, category or article is longer than
// MaxModelLength, or that would take the list past MaxListTextLength, is
// skipped. A price column without a single
// number refuses the whole list, and so does a list without any item.
std::variant<MappedItems, QString> MapItems(const SourceRows& rows, const ColumnMapping& mapping,
                                            Currency currency);

// "A", "B", ... "AA": a column as a spreadsheet names it.
QString ColumnLetters(int column);
