#pragma once

#include "key_entry.h"
#include "price_sheet.h"

#include <QString>

// What a field of the sheet shows, wherever it is shown: the window, the
// printed page, a screen reader. The header and the grand total come first,
// then the grid's columns (a field for each row), the assembled computer's
// items (a field for each item) and its total, the totals for the number of
// computers and that number last: the print sheet's keyboard order.
enum class FieldKind {
    CustomerCaption,
    Customer,
    DateCaption,
    Date,
    RateCaption,
    Rate,
    TotalCaption,
    TotalUe,
    TotalTenge,
    Category,
    Model,
    PriceUe,
    PriceTenge,
    SummaryCaption,
    SummaryUe,
    SummaryTenge,
    AssembledTotalCaption,
    AssembledTotalUe,
    AssembledTotalTenge,
    QuantityTotalUe,
    QuantityTotalTenge,
    Quantity,
};
inline constexpr int FieldKindCount = static_cast<int>(FieldKind::Quantity) + 1;

// The fixed texts beside the figures ("Покупатель", "ИТОГО", "Монитор").
constexpr bool IsCaption(FieldKind kind) {
    using enum FieldKind;
    return kind == CustomerCaption || kind == DateCaption || kind == RateCaption ||
           kind == TotalCaption || kind == SummaryCaption || kind == AssembledTotalCaption;
}

// How many fields of the kind the sheet has: one for each row in the grid,
// one for each item among the assembled computer's, else one.
constexpr int FieldCountOf(FieldKind kind) {
    using enum FieldKind;
    switch (kind) {
    case Category:
    case Model:
    case PriceUe:
    case PriceTenge:
        return RowCount;
    case SummaryCaption:
    case SummaryUe:
    case SummaryTenge:
        return SummaryItemCount;
    default:
        return 1;
    }
}

// The header's fields and the grand total's, the kinds before the grid's.
inline constexpr int HeaderKindCount = static_cast<int>(FieldKind::Category);

// One field: its kind and, in the grid, its row or, among the assembled
// computer's items, its item (SummaryItem); 0 for the single fields.
struct SheetField {
    FieldKind kind = FieldKind::CustomerCaption;
    int index = 0;

    constexpr SheetField() = default;
    constexpr SheetField(FieldKind kind, int index = 0) : kind(kind), index(index) {}
    // A cell of the grid is the field it shows.
    constexpr SheetField(SheetCell cell)
        : kind(static_cast<FieldKind>(static_cast<int>(FieldKind::Category) +
                                      static_cast<int>(cell.column))),
          index(cell.row) {}

    bool operator==(const SheetField&) const = default;
};
// The grid's kinds follow its columns.
static_assert(SheetField(SheetCell{Column::Category, 0}).kind == FieldKind::Category &&
              SheetField(SheetCell{Column::Model, 0}).kind == FieldKind::Model &&
              SheetField(SheetCell{Column::Ue, 0}).kind == FieldKind::PriceUe &&
              SheetField(SheetCell{Column::Tenge, 0}).kind == FieldKind::PriceTenge);

// The text the field shows of the sheet: a caption, a stored text or the
// number of computers.
QString TextOf(const PriceSheet& sheet, SheetField field);

// Where the sheet keeps the field's text; null for the captions and the
// number of computers, which it does not keep as texts.
QString* StoredText(PriceSheet& sheet, SheetField field);
const QString* StoredText(const PriceSheet& sheet, SheetField field);
