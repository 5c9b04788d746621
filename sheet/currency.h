#pragma once

#include "price_sheet.h"

// Rewrites the row's price in the other currency from its price in `from`, at
// the header's rate. Returns false, leaving the other price as it was, when
// the conversion fails (тенге to у.е. at a rate of 0, or to less than a cent).
bool ConvertPrice(PriceSheet& sheet, int row, Currency from);
