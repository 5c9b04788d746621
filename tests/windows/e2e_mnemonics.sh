#!/usr/bin/env bash
# Mnemonics in a real window on both of the shop's keyboard layouts: the US
# layout with the Russian one beside it, then the Russian one with the US
# beside it. On each the same physical keys (by their X key codes, as a
# keyboard sends them) take "Вид" → "Масштаб" → "Увеличить" (Cyrillic letters
# throughout) and "Файл" → "Экспорт" → PDF, CSV and XLSX (Latin letters in the
# submenu), and the exported files are checked.
#
# Usage: e2e_mnemonics.sh PATH/TO/zelvan
set -euo pipefail

[ $# -eq 1 ] && [ -x "$1" ] || {
    echo "usage: $0 PATH/TO/zelvan" >&2
    exit 2
}
source "$(dirname "$0")/e2e/x_session.sh"
for tool in Xvfb xdpyinfo xdotool setxkbmap; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh's test_packages)"
done

work=$(mktemp -d)
trap 'stop_session; rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/out"
cp "$1" "$work/program/zelvan"

# X key codes of the letter keys used, named by their US and Russian letters.
readonly KEY_A_EF=38 KEY_APOSTROPHE_E=48 KEY_D_VE=40 KEY_V_EM=55 KEY_E_U=26
readonly KEY_P_ZE=33 KEY_C_ES=54 KEY_X_CHE=53

window_width_is() {
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    [ "$WIDTH" -eq "$1" ]
}

# The first group of the keymap is the active layout: xdotool types in it.
use_layout() {
    setxkbmap -layout "$1"
}

start_xvfb
start_program "$work/program"

for layouts in us,ru ru,us; do
    use_layout "$layouts"
    click_customer
    # Alt and В's key open "Вид", М's key "Масштаб", У's key enlarges.
    xdotool key "alt+$KEY_D_VE" "$KEY_V_EM" "$KEY_E_U"
    wait_until "the window at 125 % by the keys on $layouts" window_width_is 689
    xdotool key ctrl+0
    wait_until "the window back at 100 %" window_width_is 551

    for choice in "$KEY_P_ZE pdf" "$KEY_C_ES csv" "$KEY_X_CHE xlsx"; do
        read -r key suffix <<<"$choice"
        # Without a window manager no one gives the keyboard back after a dialog.
        click_customer
        xdotool key "alt+$KEY_A_EF" "$KEY_APOSTROPHE_E" "$key"
        focus_dialog
        # The path typed on the US layout; the dialog adds the suffix.
        use_layout us,ru
        xdotool type --delay 10 "$work/out/$layouts"
        xdotool key Return
        file=$work/out/$layouts.$suffix
        wait_until "the $suffix export by the keys on $layouts" test -s "$file"
        wait_until "the export dialog to close" dialog_closed
        use_layout "$layouts"
    done
    [ "$(head -c 4 "$work/out/$layouts.pdf")" = "%PDF" ] || fail "the PDF of $layouts is no PDF"
    [ "$(head -c 2 "$work/out/$layouts.xlsx")" = "PK" ] || fail "the XLSX of $layouts is no zip"
    grep -q "Покупатель" "$work/out/$layouts.csv" || fail "the CSV of $layouts holds no quote"
    echo "ok: the menus' mnemonics on $layouts"
done
