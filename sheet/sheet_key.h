#pragma once

#include <cstdint>

// What a released key means to the price sheet, whatever keyboard, layout or
// platform it came from. The window layer turns physical keys into these.
enum class SheetKey : std::uint8_t {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    DecimalPoint, // the comma, full-stop, keypad decimal and slash-position keys
    Backspace,
    Delete,
    Up,
    Down,
    Left,
    Right,
};

constexpr SheetKey DigitKey(int digit) {
    return static_cast<SheetKey>(static_cast<int>(SheetKey::Digit0) + digit);
}
