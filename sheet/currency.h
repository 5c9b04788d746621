#pragma once

#include "price_sheet.h"

#include <cstdint>

// Rewrites the other price cell of the row of Combo2(Nomer), 48..95, from it at
// the rate of Text1(5). A failed conversion leaves the partner as it was.
void perevod(PriceSheet& sheet, std::uint8_t Nomer);
