#include "key_entry.h"

#include "currency.h"
#include "totals.h"

#include <algorithm>

namespace {

constexpr int CellCount = ColumnCount * RowCount;

// A cell's place in the ring that Up and Down walk.
constexpr int RingIndex(SheetCell cell) {
    return static_cast<int>(cell.column) * RowCount + cell.row;
}
constexpr SheetCell RingCell(int index) {
    return {static_cast<Column>(index / RowCount), index % RowCount};
}

Column NextColumn(Column column, int step) {
    return static_cast<Column>((static_cast<int>(column) + step + ColumnCount) % ColumnCount);
}

// A price typed in one currency makes it the row's typed one; a row emptied of
// both prices has none. An edit that leaves the text empty changes nothing.
void NoteTyped(ComponentRow& row, Currency currency) {
    if (!row.price.in(currency).isEmpty())
        row.typed = currency;
    else if (row.price == Amount{})
        row.typed.reset();
}

} // namespace

std::optional<SheetCell> NavigationTarget(SheetCell cell, SheetKey key) {
    switch (key) {
    case SheetKey::Up:
        return RingCell((RingIndex(cell) + CellCount - 1) % CellCount);
    case SheetKey::Down:
        return RingCell((RingIndex(cell) + 1) % CellCount);
    case SheetKey::Right:
        return SheetCell{NextColumn(cell.column, 1), cell.row};
    case SheetKey::Left:
        return SheetCell{NextColumn(cell.column, -1), cell.row};
    default:
        return std::nullopt;
    }
}

bool EditPriceText(QString& text, SheetKey key) {
    switch (key) {
    case SheetKey::DecimalPoint:
        // Every decimal key gives a full stop: number texts never use a comma.
        text += u'.';
        return true;
    case SheetKey::Backspace:
        text.chop(1);
        return true;
    case SheetKey::Delete:
        text.clear();
        return true;
    case SheetKey::Up:
    case SheetKey::Down:
    case SheetKey::Left:
    case SheetKey::Right:
        return false;
    default:
        text += QChar(u'0' + (static_cast<int>(key) - static_cast<int>(SheetKey::Digit0)));
        return true;
    }
}

KeyOutcome ReleaseKey(PriceSheet& sheet, SheetCell cell, SheetKey key) {
    KeyOutcome outcome;
    if (cell.row < 0 || cell.row >= RowCount)
        return outcome;
    outcome.focus = NavigationTarget(cell, key);
    if (!IsPriceColumn(cell.column))
        return outcome;
    const Currency currency = CurrencyOf(cell.column);
    ComponentRow& row = sheet.rows[cell.row];
    if (!EditPriceText(row.price.in(currency), key))
        return outcome;
    ConvertPrice(sheet, cell.row, currency);
    NoteTyped(row, currency);
    ComputeTotals(sheet);
    outcome.edited = true;
    return outcome;
}

bool EnterPrice(PriceSheet& sheet, int row, Currency currency, QStringView keys) {
    const bool typeable = std::all_of(
        keys.begin(), keys.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
    if (row < 0 || row >= RowCount || !typeable)
        return false;
    QString& price = sheet.rows[row].price.in(currency);
    price.clear();
    ConvertPrice(sheet, row, currency); // Delete empties the other price too
    // Typed key by key, the other price comes from the last text that
    // converted: the longest prefix that does.
    for (qsizetype length = keys.size(); length > 0; --length) {
        price = keys.first(length).toString();
        if (ConvertPrice(sheet, row, currency))
            break;
    }
    price = keys.toString();
    NoteTyped(sheet.rows[row], currency);
    ComputeTotals(sheet);
    return true;
}

void RepriceAt(PriceSheet& sheet, const QString& rate) {
    sheet.header.rate = rate;
    for (int row = 0; row < RowCount; ++row) {
        const std::optional<Currency> typed = sheet.rows[row].typed;
        if (!typed)
            continue;
        const QString keys = sheet.rows[row].price.in(*typed);
        if (!EnterPrice(sheet, row, *typed, keys))
            ConvertPrice(sheet, row, *typed);
    }
    ComputeTotals(sheet);
}
