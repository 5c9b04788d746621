#pragma once

#include "price_sheet.h"

#include <optional>

// Windows virtual-key codes of the keys the price cells react to.
namespace VirtualKey {
inline constexpr int Back = 8;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
inline constexpr int Digit0 = 48;  // .. 57
inline constexpr int Numpad0 = 96; // .. 105
inline constexpr int Decimal = 110;
inline constexpr int Comma = 188;
inline constexpr int Period = 190;
inline constexpr int Oem2 = 191; // right of the full stop
} // namespace VirtualKey

struct KeyOutcome {
    std::optional<int> focus; // cell to move the focus to
    bool edited = false;      // a price text changed and everything was recomputed
};

// One key released in Combo2(cell): arrow navigation in every cell; in price
// cells the edit of the text, then perevod and Schet.
KeyOutcome Combo2KeyUp(PriceSheet& sheet, int cell, int keyCode);
