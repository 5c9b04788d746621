#!/usr/bin/env bash
# A key to the completion list under a model cell, in a private Xvfb without a
# window manager, over 100,000 items (bench/completion_latency.cpp): keys are
# sent through XTest and the screen's last changed pixels for each are taken
# (bench/key_latency.c, watching the root window, so that the list's own
# window counts). Two kinds of key, against one frame at 60 Hz (16.7 ms):
#   opening   "r" + "t": the list opens under the cell (BackSpace closes it)
#   refresh   "rtx 40" + "6": the open list is found and drawn afresh
# The program's own figure beside it: the key's press reaching the cell to the
# end of the list's painting.
#
# Usage: bench/completion_latency.sh [-n KEYS] BUILD_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The first start fills the store before its window shows.
export E2E_TIMEOUT=${E2E_TIMEOUT:-60}
# shellcheck source=SCRIPTDIR/../tests/windows/e2e/x_session.sh
source "$root/tests/windows/e2e/x_session.sh"

keys=100
if [ "${1:-}" = -n ]; then
    keys=${2:?}
    shift 2
fi
[ $# -eq 1 ] || fail "usage: $0 [-n KEYS] BUILD_FOLDER"
window_program=$1/bench/completion_latency
measure=$1/bench/key_latency
for tool in "$window_program" "$measure"; do
    [ -x "$tool" ] || fail "no $tool (built where Xlib, Xdamage and Xtst are installed)"
done
for tool in Xvfb xdpyinfo xdotool xwininfo; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
done

work=$(mktemp -d)
finish() {
    stop_session
    rm -rf "$work"
}
trap finish EXIT

# median_p90 FILE: the median and the 90th percentile of a column of µs.
median_p90() {
    sort -n "$1" | awk '{ v[NR] = $1 } END { printf "%.1f %.1f\n", v[int(NR / 2) + 1] / 1000, v[int(NR * 0.9) + 1] / 1000 }'
}

# measure NAME TEXT KEY: the list after KEY typed on TEXT, then BackSpace, in turn.
measure() {
    local name=$1 text=$2 key=$3
    # Without MIT-SHM, as the program runs (windows/main.cpp).
    env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb QT_XCB_NO_MITSHM=1 LANG=C.UTF-8 HOME="$work" \
        XDG_RUNTIME_DIR="$work" "$window_program" "$work/prices.sqlite" "$text" >"$work/$name.own" \
        2>"$work/$name.log" &
    PROGRAM_PID=$!
    wait_until "the completion window" xdotool search --onlyvisible --name "Completion latency"
    local root_window
    root_window=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
    # The cell stands at the window's (100, 100) plus its layout margin; the
    # click gives it the keyboard.
    "$measure" "$root_window" 150,118 "$key,BackSpace" "$keys" >"$work/$name.keys"
    kill "$PROGRAM_PID"
    wait "$PROGRAM_PID" 2>/dev/null || true
    PROGRAM_PID=
    # Odd lines are KEY's: the list shown; even ones BackSpace's.
    awk 'NR % 2 == 1 && $1 != "miss" { print $2 }' "$work/$name.keys" >"$work/$name.screen"
    grep -v closed "$work/$name.own" >"$work/$name.painted" || true
    [ -s "$work/$name.screen" ] || fail "no key showed the list ($name)"
    read -r screen screen90 < <(median_p90 "$work/$name.screen")
    read -r own own90 < <(median_p90 "$work/$name.painted")
    printf "  %-8s %8s %6s %10s %6s %6d\n" "$name" "$screen" "$screen90" "$own" "$own90" \
        "$(grep -c miss "$work/$name.keys" || true)"
}

start_xvfb
echo "A key to the completion list, $((keys / 2)) keys each, in ms (one frame: 16.7):"
printf "  %-8s %8s %6s %10s %6s %6s\n" "" screen p90 "painted" p90 misses
measure opening r t
measure refresh "rtx 40" 6
