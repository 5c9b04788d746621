#pragma once

#include "price_sheet.h"

#include <optional>

// Magnitudes from which a number is no price, as the number rules write it
// (fifteen significant digits): ten million у.е., 10^15 тенге. Below them
// every cent of a у.е. price and every tenge of a тенге price shows, and sums
// of 24 such prices stay far from the largest single-precision total.
constexpr double PriceLimit(Currency currency) {
    return currency == Currency::Ue ? 1e7 : 1e15;
}

// Whether the value is a price in that currency: finite and, as the number
// rules write it, below its PriceLimit.
bool IsPriceAmount(double value, Currency currency);

// Which number of a conversion is too large to compute with.
enum class Overflow {
    None,
    Price,  // the price converted is not finite, or reads as its PriceLimit or more
    Rate,   // the rate reads as infinite (a rate such as 1e400 in the settings)
    Result, // the other price would not be finite, or come to its PriceLimit or more
};

// The overflow that converting the row's price in `from` at the header's rate
// would run into. An empty price converts to nothing and never overflows.
Overflow ConversionOverflow(const PriceSheet& sheet, int row, Currency from);

enum class Conversion {
    Converted, // the other price rewritten
    Failed,    // тенге to у.е. at a rate of 0, or to less than a cent
    Overflow,  // ConversionOverflow says which number
};

// The amount in the other currency at the rate, as a conversion writes it:
// none where the conversion fails or would overflow.
std::optional<double> ConvertedAmount(double amount, Currency from, double rate);

// Rewrites the row's price in the other currency from its price in `from`, at
// the header's rate. Where the conversion fails or would overflow, the other
// price stays as it was.
Conversion ConvertPrice(PriceSheet& sheet, int row, Currency from);
