#!/usr/bin/env bash
# End-to-end test in a real window under Xvfb: real mouse clicks and key
# presses type a rate, a model, then on the Russian keyboard layout a
# customer's name and prices (main-block, keypad and decimal keys, Backspace),
# tick two report options and raise the quantity; the save button's file
# dialog gets a typed path, and the report's bytes are checked; the
# configuration is saved by Ctrl+S, the sheet cleared and the file opened by
# Ctrl+O, and a second report must equal the first; then the exit button and
# OK, and the bytes of zelvan.ini in the program folder are checked.
#
# Usage: e2e_main_window.sh PATH/TO/zelvan
set -euo pipefail

[ $# -eq 1 ] && [ -x "$1" ] || {
    echo "usage: $0 PATH/TO/zelvan" >&2
    exit 2
}
source "$(dirname "$0")/e2e/x_session.sh"
for tool in Xvfb xdpyinfo xdotool setxkbmap import iconv; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh's test_packages)"
done

work=$(mktemp -d)
keep_work=
finish() {
    local status=$?
    if [ "$status" -ne 0 ] && [ -n "$WINDOW" ] && [ -n "${DISPLAY:-}" ]; then
        import -window root "$work/failure.png" 2>/dev/null && keep_work=1
    fi
    stop_session
    if [ -n "$keep_work" ]; then
        echo "The program's folder, its log and a screenshot are kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap finish EXIT

# The program folder is the executable's folder: a fresh one keeps zelvan.ini
# out of the build folder and starts from the start values.
program=$work/program
mkdir -p "$program" "$work/reports"
cp "$1" "$program/zelvan"

# to_1251: UTF-8 lines in, the program's file form out (Windows-1251, CR LF).
to_1251() {
    iconv -f UTF-8 -t WINDOWS-1251 | sed 's/$/\r/'
}

# readable FILE: the file in UTF-8 with its line ends shown.
readable() {
    iconv -f WINDOWS-1251 -t UTF-8 "$1" | sed 's/\r$/<CR>/; s/$/<LF>/'
}

# expect_file WHAT ACTUAL EXPECTED: the same bytes, or a readable difference.
expect_file() {
    if ! cmp -s "$2" "$3"; then
        echo "$1 differs (<: written by the program, >: expected, in UTF-8):" >&2
        diff <(readable "$2") <(readable "$3") >&2 || true
        fail "$1 is not as expected"
    fi
}

start_xvfb
start_program "$program"

# A fresh server has NumLock off; the keypad's digits need it on.
xdotool key Num_Lock

click_rate
xdotool key ctrl+a
xdotool type --delay 30 160
click_cell 2 1
xdotool type --delay 30 "P4 2.4"

# The shop's keyboard layout, the Russian one: the customer's name by the keys
# of "Иванов" (B D F Y J D on a US keyboard), which also shows that the layout
# took effect.
setxkbmap ru
click_customer
xdotool key shift+56 40 41 29 44 40
# Prices take effect on key release, one key at a time, and go by the keys'
# places whatever the layout.
click_cell 2 2
xdotool key 1 2 "$KEY_COMMA" BackSpace "$KEY_SLASH" 5 7 BackSpace
click_cell 18 3
keypad 32000
click_cell 21 2
xdotool key 4 "$KEY_PERIOD" 5
setxkbmap us
click_chk_sbor
click_chk_kol
click_quantity_up

report=$work/reports/offer.txt
click_save
focus_dialog
# The file-name field has the focus and takes a whole path.
xdotool type --delay 10 "$report"
xdotool key Return
wait_until "the file dialog to close" dialog_closed
wait_until "the report to be written" test -s "$report"
program_ended && fail "the program ended during the save"

to_1251 >"$work/expected_report" <<'EOF'
Покупатель: Иванов
Дата:      Курс: 160
Кейс..............................................................
Материнская плата.................................................
Процессор..........P4 2.4........................12.5... 2000.....
Кулер.............................................................
Память............................................................
Жесткий диск......................................................
Дисковод..........................................................
Привод CD-ROM.....................................................
Видео плата.......................................................
Звуковая плата....................................................
Колонки...........................................................
Мышь..............................................................
Клавиатура........................................................
Коврик............................................................
Модем.............................................................
Сетевая плата.....................................................
Сетевой фильтр....................................................
ИБП...............................................................
Монитор.......................................... 200...32000.....
Принтер...........................................................
Кабель Bitronix...................................................
Сканер...........................................4.5.... 720......
..................................................................
..................................................................
Итого в у.е.:  217...........................Итого в тенге:  34720
Системный блок. 12.5..... 2000..........
Монитор........ 200......32000..........
Принтер........ 0........ 0.............
Сканер.........4.5....... 720...........
ИБП.....................................

Количество компьютеров: 2
Сумма в у.е.:  434
Сумма в тенге:  69440
--END--

EOF
# The save is one write: once the end marker is there the report is complete.
wait_until "the report's end marker" sh -c "tail -c 11 '$report' | grep -q END"
expect_file "The report" "$report" "$work/expected_report"
echo "ok: report of $(stat -c %s "$report") bytes as expected"

# The configuration saved by Ctrl+S under a typed name (the extension added),
# the sheet cleared, the file opened by Ctrl+O: the report saved then is the
# report saved before.
click_cell 3 1
xdotool key ctrl+s
focus_dialog
xdotool type --delay 10 "$work/reports/ivanov"
xdotool key Return
wait_until "the file dialog to close" dialog_closed
wait_until "the configuration to be written" test -s "$work/reports/ivanov.zelvan"
click 5280 0 180 360 735 735 # the clear button
click_cell 3 1
xdotool key ctrl+o
focus_dialog
xdotool type --delay 10 "$work/reports/ivanov.zelvan"
xdotool key Return
wait_until "the file dialog to close" dialog_closed
reopened=$work/reports/reopened.txt
click_save
focus_dialog
xdotool type --delay 10 "$reopened"
xdotool key Return
wait_until "the file dialog to close" dialog_closed
wait_until "the second report's end marker" sh -c "tail -c 11 '$reopened' 2>/dev/null | grep -q END"
expect_file "The report after reopening" "$reopened" "$report"
echo "ok: the reopened configuration gives the same report"

click_exit
focus_dialog
xdotool key Return
wait_until "the program to end after OK" program_ended
status=0
wait "$PROGRAM_PID" || status=$?
PROGRAM_PID=
[ "$status" -eq 0 ] || fail "the program ended with status $status"

to_1251 >"$work/expected_ini" <<'EOF'
Курс = 160
СКомплектация =  1
СКомпьютер =  1
СКоличество =  1
ВДата = True
EOF
[ -f "$program/zelvan.ini" ] || fail "no zelvan.ini in the program folder"
[ ! -e "$program/home/.config/zelvan/zelvan.ini" ] || fail "zelvan.ini went to the user's folder"
expect_file "zelvan.ini" "$program/zelvan.ini" "$work/expected_ini"
echo "ok: zelvan.ini of $(stat -c %s "$program/zelvan.ini") bytes as expected"
