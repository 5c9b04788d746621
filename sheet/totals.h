#pragma once

#include "price_sheet.h"

// Recomputes the grand totals, the assembled-computer table and, through
// schet3, the totals for the quantity, from the texts of the sheet.
void Schet(PriceSheet& sheet);

// The quantity totals alone.
void schet3(PriceSheet& sheet);

// The quantity scroll bar moved to value (1..99): Text3 and schet3.
void ChangeQuantity(PriceSheet& sheet, int value);
