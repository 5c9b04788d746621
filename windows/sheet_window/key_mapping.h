#pragma once

#include "sheet_key.h"

#include <QStringView>
#include <optional>

class QKeyEvent;

// What the physical key of a key event means to the price cells; nothing for
// keys they do not know.
std::optional<SheetKey> SheetKeyOf(const QKeyEvent& event);

// The same for an event of the named platform ("xcb", "wayland", "windows",
// anything else), so that every platform's table can be tried on any machine.
std::optional<SheetKey> SheetKeyOf(const QKeyEvent& event, QStringView platform);
