#pragma once

#include "price_sheet.h"
#include "sheet_key.h"

#include <optional>

// The columns of the sheet's grid, left to right.
enum class Column { Category, Model, Ue, Tenge };
inline constexpr int ColumnCount = static_cast<int>(Column::Tenge) + 1;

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

// The longest text a key may leave in a price cell, in either currency: what
// the report reader takes as a price. A longer text (from a file) takes no
// more keys but Backspace and Delete.
inline constexpr qsizetype PriceTextLimit = 24;

// Whether a price text from outside is one the sheet could hold: empty, the
// digits and points of keys, or a converted price as the number rules write
// it (" 1851", " 1.5E-06"); at most PriceTextLimit long and below the
// currency's PriceLimit.
bool IsSheetPriceText(QStringView text, Currency currency);

// Why a price key was refused; the cell keeps the text it had, and nothing is
// converted or totalled.
enum class Refusal {
    TooLong,           // the text would grow past PriceTextLimit
    PriceTooLarge,     // the text would read as its currency's PriceLimit or more
    RateTooLarge,      // the rate reads as infinite
    ConvertedTooLarge, // the other price would come to its PriceLimit or more
};

// The operator's words for a refusal in a price cell of that currency at that
// rate: "Цена не изменена: ...".
QString RefusalText(Refusal refusal, Currency currency, QStringView rate);

struct KeyOutcome {
    std::optional<SheetCell> focus; // cell to move the focus to
    bool edited = false;            // a price text changed and everything was recomputed
    std::optional<Refusal> refused; // the price key was refused: nothing changed
};

// One key released in a cell: arrow navigation in every cell; in a price cell
// the edit of its text, the conversion of the row's other price and the totals.
KeyOutcome ReleaseKey(PriceSheet& sheet, SheetCell cell, SheetKey key);

struct PriceEntry {
    bool accepted = false;          // digits and points, for a row of the sheet
    std::optional<Refusal> refused; // why the first key refused on the way was
    explicit operator bool() const { return accepted; }
};

// Replaces a price with the text of the keys typed, giving the texts and
// totals that Delete and then those keys one by one would give, keys refused
// on the way skipped as typing skips them. The keys are digits and "."; not
// accepted, changing nothing, for any other text.
PriceEntry EnterPrice(PriceSheet& sheet, int row, Currency currency, QStringView keys);

// Sets the rate and enters every typed price again at it, as EnterPrice does;
// a typed text that keys could not type (a converted value typed on), or that
// a key would now be refused in, is converted as it stands. Returns the first
// conversion that would overflow at the new rate (its other price is kept).
struct RefusedPrice {
    Refusal refusal;
    int row;
    Currency currency; // of the price typed
};
std::optional<RefusedPrice> RepriceAt(PriceSheet& sheet, const QString& rate);
