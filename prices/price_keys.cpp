#include "price_keys.h"

#include "currency.h"
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Adds one to the last digit of a string of digits, carrying to the left.
void RoundUp(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

QString PriceKeys(double price) {
    if (!std::isfinite(price) || price < 0)
        return {};
    // The shortest form that reads back as the price: 0.1 + 0.2 read from a
    // file is "0.30000000000000004" and 1234.565 stays "1234.565", so halves
    // are rounded as written, not as the nearest double lies.
    char text[400]; // the largest double has 309 digits
    const auto written = std::to_chars(text, text + sizeof text, price, std::chars_format::fixed);
    const std::string form(text, written.ptr);
    const std::size_t point = form.find('.');
    std::string whole = form.substr(0, point);
    std::string cents = point == std::string::npos ? "00" : (form.substr(point + 1) + "00");
    const bool half = cents.size() > 2 && cents[2] >= '5';
    std::string digits = whole + cents.substr(0, 2);
    if (half)
        RoundUp(digits);
    whole = digits.substr(0, digits.size() - 2);
    cents = digits.substr(digits.size() - 2);
    cents.erase(cents.find_last_not_of('0') + 1);
    return QString::fromLatin1(cents.empty() ? whole : whole + '.' + cents);
}

Amount PricesAtRate(const PriceItem& item, double rate) {
    Amount prices;
    QString& own = prices.in(item.currency);
    own = PriceKeys(item.price);
    if (rate == 0 || TextIsEmpty(own))
        return prices;
    if (const auto other = ConvertedAmount(TextToNumber(own), item.currency, rate))
        prices.in(Other(item.currency)) = NumberToText(*other);
    return prices;
}
