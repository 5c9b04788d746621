#include "key_mapping.h"

#include "key_entry.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>
#include <utility>

namespace {

using Pair = std::pair<int, int>;

// X11 key codes (evdev + 8) of the main-block keys, read by position so that
// the Russian layout, where the comma key types "б", gives the same codes.
constexpr std::array xKeycodes{
    Pair{10, VirtualKey::Digit0 + 1}, Pair{11, VirtualKey::Digit0 + 2},
    Pair{12, VirtualKey::Digit0 + 3}, Pair{13, VirtualKey::Digit0 + 4},
    Pair{14, VirtualKey::Digit0 + 5}, Pair{15, VirtualKey::Digit0 + 6},
    Pair{16, VirtualKey::Digit0 + 7}, Pair{17, VirtualKey::Digit0 + 8},
    Pair{18, VirtualKey::Digit0 + 9}, Pair{19, VirtualKey::Digit0},
    Pair{59, VirtualKey::Comma},      Pair{60, VirtualKey::Period},
    Pair{61, VirtualKey::Oem2},       Pair{22, VirtualKey::Back},
    Pair{119, VirtualKey::Delete},    Pair{111, VirtualKey::Up},
    Pair{113, VirtualKey::Left},      Pair{114, VirtualKey::Right},
    Pair{116, VirtualKey::Down},
};

// Keypad keys are told apart by keysym, which follows NumLock: digits
// (XK_KP_0..9) with it on, editing keys (XK_KP_Up and so on) with it off.
constexpr int xkKp0 = 0xffb0;
constexpr int xkKp9 = 0xffb9;
constexpr int xkKpDecimal = 0xffae;
constexpr int xkKpSeparator = 0xffac; // the keypad comma of the Russian layout
// With NumLock off the keypad gives what Windows gives there: arrows and Delete.
constexpr std::array xKeypadEditing{
    Pair{0xff97, VirtualKey::Up},    // KP_Up
    Pair{0xff99, VirtualKey::Down},  // KP_Down
    Pair{0xff96, VirtualKey::Left},  // KP_Left
    Pair{0xff98, VirtualKey::Right}, // KP_Right
    Pair{0xff9f, VirtualKey::Delete} // KP_Delete
};

constexpr std::array qtKeys{
    Pair{Qt::Key_Comma, VirtualKey::Comma},   Pair{Qt::Key_Period, VirtualKey::Period},
    Pair{Qt::Key_Slash, VirtualKey::Oem2},    Pair{Qt::Key_Backspace, VirtualKey::Back},
    Pair{Qt::Key_Delete, VirtualKey::Delete}, Pair{Qt::Key_Up, VirtualKey::Up},
    Pair{Qt::Key_Down, VirtualKey::Down},     Pair{Qt::Key_Left, VirtualKey::Left},
    Pair{Qt::Key_Right, VirtualKey::Right},
};

template <std::size_t N> int Lookup(const std::array<Pair, N>& table, int key) {
    for (const auto& [from, to] : table) {
        if (from == key) {
            return to;
        }
    }
    return 0;
}

int FromX11(const QKeyEvent& event) {
    const int keysym = static_cast<int>(event.nativeVirtualKey());
    if (keysym >= xkKp0 && keysym <= xkKp9) {
        return VirtualKey::Numpad0 + keysym - xkKp0;
    }
    if (keysym == xkKpDecimal || keysym == xkKpSeparator) {
        return VirtualKey::Decimal;
    }
    if (const int code = Lookup(xKeypadEditing, keysym)) {
        return code;
    }
    return Lookup(xKeycodes, static_cast<int>(event.nativeScanCode()));
}

// Platforms without native codes (the offscreen platform of the tests): the
// Qt key, which follows the layout rather than the key's position.
int FromQtKey(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return (keypad ? VirtualKey::Numpad0 : VirtualKey::Digit0) + key - Qt::Key_0;
    }
    if (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma)) {
        return VirtualKey::Decimal;
    }
    return Lookup(qtKeys, key);
}

} // namespace

int VirtualKeyCode(const QKeyEvent& event, QStringView platform) {
    if (platform == u"xcb" && event.nativeScanCode() != 0) {
        return FromX11(event);
    }
    if (platform == u"windows" && event.nativeVirtualKey() != 0) {
        return static_cast<int>(event.nativeVirtualKey());
    }
    return FromQtKey(event);
}

int VirtualKeyCode(const QKeyEvent& event) {
    return VirtualKeyCode(event, QGuiApplication::platformName());
}
