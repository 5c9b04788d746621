#pragma once

#include "sheet_rows.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

// The price sheet: the program's whole state, named by what it holds. Every
// value is the text the window shows, since the reports and the number rules
// work on shown texts.

enum class Currency { Ue, Tenge };

constexpr Currency Other(Currency currency) {
    return currency == Currency::Ue ? Currency::Tenge : Currency::Ue;
}

// A figure in both currencies.
struct Amount {
    QString ue;
    QString tenge;

    QString& in(Currency currency) { return currency == Currency::Ue ? ue : tenge; }
    const QString& in(Currency currency) const { return currency == Currency::Ue ? ue : tenge; }
    bool operator==(const Amount&) const = default;
};

// One component: its kind, its model and its price in both currencies.
struct ComponentRow {
    QString category;
    QString model;
    Amount price;
    std::optional<Currency> typed; // the price typed; the other is converted from it

    bool operator==(const ComponentRow&) const = default;
};

struct SheetHeader {
    QString customer;
    QString date;
    QString rate; // тенге per у.е.

    bool operator==(const SheetHeader&) const = default;
};

struct AssembledComputer {
    std::array<Amount, SummaryItemCount> items; // by SummaryItem
    Amount total;

    Amount& operator[](SummaryItem item) { return items[static_cast<std::size_t>(item)]; }
    const Amount& operator[](SummaryItem item) const {
        return items[static_cast<std::size_t>(item)];
    }
    bool operator==(const AssembledComputer&) const = default;
};

// The states of a report option's check box.
enum class CheckValue { Unchecked = 0, Checked = 1, Greyed = 2 };

// Which sections a saved report holds; a section is written only when Checked.
struct ReportOptions {
    CheckValue configuration = CheckValue::Checked; // "Комплектация"
    CheckValue assembled = CheckValue::Unchecked;   // "Компьютер в сборе"
    CheckValue quantity = CheckValue::Unchecked;    // "Количество компьютеров"

    bool operator==(const ReportOptions&) const = default;
};

// The longest text a field of the sheet holds: a model, and likewise a
// category, the customer, the date and the rate. Far more than any name
// needs, and a configuration with every field this long is still one that
// opening a file takes; a price list's category or article is held to it too.
inline constexpr qsizetype MaxModelLength = 500;

inline constexpr int MinQuantity = 1;
inline constexpr int MaxQuantity = 99;

struct PriceSheet {
    std::array<ComponentRow, RowCount> rows; // by RowIndex
    SheetHeader header;
    Amount grandTotal;
    AssembledComputer assembled;
    int quantity = MinQuantity; // number of computers
    Amount quantityTotal;       // one computer's total times the quantity
    ReportOptions reportOptions;
    bool insertDate = true; // "Вставка даты": the clear and the settings load date the sheet

    ComponentRow& row(SheetRow row) { return rows[RowIndex(row)]; }
    const ComponentRow& row(SheetRow row) const { return rows[RowIndex(row)]; }
    bool operator==(const PriceSheet&) const = default;
};

// The fixed captions the sheet shows beside its figures.
namespace Caption {
inline const QString Customer = QStringLiteral("Покупатель");
inline const QString Date = QStringLiteral("Дата");
inline const QString Rate = QStringLiteral("Курс");
inline const QString Total = QStringLiteral("ИТОГО");
} // namespace Caption
const QString& SummaryCaption(SummaryItem item);

// The sheet as the program starts: the category texts and first choices, the
// rate 150, one computer, every total empty.
PriceSheet StartSheet();

// The number of computers as shown: "7".
QString QuantityText(const PriceSheet& sheet);

// Shows the choice at that position in a list row; false when there is none.
bool SelectChoice(PriceSheet& sheet, int row, int position);

// Writes an operator's category text: any text in a free row, one of the
// choices in a list row. Returns false, changing nothing, elsewhere.
bool SetCategoryText(PriceSheet& sheet, int row, const QString& text);

// The clear command: empties the free category rows, every model and price
// and the customer, recomputes the totals, and dates the sheet today when the
// date flag is set (else empties the date).
void ClearSheet(PriceSheet& sheet, QDate today);
