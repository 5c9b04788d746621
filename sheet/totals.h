#pragma once

#include "price_sheet.h"

// Recomputes, from the texts of the prices, the grand totals, the assembled
// computer and the totals for the number of computers.
void ComputeTotals(PriceSheet& sheet);

// The totals for the number of computers alone.
void ComputeQuantityTotals(PriceSheet& sheet);

// Sets the number of computers (kept within 1..99) and its totals.
void ChangeQuantity(PriceSheet& sheet, int quantity);
