#pragma once

#include <QString>

// The keys that type a list's price into a price cell: its digits, rounded
// half up to two decimals from the number as the supplier wrote it, without
// trailing zeros ("1234.5", "72240"). Empty for what no keys can type: a
// negative price, an infinity or NaN.
QString PriceKeys(double price);
