#pragma once

#include <QStringView>

class QKeyEvent;

// The Windows virtual-key code of the physical key of a key event, as the price
// cells' key handler expects it; 0 for keys it does not know.
int VirtualKeyCode(const QKeyEvent& event);

// The same for an event of the named platform ("xcb", "windows", anything
// else), so that every platform's table can be tried on any machine.
int VirtualKeyCode(const QKeyEvent& event, QStringView platform);
