#pragma once

#include "price_item.h"

#include <QString>

// The keys that type a list's price into a price cell: its digits, rounded
// half up to two decimals from the number as the supplier wrote it, without
// trailing zeros ("1234.5", "72240"). Empty for what no keys can type: a
// negative price, an infinity or NaN.
QString PriceKeys(double price);

// The item's price in both currencies at the sheet's rate, as the row's price
// cells show it once the item is taken: the supplier's figure as its keys type
// it, the other converted from it by the sheet's rule. The other is empty
// where the rate converts nothing: a rate of 0 (an empty one reads as 0) or
// one the conversion fails or overflows at.
Amount PricesAtRate(const PriceItem& item, double rate);
