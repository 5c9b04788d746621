#!/usr/bin/env bash
# End-to-end test of the session's end: the program runs in a real window
# under Xvfb, in a session of the test's own (xsmp_manager, XSMP on a local
# ICE socket), which asks it to save for a log-out or a checkpoint, cancels the
# log-out or ends the session. Each case starts the program afresh in a
# program folder and a home of its own:
#   - a log-out answered Cancel: the settings are written before the question,
#     the cancel goes with the end of the interaction, and the program stays;
#   - a log-out answered OK (the open configuration's changes not saved)
#     that the session then ends: no question more, and no recovery file;
#   - a log-out answered OK (after saving the open configuration) that the
#     session then cancels: the next close asks again and saves;
#   - a checkpoint, which may not ask: the settings are written, nothing else
#     changes, and the next close asks;
#   - a log-out that may not ask: the settings are written, no question, and
#     the unsaved changes of the open configuration wait in the recovery file;
#   - SIGTERM while the next start offers those changes: the program ends
#     and the recovery file stays.
#
# Usage: e2e_session_end.sh PATH/TO/zelvan PATH/TO/xsmp_manager
set -euo pipefail

if [ $# -ne 2 ] || [ ! -x "$1" ] || [ ! -x "$2" ]; then
    echo "usage: $0 PATH/TO/zelvan PATH/TO/xsmp_manager" >&2
    exit 2
fi
program_binary=$1
manager=$2
source "$(dirname "$0")/../e2e/x_session.sh"

# The one reason to skip: no libSM or libICE to run the session with.
if missing=$(ldd "$manager" | grep -E 'lib(SM|ICE)\.so.*not found'); then
    echo "SKIP: $missing (libsm6, libice6)"
    exit 77
fi
for tool in Xvfb xdpyinfo xdotool import iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh's test_packages)"
done

work=$(mktemp -d)
keep_work=
MANAGER_PID=
finish() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "$WINDOW" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$work/failure.png" 2>/dev/null && keep_work=1
    fi
    stop_manager
    stop_session
    if [ -n "$keep_work" ]; then
        echo "The cases' folders, the logs and a screenshot are kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

start_xvfb 1280x1024

# The session: commands go to the manager through a FIFO, its events come
# back one a line in a file, read in order. Nothing started after it holds
# the FIFO open, so that the manager sees the end of its commands.
events=$work/session.events
events_read=0
mkfifo "$work/session.commands"
"$manager" <"$work/session.commands" >"$events" 2>&1 &
MANAGER_PID=$!
exec {commands}>"$work/session.commands"

session() {
    echo "$*" >&"$commands"
}

# At the end of its commands the manager ends and removes its socket, which a
# kill would leave behind.
stop_manager() {
    [ -n "$MANAGER_PID" ] || return 0
    if [ -n "${commands:-}" ]; then exec {commands}>&-; fi
    local tries=40
    while ! process_ended "$MANAGER_PID" && [ "$tries" -gt 0 ]; do
        tries=$((tries - 1))
        sleep 0.05
    done
    kill "$MANAGER_PID" 2>/dev/null || true
    wait "$MANAGER_PID" 2>/dev/null || true
}

new_event() {
    [ "$(wc -l <"$events")" -gt "$events_read" ]
}

# expect_event EVENT: the session's next event is EVENT.
expect_event() {
    wait_until "the session's event \"$1\"" new_event
    events_read=$((events_read + 1))
    local got
    got=$(sed -n "${events_read}p" "$events")
    [ "$got" = "$1" ] || fail "the session got \"$got\" where \"$1\" was expected"
}

expect_no_event() {
    ! new_event || fail "the session got \"$(sed -n "$((events_read + 1))p" "$events")\""
}

wait_until "the session manager to listen" new_event
events_read=1
listening=$(head -n 1 "$events")
[[ $listening == "listening "* ]] || fail "the session manager says: $listening"
session_manager=${listening#listening }

# start_in_session FOLDER [FILE]: FOLDER/zelvan, opening FILE, as
# x_session.sh's start_program starts it, in the test's session.
start_in_session() {
    local folder=$1
    shift
    PROGRAM_LOG=$folder/program.log
    mkdir -p "$folder/home" "$folder/runtime"
    chmod 700 "$folder/runtime"
    env -i PATH="$PATH" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
        HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" \
        XDG_RUNTIME_DIR="$folder/runtime" SESSION_MANAGER="$session_manager" \
        "$folder/zelvan" "$@" >"$PROGRAM_LOG" 2>&1 {commands}>&- &
    PROGRAM_PID=$!
    expect_event registered
    wait_until "the main window" program_windows
    WINDOW=$(program_windows | head -n 1)
    # shellcheck disable=SC2034 # the geometry sets all of them
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    CLIENT_X=$X
    CLIENT_Y=$((Y + HEIGHT - CLIENT_HEIGHT_PX))
}

# new_case NAME [--open]: a program folder of its own with a configuration
# beside it, the program started there (opening the configuration).
new_case() {
    echo "case: $1"
    folder=$work/$1
    configuration=$folder/Иванов.zelvan
    mkdir -p "$folder"
    cp "$program_binary" "$folder/zelvan"
    cat >"$configuration" <<'EOF'
{
    "customer": "Иванов",
    "format": "zelvan-configuration",
    "version": 1
}
EOF
    if [ "${2:-}" = --open ]; then
        start_in_session "$folder" "$configuration"
    else
        start_in_session "$folder"
    fi
}

# The program handles X's events and the session's messages on two sockets:
# what xdotool typed must be in before the session asks.
settle() {
    sleep 0.3
}

type_rate() {
    click_rate
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    settle
}

# expect_rate RATE: the program folder's zelvan.ini holds RATE.
expect_rate() {
    [ -f "$folder/zelvan.ini" ] || fail "no zelvan.ini in the program folder"
    local rate
    rate=$(iconv -f WINDOWS-1251 -t UTF-8 "$folder/zelvan.ini" | sed -n 's/^Курс = \(.*\)\r$/\1/p')
    [ "$rate" = "$1" ] || fail "zelvan.ini holds the rate \"$rate\", not \"$1\""
}

# A program that ends instead of asking fails the wait at once.
dialog_open() {
    program_ended && fail "the program ended without a question: $(cat "$PROGRAM_LOG")"
    new_window "$WINDOW"
}

# expect_dialog TITLE: a dialog of the program titled TITLE opens and has the keyboard.
expect_dialog() {
    wait_until "a dialog \"$1\"" dialog_open
    DIALOG=$(new_window "$WINDOW")
    xdotool windowfocus "$DIALOG"
    sleep 0.2 # the dialog settles its own focus widget
    local title
    title=$(xdotool getwindowname "$DIALOG")
    [ "$title" = "$1" ] || fail "a dialog \"$title\" opened where \"$1\" was expected"
}

expect_no_dialog() {
    sleep 0.5
    if new_window "$WINDOW" >/dev/null; then
        fail "a dialog \"$(xdotool getwindowname "$(new_window "$WINDOW")")\" opened"
    fi
}

expect_running() {
    sleep 0.3
    program_ended && fail "the program ended: $(cat "$PROGRAM_LOG")"
    return 0
}

# The program ends with status 0 and leaves the session.
expect_ended_well() {
    wait_until "the program to end" program_ended
    local status=0
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    expect_event closed
}

readonly EXIT_TITLE="Выход из программы" SAVE_TITLE="Сохранить расчёт"

# close_and_expect_questions RATE [--save]: the exit button, with the
# configuration's question first (answered "Сохранить") where --save says so,
# and the exit question answered OK: the settings hold RATE before the first
# question and after the end.
close_and_expect_questions() {
    click_exit
    if [ "${2:-}" = --save ]; then
        expect_dialog "$SAVE_TITLE"
        expect_rate "$1"
        xdotool key Return
    fi
    expect_dialog "$EXIT_TITLE"
    expect_rate "$1"
    xdotool key Return
    expect_ended_well
    expect_rate "$1"
}

# One file per instance, named by its process id.
recovery() {
    set -- "$folder"/home/.config/zelvan/recovery*.zelvan
    echo "$1"
}

new_case logout-cancelled
type_rate 161
session save 1 any
expect_event interact-request
expect_dialog "$EXIT_TITLE"
expect_rate 161
xdotool key Escape
expect_event "interact-done cancel=1"
expect_event "save-done success=0"
session cancel
expect_running
type_rate 162
close_and_expect_questions 162

new_case logout-agreed-then-ended --open
cp "$configuration" "$work/before-logout.zelvan"
type_rate 151
session save 1 any
expect_event interact-request
expect_dialog "$SAVE_TITLE"
xdotool key Tab space # "Не сохранять"
expect_dialog "$EXIT_TITLE"
expect_rate 151
xdotool key Return
expect_event "interact-done cancel=0"
expect_event "save-done success=1"
expect_running
session die
expect_ended_well
expect_rate 151
cmp -s "$configuration" "$work/before-logout.zelvan" || fail "the configuration was saved"
[ ! -e "$(recovery)" ] || fail "changes the operator would not save were kept for the next start"

new_case logout-agreed-then-cancelled --open
type_rate 171
session save 1 any
expect_event interact-request
expect_dialog "$SAVE_TITLE"
xdotool key Return
expect_dialog "$EXIT_TITLE"
expect_rate 171
xdotool key Return
expect_event "interact-done cancel=0"
expect_event "save-done success=1"
grep -q '"rate": "171"' "$configuration" || fail "the configuration was not saved"
expect_running
session cancel
expect_running
type_rate 172
close_and_expect_questions 172 --save
grep -q '"rate": "172"' "$configuration" || fail "the configuration was not saved at the close"

new_case checkpoint --open
cp "$configuration" "$work/before-checkpoint.zelvan"
type_rate 181
session save 0 none
expect_event "save-done success=1"
expect_rate 181
session complete
expect_no_dialog
expect_running
[ ! -e "$(recovery)" ] || fail "the checkpoint wrote a recovery file"
cmp -s "$configuration" "$work/before-checkpoint.zelvan" || fail "the checkpoint saved the configuration"
type_rate 182
close_and_expect_questions 182 --save
grep -q '"rate": "182"' "$configuration" || fail "the configuration was not saved at the close"

new_case logout-without-questions --open
cp "$configuration" "$work/before-logout.zelvan"
type_rate 191
session save 1 none
expect_event "save-done success=1"
expect_rate 191
expect_no_dialog
session die
expect_ended_well
expect_no_event
expect_rate 191
[ -f "$(recovery)" ] || fail "the unsaved changes were not kept in $(recovery)"
grep -q '"rate": "191"' "$(recovery)" || fail "the recovery file lacks the typed rate"
grep -qF "\"file\": \"$configuration\"" "$(recovery)" || fail "the recovery file lacks the file's path"
cmp -s "$configuration" "$work/before-logout.zelvan" || fail "the log-out saved the configuration"

kept=$(recovery)
mkdir -p "$work/signal-during-offer/home/.config/zelvan"
cp "$kept" "$work/signal-during-offer/home/.config/zelvan/"
new_case signal-during-offer
expect_dialog "Открыть расчёт"
kill -TERM "$PROGRAM_PID"
expect_ended_well
cmp -s "$(recovery)" "$kept" || fail "the recovery file went before the offer was answered"
echo "ok: every close of the session asked or kept what it had to"
