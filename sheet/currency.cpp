#include "currency.h"

#include "number_text.h"

#include <cmath>
#include <optional>

namespace {

// The other price as the conversion writes it; none where it fails.
std::optional<double> Converted(Currency from, double price, double rate) {
    if (from == Currency::Ue)
        return price * rate;
    if (rate == 0)
        return std::nullopt;
    // Prices in у.е. are kept to the cent; an amount that rounds to nothing
    // leaves the у.е. price as it was.
    return TwoDecimals(price / rate);
}

// A quotient by a rate of 0 is no overflow: the conversion fails as it always has.
Overflow OverflowOf(Currency from, double price, double rate) {
    if (!IsPriceAmount(price, from))
        return Overflow::Price;
    if (!std::isfinite(rate))
        return Overflow::Rate;
    const std::optional<double> other = Converted(from, price, rate);
    return !other || IsPriceAmount(*other, Other(from)) ? Overflow::None : Overflow::Result;
}

} // namespace

// 9999999.9999999999 у.е. shows as " 10000000": the shown value decides.
bool IsPriceAmount(double value, Currency currency) {
    return std::isfinite(value) &&
           std::fabs(TextToNumber(NumberToText(value))) < PriceLimit(currency);
}

Overflow ConversionOverflow(const PriceSheet& sheet, int row, Currency from) {
    if (row < 0 || row >= RowCount)
        return Overflow::None;
    const QString& source = sheet.rows[row].price.in(from);
    if (TextIsEmpty(source))
        return Overflow::None;
    return OverflowOf(from, TextToNumber(source), TextToNumber(sheet.header.rate));
}

std::optional<double> ConvertedAmount(double amount, Currency from, double rate) {
    if (OverflowOf(from, amount, rate) != Overflow::None)
        return std::nullopt;
    return Converted(from, amount, rate);
}

Conversion ConvertPrice(PriceSheet& sheet, int row, Currency from) {
    if (row < 0 || row >= RowCount)
        return Conversion::Failed;
    Amount& price = sheet.rows[row].price;
    const QString& source = price.in(from);
    QString& partner = price.in(Other(from));
    if (TextIsEmpty(source)) {
        partner.clear();
        return Conversion::Converted;
    }
    const double amount = TextToNumber(source);
    const double rate = TextToNumber(sheet.header.rate);
    if (OverflowOf(from, amount, rate) != Overflow::None)
        return Conversion::Overflow;
    const std::optional<double> other = Converted(from, amount, rate);
    if (!other)
        return Conversion::Failed;
    partner = NumberToText(*other);
    return Conversion::Converted;
}
