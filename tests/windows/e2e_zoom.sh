#!/usr/bin/env bash
# The zoom in a real window under Xvfb. On a screen of 1920 x 1080 at Qt's
# scale factor 2, under a window manager, a remembered 200 % opens at the
# largest zoom whose window and frame fit the screen. On a
# large screen the window opens at its own place, and Ctrl+minus, Ctrl+0,
# Ctrl+plus and Ctrl+= take it to 75 %, 100 % and 200 % (screenshots of each),
# while a price is typed into a cell around them: the saved report shows that
# none of those keys typed into the cell.
#
# Usage: e2e_zoom.sh PATH/TO/zelvan; the screenshots stay in $ZELVAN_SHOTS
# when it names a folder.
set -euo pipefail

[ $# -eq 1 ] && [ -x "$1" ] || {
    echo "usage: $0 PATH/TO/zelvan" >&2
    exit 2
}
source "$(dirname "$0")/e2e/x_session.sh"
for tool in Xvfb xdpyinfo xdotool xprop xwininfo openbox import iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh's test_packages)"
done

work=$(mktemp -d)
shots=${ZELVAN_SHOTS:-$work}
WM_PID=
finish() {
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; fi
    stop_session
    rm -rf "$work"
}
trap finish EXIT

# Pixels of twips at a zoom, as the program rounds them.
px_at() {
    echo $((($1 * $2 + 750) / 1500))
}

# window_is WIDTH [X Y]: the main window has that width (and stands there).
window_is() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$WIDTH" -eq "$1" ] && { [ $# -eq 1 ] || { [ "$X" -eq "$2" ] && [ "$Y" -eq "$3" ]; }; }
}

# zoom_to ZOOM KEYS...: presses the keys and waits for the window's new width.
zoom_to() {
    local zoom=$1
    shift
    xdotool key "$@"
    wait_until "the window at $zoom %" window_is "$(px_at 8265 "$zoom")"
}

fresh_program() {
    rm -rf "$work/program"
    mkdir -p "$work/program"
    cp "$ZELVAN" "$work/program/zelvan"
}
ZELVAN=$1

wm_running() {
    process_ended "$WM_PID" && fail "openbox ended: $(cat "$work/openbox.log")"
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"
}

# The window's outer rectangle, its frame included, as left top right bottom.
outer_edges() {
    local left right top bottom info
    IFS=', ' read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | cut -d= -f2)
    info=$(xwininfo -id "$WINDOW")
    field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
    local x y
    x=$(field "Absolute upper-left X")
    y=$(field "Absolute upper-left Y")
    echo $((x - left)) $((y - top)) $((x + $(field Width) + right)) $((y + $(field Height) + bottom))
}

# 1920 x 1080 at a scale factor of 2: 960 x 540 for the window. At 100 % it
# is 551 x 517, 1102 x 1034 of the screen's pixels, and openbox's frame of a
# few pixels fits too; 125 % does not.
start_xvfb 1920x1080
openbox >"$work/openbox.log" 2>&1 &
WM_PID=$!
wait_until "the window manager" wm_running
fresh_program
mkdir -p "$work/program/home/.config/zelvan"
printf '[view]\nzoom=200\n' >"$work/program/home/.config/zelvan/preferences.conf"
start_program "$work/program" QT_SCALE_FACTOR=2
wait_until "the window at 100 % (twice its pixels)" window_is $((2 * $(px_at 8265 100)))
read -r left top right bottom < <(outer_edges)
[ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 1920 ] && [ "$bottom" -le 1080 ] ||
    fail "the window's frame from $left,$top to $right,$bottom is not inside the 1920x1080 screen"
import -window root "$shots/zoom-1920x1080-scale2.png"
echo "ok: at a scale factor of 2 a remembered 200 % opens at 100 %, framed from $left,$top to $right,$bottom"
kill "$WM_PID"
WM_PID=
stop_session
PROGRAM_PID=
XVFB_PID=

start_xvfb 2400x2000
fresh_program
start_program "$work/program"
window_is 551 266 143 || fail "the window is not at its own place, 266,143, at 551 pixels"
import -window root "$shots/zoom-100.png"
click_cell 2 2
xdotool key 5
zoom_to 75 ctrl+minus
import -window root "$shots/zoom-75.png"
zoom_to 100 ctrl+0
zoom_to 125 ctrl+plus
zoom_to 150 ctrl+equal
zoom_to 175 ctrl+plus
zoom_to 200 ctrl+plus
import -window root "$shots/zoom-200.png"
zoom_to 100 ctrl+0
xdotool key 7
echo "ok: 75 %, 100 % and 200 % by the keys"

report=$work/report.txt
click_save
focus_dialog
xdotool type --delay 10 "$report"
xdotool key Return
wait_until "the report's end marker" sh -c "tail -c 11 '$report' 2>/dev/null | grep -q END"
row=$(iconv -f WINDOWS-1251 -t UTF-8 "$report" | sed -n 5p | tr -d '\r')
# The category padded to 19 and the empty model to 30, then 57 and 8550 тенге.
[ "$row" = "Процессор$(printf '.%.0s' {1..40})57..... 8550....." ] ||
    fail "the processor's row reads «$row»: a zoom key typed into the cell"
echo "ok: the cell holds 57, typed around the zoom keys"

click_exit
focus_dialog
xdotool key Return
wait_until "the program to end after OK" program_ended
