#include "currency.h"

#include "number_text.h"

#include <cmath>

namespace {

bool IsPrice(double value) {
    return std::fabs(value) < PriceLimit; // false for infinities and NaN too
}

// A quotient by a rate of 0 is no overflow: the conversion fails as it always has.
Overflow OverflowOf(Currency from, double price, double rate) {
    if (!IsPrice(price))
        return Overflow::Price;
    if (!std::isfinite(rate))
        return Overflow::Rate;
    const double other = from == Currency::Ue ? price * rate : rate == 0 ? 0 : price / rate;
    return IsPrice(other) ? Overflow::None : Overflow::Result;
}

} // namespace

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
    if (from == Currency::Ue)
        return amount * rate;
    if (rate == 0)
        return std::nullopt;
    // Prices in у.е. are kept to the cent; an amount that rounds to nothing
    // converts to none.
    return TwoDecimals(amount / rate);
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
    const std::optional<double> converted = ConvertedAmount(amount, from, rate);
    if (!converted)
        return Conversion::Failed;
    partner = NumberToText(*converted);
    return Conversion::Converted;
}
