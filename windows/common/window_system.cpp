#include "window_system.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

void WaitForWindowSystem() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform has the interface but no connection.
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
