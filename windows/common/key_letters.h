#pragma once

#include <QChar>
#include <QStringView>
#include <optional>

class QKeyEvent;

// What one letter key types on the US and on the Russian layout, lower case:
// "p" and "з" for the key right of "O".
struct KeyLetters {
    QChar us;
    QChar russian;

    bool operator==(const KeyLetters&) const = default;
};

// The letters of the event's key by its physical position, whichever layout
// is active; where the platform gives no position, by the character it typed.
// Nothing for a key outside the letter rows.
std::optional<KeyLetters> KeyLettersOf(const QKeyEvent& event);
// The same for an event of the named platform ("xcb", "wayland", "windows",
// anything else).
std::optional<KeyLetters> KeyLettersOf(const QKeyEvent& event, QStringView platform);
// The letters of the key that types the letter on one of the layouts.
std::optional<KeyLetters> KeyLettersOf(QChar character);
