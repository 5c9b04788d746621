#pragma once

#include "price_sheet.h"
#include "sheet_key.h"

#include <optional>

// The columns of the sheet's grid, left to right.
enum class Column { Category, Model, Ue, Tenge };
inline constexpr int ColumnCount = 4;

struct SheetCell {
    Column column = Column::Category;
    int row = 0;

    bool operator==(const SheetCell&) const = default;
};

constexpr bool IsPriceColumn(Column column) {
    return column == Column::Ue || column == Column::Tenge;
}
constexpr Currency CurrencyOf(Column priceColumn) {
    return priceColumn == Column::Ue ? Currency::Ue : Currency::Tenge;
}
constexpr Column PriceColumn(Currency currency) {
    return currency == Currency::Ue ? Column::Ue : Column::Tenge;
}

// Where an arrow key moves the focus from a cell: Up and Down walk every cell
// column by column as one ring, Left and Right cycle through the row's four
// cells. Nothing for the other keys.
std::optional<SheetCell> NavigationTarget(SheetCell cell, SheetKey key);

// The edit a key makes to a price text; false for keys that edit nothing.
bool EditPriceText(QString& text, SheetKey key);

struct KeyOutcome {
    std::optional<SheetCell> focus; // cell to move the focus to
    bool edited = false;            // a price text changed and everything was recomputed
};

// One key released in a cell: arrow navigation in every cell; in a price cell
// the edit of its text, the conversion of the row's other price and the totals.
KeyOutcome ReleaseKey(PriceSheet& sheet, SheetCell cell, SheetKey key);

// Replaces a price with the text of the keys typed, giving the texts and
// totals that Delete and then those keys one by one would give. The keys are
// digits and "."; false, changing nothing, for any other text.
bool EnterPrice(PriceSheet& sheet, int row, Currency currency, QStringView keys);

// Sets the rate and enters every typed price again at it, as EnterPrice does;
// a typed text that keys could not type (a converted value typed on) is
// converted as it stands.
void RepriceAt(PriceSheet& sheet, const QString& rate);
