#!/usr/bin/env bash
# Key press to pixels under X: the program beside the bare Qt floors and, where
# it is installed, LibreOffice Calc, all in one private Xvfb without a window
# manager. A digit and BackSpace are typed in turn into a у.е. price cell (into
# the focused field of the floors, into cell A1 of Calc), and for each key the
# time from sending it to the window's first damage (its first changed pixels)
# and last damage is taken (bench/key_latency.c). The programs take turns in
# rounds, so that a change of the machine's speed falls on all of them alike.
#
# Usage: bench/key_latency.sh [-n PAIRS] PATH/TO/zelvan...
#   PAIRS digit/BackSpace pairs for each program (default 100). Several builds
#   given are measured side by side. The measuring tools come from the bench/
#   folder beside the first zelvan (a build folder), or from KEY_LATENCY_TOOLS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=SCRIPTDIR/../tests/windows/e2e/x_session.sh
source "$root/tests/windows/e2e/x_session.sh"

readonly KEYS=5,BackSpace ROUNDS=5
pairs=100
if [ "${1:-}" = -n ]; then
    pairs=${2:?}
    shift 2
fi
[ $# -ge 1 ] || fail "usage: $0 [-n PAIRS] PATH/TO/zelvan..."
[ "$pairs" -ge "$ROUNDS" ] || fail "at least $ROUNDS pairs"
tools=${KEY_LATENCY_TOOLS:-$(dirname "$1")/bench}
for tool in "$tools/key_latency" "$tools/key_latency_floor"; do
    [ -x "$tool" ] || fail "no $tool (built where Xlib, Xdamage and Xtst are installed)"
done
for tool in Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh's test_packages)"
done

work=$(mktemp -d)
pids=()
finish() {
    local pid
    for pid in "${pids[@]}"; do
        kill -- "-$pid" 2>/dev/null || true # each program leads a session of its own
    done
    stop_session
    rm -rf "$work"
}
trap finish EXIT

names=()
windows=()
clicks=()

# visible_window ARGS...: the first visible window xdotool search finds.
visible_window() {
    xdotool search --onlyvisible "$@" 2>/dev/null | head -n 1 | grep .
}

# start NAME CLICK FOLDER COMMAND...: starts a program with a clean
# environment whose home is FOLDER; CLICK is the point in its window that the
# keys need clicked, or "-". A session of its own puts it in a scheduling group
# apart from the X server's, as a desktop does; there a woken X server waits
# for the program to sleep rather than cut in, which decides when the first
# pixels show. It also lets all of Calc's processes be ended at once.
start() {
    local name=$1 click=$2 folder=$3
    shift 3
    mkdir -p "$folder/home" "$folder/runtime"
    chmod 700 "$folder/runtime"
    env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
        HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" \
        XDG_RUNTIME_DIR="$folder/runtime" setsid "$@" >"$folder/log" 2>&1 &
    pids+=($!)
    names+=("$name")
    clicks+=("$click")
}

# started_window ARGS...: waits for the last started program's window.
started_window() {
    wait_until "the window of ${names[-1]}" visible_window "$@"
    windows+=("$(visible_window "$@")")
}

# The у.е. cell of the first row: the client area lies below the menu bar, and
# the cell's place is the sheet's, in twips (windows/main_layout.cpp).
start_zelvan() {
    local folder=$work/program${#names[@]}
    mkdir -p "$folder"
    cp "$1" "$folder/zelvan" # a fresh program folder, for its zelvan.ini
    start "zelvan ($1)" - "$folder" "$folder/zelvan"
    started_window --pid "${pids[-1]}"
    local height
    height=$(xdotool getwindowgeometry --shell "${windows[-1]}" | sed -n 's/^HEIGHT=//p')
    clicks[-1]=$(($(px 3840) + $(px 495) / 2)),$((height - CLIENT_HEIGHT_PX + $(px 840) + $(px 240) / 2))
}

start_xvfb
for zelvan in "$@"; do
    [ -x "$zelvan" ] || fail "no program at $zelvan"
    start_zelvan "$zelvan"
done
floor_index=${#names[@]}
start "Qt floor: the same widgets" - "$work/floor" "$tools/key_latency_floor" window
started_window --pid "${pids[-1]}"
start "Qt floor: one line edit" - "$work/line" "$tools/key_latency_floor" line
started_window --pid "${pids[-1]}"
calc=$(command -v localc || true)
calc_index=
if [ -n "$calc" ]; then
    calc_index=${#names[@]}
    start "LibreOffice Calc" - "$work/calc" "$calc" "-env:UserInstallation=file://$work/calc/profile" \
        --norestore --nologo
    started_window --name "LibreOffice Calc"
    sleep 2 # Calc draws its toolbars and sidebar for a while after the window shows
else
    echo "(LibreOffice Calc is not installed: its figures are left out)"
fi

keys_per_round=$((2 * pairs / ROUNDS))
for ((round = 0; round < ROUNDS; round++)); do
    for i in "${!names[@]}"; do
        "$tools/key_latency" "${windows[i]}" "${clicks[i]}" "$KEYS" "$keys_per_round" >>"$work/keys$i"
    done
done

# stats FILE COLUMN: the median and the 90th percentile of a column of the
# measured keys, in µs.
stats() {
    grep -v miss "$1" | cut -d ' ' -f "$2" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%d %d\n", v[int(NR / 2) + 1], v[int(NR * 0.9) + 1] }'
}

for i in "${!names[@]}"; do
    grep -qv miss "$work/keys$i" || fail "no key changed the window of ${names[i]}"
done

# The figures are set against Calc's, or against the floor window's without it.
reference=${calc_index:-$floor_index}
read -r reference_first _ < <(stats "$work/keys$reference" 1)
width=0
for name in "${names[@]}"; do
    [ "${#name}" -le "$width" ] || width=${#name}
done
echo "Key press to the first and last changed pixels, $((2 * pairs)) keys each, in µs:"
printf "  %-${width}s %8s %6s %8s %6s %6s  %s\n" "" first p90 last p90 misses \
    "first, × ${names[reference]}"
for i in "${!names[@]}"; do
    read -r first first90 < <(stats "$work/keys$i" 1)
    read -r last last90 < <(stats "$work/keys$i" 2)
    printf "  %-${width}s %8d %6d %8d %6d %6d  %.2f\n" "${names[i]}" "$first" "$first90" "$last" \
        "$last90" "$(grep -c miss "$work/keys$i")" \
        "$(awk -v a="$first" -v b="$reference_first" 'BEGIN { print a / b }')"
done
