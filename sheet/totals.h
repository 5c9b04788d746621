#pragma once

#include "price_sheet.h"

// Recomputes, from the texts of the prices, the grand totals, the assembled
// computer and the totals for the number of computers. Sums below ten million
// read as they always have (seven digits); from ten million on they have
// fifteen, as converted prices do, so every tenge shows.
void ComputeTotals(PriceSheet& sheet);

// The totals for the number of computers alone.
void ComputeQuantityTotals(PriceSheet& sheet);

// Sets the number of computers (kept within 1..99) and its totals.
void ChangeQuantity(PriceSheet& sheet, int quantity);
