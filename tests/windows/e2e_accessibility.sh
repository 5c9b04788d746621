#!/usr/bin/env bash
# The main window through AT-SPI, the bus a screen reader reads: in an X
# server, a D-Bus session and an accessibility bus of the test's own, a price
# is typed into a cell and the customer field clicked, then
# e2e/read_sheet.py walks the window's accessibility tree as a screen reader
# does and checks what it is told.
#
# Usage: e2e_accessibility.sh PATH/TO/zelvan; exits 77 (skipped) when a tool
# of tools/setup.sh's test packages is missing.
set -euo pipefail

[ $# -eq 1 ] && [ -x "$1" ] || {
    echo "usage: $0 PATH/TO/zelvan" >&2
    exit 2
}
here=$(dirname "$0")
source "$here/e2e/x_session.sh"
readonly LAUNCHER=/usr/libexec/at-spi-bus-launcher PYTHON=/usr/bin/python3
for tool in Xvfb xdpyinfo xdotool dbus-daemon dbus-send "$LAUNCHER" "$PYTHON"; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is missing (tools/setup.sh's test_packages)" >&2
        exit 77
    }
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null || {
    echo "SKIP: pyatspi is missing (python3-pyatspi, tools/setup.sh's test_packages)" >&2
    exit 77
}

work=$(mktemp -d)
BUS_PID=
LAUNCHER_PID=
finish() {
    local status=$?
    # The launcher ends the accessibility bus it started, and the registry
    # ends with its bus; stop_session then waits for them all.
    if [ -n "$LAUNCHER_PID" ]; then kill "$LAUNCHER_PID" 2>/dev/null || true; fi
    if [ -n "$BUS_PID" ]; then kill "$BUS_PID" 2>/dev/null || true; fi
    stop_session
    if [ "$status" -ne 0 ]; then
        echo "The logs are kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

# bus_answers NAME: the session bus has a client of that name.
bus_answers() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" | grep -q "boolean true"
}

start_xvfb 1920x1080

mkdir -p "$work/home" "$work/runtime" "$work/program"
chmod 700 "$work/runtime"
dbus-daemon --session --nofork --print-address >"$work/bus-address" 2>"$work/bus.log" &
BUS_PID=$!
wait_until "the session bus" test -s "$work/bus-address"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus-address")
export DBUS_SESSION_BUS_ADDRESS
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$LAUNCHER" --launch-immediately \
    >"$work/launcher.log" 2>&1 &
LAUNCHER_PID=$!
wait_until "the accessibility bus" bus_answers org.a11y.Bus

cp "$1" "$work/program/zelvan"
start_program "$work/program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS"
click_cell 2 2
xdotool type --delay 20 172.5
click_customer

HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$PYTHON" -B "$here/e2e/read_sheet.py" "$WINDOW"
