# Drives the program in a private X server with real mouse and key events.
# Sourced by tests/windows/e2e_main_window.sh and tools/screenshot.sh; the
# caller sets a trap that runs stop_session.
#
# With no window manager a window stands exactly where it asks to and has no
# decorations, so a control's screen position is the client area's origin plus
# its frame's and its own position, taken here in twips as the window's layout
# tables give them.

readonly CLIENT_HEIGHT_PX=497 # 7455 twips: the client area below the menu bar
readonly TIMEOUT=${E2E_TIMEOUT:-15}

XVFB_PID=
PROGRAM_PID=
PROGRAM_LOG=
WINDOW=
DIALOG=
CLIENT_X=
CLIENT_Y=

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until WHAT COMMAND...: polls COMMAND every 50 ms for TIMEOUT seconds.
wait_until() {
    local what=$1
    shift
    local tries=$((TIMEOUT * 20))
    until "$@" >/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || fail "timed out after ${TIMEOUT} s waiting for $what"
        sleep 0.05
    done
}

# A child that has ended stays a zombie until it is waited for.
process_ended() {
    local state
    state=$(ps -o stat= -p "$1") || return 0
    [[ $state == Z* ]]
}

display_free() {
    [ ! -e "/tmp/.X$1-lock" ] && [ ! -e "/tmp/.X11-unix/X$1" ]
}

# server_ready N: our Xvfb holds display N (its lock file names it) and
# answers there.
server_ready() {
    [ "$(tr -d ' ' <"/tmp/.X$1-lock" 2>/dev/null)" = "$XVFB_PID" ] &&
        xdpyinfo -display ":$1" >/dev/null 2>&1
}

# start_xvfb [WIDTHxHEIGHT]: an X server of its own (1280x1024 unless told) on
# a free display from :90 up; exports DISPLAY. A display taken between the
# probe and the start makes Xvfb exit, and the next number is tried.
start_xvfb() {
    local size=${1:-1280x1024}
    local n=$((90 + RANDOM % 400)) attempt
    for attempt in $(seq 40); do
        n=$((n + 1))
        display_free "$n" || continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
        XVFB_PID=$!
        local tries=$((TIMEOUT * 20))
        while ! process_ended "$XVFB_PID" && ! server_ready "$n" && [ "$tries" -gt 0 ]; do
            tries=$((tries - 1))
            sleep 0.05
        done
        if server_ready "$n"; then
            export DISPLAY=":$n"
            return 0
        fi
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=
    done
    fail "no X server could be started (tried $attempt displays)"
}

# Window ids of the program's visible windows; stops the run at once when the
# program has ended.
program_windows() {
    program_ended && fail "the program ended: $(cat "$PROGRAM_LOG" 2>/dev/null)"
    xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null
}

program_ended() {
    process_ended "$PROGRAM_PID"
}

# new_window KNOWN_ID: prints a visible window of the program other than
# KNOWN_ID (a dialog), and fails when there is none.
new_window() {
    program_windows | grep -vx "$1" | head -n 1 | grep .
}

# start_program FOLDER [NAME=VALUE...]: starts FOLDER/zelvan in an environment
# of its own (no desktop settings, so Qt opens its own file dialog; the
# variables given added) and waits for its window.
start_program() {
    local folder=$1
    shift
    PROGRAM_LOG=$folder/program.log
    mkdir -p "$folder/home" "$folder/runtime"
    chmod 700 "$folder/runtime"
    env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
        HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" \
        XDG_RUNTIME_DIR="$folder/runtime" "$@" "$folder/zelvan" >"$PROGRAM_LOG" 2>&1 &
    PROGRAM_PID=$!
    wait_until "the main window" program_windows
    WINDOW=$(program_windows | head -n 1)
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    CLIENT_X=$X
    CLIENT_Y=$((Y + HEIGHT - CLIENT_HEIGHT_PX)) # below the menu bar
}


px() {
    echo $((($1 + 7) / 15))
}

# click FRAME_LEFT FRAME_TOP LEFT TOP WIDTH HEIGHT: clicks the centre of a
# control, all in twips, the control's position within its frame.
click() {
    local x=$((CLIENT_X + $(px "$1") + $(px "$3") + $(px "$5") / 2))
    local y=$((CLIENT_Y + $(px "$2") + $(px "$4") + $(px "$6") / 2))
    xdotool mousemove "$x" "$y" click 1
}

# Sheet cells by their row and column (category 0, model 1, у.е. 2, тенге 3),
# clicked in the middle of their row.
readonly CELL_LEFT=(120 1860 3840 4380)
readonly CELL_WIDTH=(1695 1935 495 735)
click_cell() {
    click 0 0 "${CELL_LEFT[$2]}" $((840 + 240 * $1)) "${CELL_WIDTH[$2]}" 240
}

click_customer() { click 0 0 1860 240 3255 285; }
click_rate() { click 0 0 4320 480 795 285; }
click_save() { click 5280 0 180 1200 735 735; }
click_exit() { click 5280 0 1080 1200 735 735; }
# The check boxes' indicators at the left end of FrmSave's rows.
click_chk_sbor() { click 5280 2160 120 540 240 255; }
click_chk_kol() { click 5280 2160 120 900 240 255; }
# The upper arrow of VScroll1 in Frame3 raises the quantity.
click_quantity_up() { click 5280 5700 1560 240 315 150; }

# The main block's keys right of "M" by their X key codes, which stay with the
# key whatever the layout: on the Russian layout they type "б", "ю" and ".".
readonly KEY_COMMA=59 KEY_PERIOD=60 KEY_SLASH=61

# Keypad keys by their X key codes, so that xdotool leaves NumLock alone (for
# a keypad keysym it presses NumLock itself, which toggles it).
readonly KEYPAD=(90 87 88 89 83 84 85 79 80 81) # KP_0 .. KP_9
readonly KEYPAD_DECIMAL=91
keypad() {
    local keys=() c i
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        if [ "$c" = . ]; then keys+=("$KEYPAD_DECIMAL"); else keys+=("${KEYPAD[$c]}"); fi
    done
    xdotool key "${keys[@]}"
}

# focus_dialog: waits for a dialog of the program and gives it the keyboard.
# A window just created may not be mapped yet and refuse the focus, and keys
# typed before the focus moves go to the main window: asked until it holds.
dialog_focused() {
    xdotool windowfocus "$DIALOG" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$DIALOG" ]
}
focus_dialog() {
    wait_until "a dialog to open" new_window "$WINDOW"
    DIALOG=$(new_window "$WINDOW")
    wait_until "the dialog to take the keyboard" dialog_focused
    sleep 0.2 # the dialog settles its own focus widget
}

dialog_closed() {
    ! program_windows | grep -qx "$DIALOG"
}

# screenshot FILE: the program's window alone.
screenshot() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

# Runs from an EXIT trap under set -e: a process already gone must not stop it
# before the X server is ended.
stop_session() {
    if [ -n "$PROGRAM_PID" ]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true
}
