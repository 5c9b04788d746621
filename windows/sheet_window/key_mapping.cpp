#include "key_mapping.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace {

struct Entry {
    int code;
    SheetKey key;
};

template <std::size_t N>
std::optional<SheetKey> Lookup(const std::array<Entry, N>& table, int code) {
    for (const auto& entry : table) {
        if (entry.code == code) {
            return entry.key;
        }
    }
    return std::nullopt;
}

// XKB key codes (evdev + 8) of the main-block keys, which X11 and Wayland both
// give as the native scan code. They name the key's position, so the Russian
// layout, where the comma key types "б" and the full-stop key "ю", gives the
// same meaning as the US layout.
constexpr std::array xkbKeycodes{
    Entry{10, DigitKey(1)},
    Entry{11, DigitKey(2)},
    Entry{12, DigitKey(3)},
    Entry{13, DigitKey(4)},
    Entry{14, DigitKey(5)},
    Entry{15, DigitKey(6)},
    Entry{16, DigitKey(7)},
    Entry{17, DigitKey(8)},
    Entry{18, DigitKey(9)},
    Entry{19, DigitKey(0)},
    Entry{59, SheetKey::DecimalPoint}, // comma key (AB08)
    Entry{60, SheetKey::DecimalPoint}, // full-stop key (AB09)
    Entry{61, SheetKey::DecimalPoint}, // the key right of it (AB10)
    Entry{22, SheetKey::Backspace},
    Entry{119, SheetKey::Delete},
    Entry{111, SheetKey::Up},
    Entry{113, SheetKey::Left},
    Entry{114, SheetKey::Right},
    Entry{116, SheetKey::Down},
};

// Keypad keys are told apart by keysym (the native virtual key), which follows
// NumLock: digits (XK_KP_0..9) with it on, editing keys (XK_KP_Up and so on)
// with it off.
constexpr int xkKp0 = 0xffb0;
constexpr int xkKp9 = 0xffb9;
// With NumLock off the keypad gives what Windows gives there: arrows and
// Delete; its other editing keys (KP_End, KP_Insert...) mean nothing.
constexpr std::array xkbKeypadKeysyms{
    Entry{0xffae, SheetKey::DecimalPoint}, // KP_Decimal
    Entry{0xffac, SheetKey::DecimalPoint}, // KP_Separator: the keypad comma of the Russian layout
    Entry{0xff97, SheetKey::Up},           // KP_Up
    Entry{0xff99, SheetKey::Down},         // KP_Down
    Entry{0xff96, SheetKey::Left},         // KP_Left
    Entry{0xff98, SheetKey::Right},        // KP_Right
    Entry{0xff9f, SheetKey::Delete},       // KP_Delete
};

std::optional<SheetKey> FromXkb(const QKeyEvent& event) {
    const int keysym = static_cast<int>(event.nativeVirtualKey());
    if (keysym >= xkKp0 && keysym <= xkKp9) {
        return DigitKey(keysym - xkKp0);
    }
    if (const auto key = Lookup(xkbKeypadKeysyms, keysym)) {
        return key;
    }
    return Lookup(xkbKeycodes, static_cast<int>(event.nativeScanCode()));
}

// Windows virtual-key codes. The OEM keys keep their codes on the Russian
// layout: "б" is VK_OEM_COMMA, "ю" VK_OEM_PERIOD, the "." right of it VK_OEM_2.
constexpr int vkDigit0 = 0x30;  // .. 0x39
constexpr int vkNumpad0 = 0x60; // .. 0x69
constexpr std::array windowsVirtualKeys{
    Entry{0x6e, SheetKey::DecimalPoint}, // VK_DECIMAL
    Entry{0xbc, SheetKey::DecimalPoint}, // VK_OEM_COMMA
    Entry{0xbe, SheetKey::DecimalPoint}, // VK_OEM_PERIOD
    Entry{0xbf, SheetKey::DecimalPoint}, // VK_OEM_2, right of the full stop
    Entry{0x08, SheetKey::Backspace},    // VK_BACK
    Entry{0x2e, SheetKey::Delete},       // VK_DELETE
    Entry{0x26, SheetKey::Up},           // VK_UP
    Entry{0x28, SheetKey::Down},         // VK_DOWN
    Entry{0x25, SheetKey::Left},         // VK_LEFT
    Entry{0x27, SheetKey::Right},        // VK_RIGHT
};

std::optional<SheetKey> FromWindows(const QKeyEvent& event) {
    const int code = static_cast<int>(event.nativeVirtualKey());
    if (code >= vkDigit0 && code <= vkDigit0 + 9) {
        return DigitKey(code - vkDigit0);
    }
    if (code >= vkNumpad0 && code <= vkNumpad0 + 9) {
        return DigitKey(code - vkNumpad0);
    }
    return Lookup(windowsVirtualKeys, code);
}

// Platforms without native codes (the offscreen platform of the tests): the
// Qt key, which follows the layout rather than the key's position.
constexpr std::array qtKeys{
    Entry{Qt::Key_Comma, SheetKey::DecimalPoint}, Entry{Qt::Key_Period, SheetKey::DecimalPoint},
    Entry{Qt::Key_Slash, SheetKey::DecimalPoint}, Entry{Qt::Key_Backspace, SheetKey::Backspace},
    Entry{Qt::Key_Delete, SheetKey::Delete},      Entry{Qt::Key_Up, SheetKey::Up},
    Entry{Qt::Key_Down, SheetKey::Down},          Entry{Qt::Key_Left, SheetKey::Left},
    Entry{Qt::Key_Right, SheetKey::Right},
};

std::optional<SheetKey> FromQtKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return DigitKey(key - Qt::Key_0);
    }
    return Lookup(qtKeys, key);
}

// X11 and Wayland (every QtWayland plugin: "wayland", "wayland-egl"...) both
// read keys through xkbcommon and hand over the XKB key code as the native scan
// code and the keysym as the native virtual key.
bool UsesXkbCodes(QStringView platform) {
    return platform == u"xcb" || platform.startsWith(u"wayland");
}

} // namespace

std::optional<SheetKey> SheetKeyOf(const QKeyEvent& event, QStringView platform) {
    if (UsesXkbCodes(platform) && event.nativeScanCode() != 0) {
        return FromXkb(event);
    }
    if (platform == u"windows" && event.nativeVirtualKey() != 0) {
        return FromWindows(event);
    }
    return FromQtKey(event);
}

std::optional<SheetKey> SheetKeyOf(const QKeyEvent& event) {
    return SheetKeyOf(event, QGuiApplication::platformName());
}
