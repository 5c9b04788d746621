#include "key_entry.h"

#include "currency.h"
#include "number_text.h"
#include "totals.h"

#include <algorithm>

using namespace Qt::StringLiterals;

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

std::optional<Refusal> RefusalOf(Overflow overflow) {
    switch (overflow) {
    case Overflow::None:
        break;
    case Overflow::Price:
        return Refusal::PriceTooLarge;
    case Overflow::Rate:
        return Refusal::RateTooLarge;
    case Overflow::Result:
        return Refusal::ConvertedTooLarge;
    }
    return std::nullopt;
}

// A rate from the settings file may be as long as the file.
QString ShownRate(QStringView rate) {
    constexpr qsizetype Shown = 20;
    const QString trimmed = rate.trimmed().toString();
    return trimmed.size() <= Shown ? trimmed : trimmed.first(Shown) + u'…';
}

// "10 000 000": the limit grouped by thousands, as a shop writes a price.
QString LimitText(Currency currency) {
    QString digits = QString::number(qint64(PriceLimit(currency)));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

QString CurrencyName(Currency currency) {
    return currency == Currency::Ue ? u"у.е."_s : u"тенге"_s;
}

// The text that the keys leave in the row's emptied price cell, each key
// tested as typing tests it but nothing converted yet; refused gets the first
// key's refusal. Digits and points never read less for a key more, nor convert
// to less: where the text within the limit converts without overflow, so does
// every text on the way, and only the keys past the limit are refused.
QString TypedText(PriceSheet& sheet, int row, Currency currency, QStringView keys,
                  std::optional<Refusal>& refused) {
    QString& price = sheet.rows[row].price.in(currency);
    price = keys.first(std::min(keys.size(), PriceTextLimit)).toString();
    if (ConversionOverflow(sheet, row, currency) == Overflow::None) {
        if (keys.size() > PriceTextLimit)
            refused = Refusal::TooLong;
        return price;
    }
    price.clear();
    for (const QChar key : keys) {
        std::optional<Refusal> refusal;
        if (price.size() >= PriceTextLimit) {
            refusal = Refusal::TooLong;
        } else {
            price.append(key);
            refusal = RefusalOf(ConversionOverflow(sheet, row, currency));
            if (refusal)
                price.chop(1);
        }
        if (refusal && !refused)
            refused = refusal;
    }
    return price;
}

// Digits and points: what the price keys type.
bool IsKeyText(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; });
}

} // namespace

QString RefusalText(Refusal refusal, Currency currency, QStringView rate) {
    const QString unchanged = u"Цена не изменена: "_s;
    switch (refusal) {
    case Refusal::TooLong:
        return unchanged + u"в цене в %1 не больше %2 знаков."_s.arg(CurrencyName(currency))
                               .arg(PriceTextLimit);
    case Refusal::PriceTooLarge:
        return unchanged + u"в %1 она должна быть меньше %2."_s.arg(CurrencyName(currency),
                                                                    LimitText(currency));
    case Refusal::RateTooLarge:
        return unchanged + u"курс «%1» слишком велик для расчёта."_s.arg(ShownRate(rate));
    case Refusal::ConvertedTooLarge:
        return unchanged + u"в %1 по курсу «%2» она была бы слишком велика для расчёта."_s.arg(
                               CurrencyName(Other(currency)), ShownRate(rate));
    }
    return unchanged;
}

bool IsSheetPriceText(QStringView text, Currency currency) {
    if (text.isEmpty())
        return true;
    if (text.size() > PriceTextLimit)
        return false;
    const double value = TextToNumber(text);
    // A converted price is never negative: its text starts with a blank.
    const bool converted = text.front() == u' ' && NumberToText(value) == text;
    return (IsKeyText(text) || converted) && IsPriceAmount(value, currency);
}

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
    QString& text = row.price.in(currency);
    const QString before = text;
    if (!EditPriceText(text, key))
        return outcome;
    if (text.size() > before.size() && text.size() > PriceTextLimit)
        outcome.refused = Refusal::TooLong;
    else if (ConvertPrice(sheet, cell.row, currency) == Conversion::Overflow)
        outcome.refused = RefusalOf(ConversionOverflow(sheet, cell.row, currency));
    if (outcome.refused) {
        text = before;
        return outcome;
    }
    NoteTyped(row, currency);
    ComputeTotals(sheet);
    outcome.edited = true;
    return outcome;
}

PriceEntry EnterPrice(PriceSheet& sheet, int row, Currency currency, QStringView keys) {
    if (row < 0 || row >= RowCount || !IsKeyText(keys))
        return {};
    PriceEntry entry{true, std::nullopt};
    QString& price = sheet.rows[row].price.in(currency);
    price.clear();
    ConvertPrice(sheet, row, currency); // Delete empties the other price too
    const QString text = TypedText(sheet, row, currency, keys, entry.refused);
    // Typed key by key, the other price comes from the last text that
    // converted: the longest prefix that does.
    for (qsizetype length = text.size(); length > 0; --length) {
        price = text.first(length);
        if (ConvertPrice(sheet, row, currency) == Conversion::Converted)
            break;
    }
    price = text;
    NoteTyped(sheet.rows[row], currency);
    ComputeTotals(sheet);
    return entry;
}

std::optional<RefusedPrice> RepriceAt(PriceSheet& sheet, const QString& rate) {
    sheet.header.rate = rate;
    std::optional<RefusedPrice> refused;
    for (int row = 0; row < RowCount; ++row) {
        const std::optional<Currency> typed = sheet.rows[row].typed;
        if (!typed)
            continue;
        const ComponentRow kept = sheet.rows[row];
        const PriceEntry entry = EnterPrice(sheet, row, *typed, kept.price.in(*typed));
        if (entry && !entry.refused)
            continue;
        sheet.rows[row] = kept;
        if (ConvertPrice(sheet, row, *typed) == Conversion::Overflow && !refused)
            refused = RefusedPrice{*RefusalOf(ConversionOverflow(sheet, row, *typed)), row, *typed};
    }
    ComputeTotals(sheet);
    return refused;
}
