#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window with a configuration entered by
# real key presses and clicks, in an X server of its own (Xvfb).
#
# Usage: tools/screenshot.sh [PATH/TO/zelvan]   (without it: builds build/zelvan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/windows/e2e/x_session.sh"

if [ $# -ge 1 ]; then
    exe=$(realpath "$1")
else
    source "$root/tools/setup.sh"
    build
    exe=$root/build/zelvan
fi
[ -x "$exe" ] || fail "no program at $exe"

work=$(mktemp -d)
trap 'stop_session; rm -rf "$work"' EXIT
cp "$exe" "$work/zelvan"

start_xvfb
start_program "$work"

# The clear command puts today's date into the sheet.
click 5280 0 180 360 735 735
click_customer
xdotool type --delay 20 "Иванов П. С."

# row, model, key column (2 у.е., 3 тенге), price
configuration=(
    "0|InWin S-508 ATX 300W|2|45"
    "1|ASUS P4P800-E Deluxe|2|118"
    "2|Intel Pentium 4 2800 МГц|2|172.5"
    "3|Titan TTC-D5TB|2|8"
    "4|DDR 512 МБ PC3200|2|86"
    "5|Seagate 120 ГБ 7200|2|89"
    "6|Mitsumi 1.44 МБ|3|1350"
    "7|NEC ND-1300A|2|64"
    "8|GeForce FX 5700 128 МБ|2|135"
    "11|Logitech Optical|3|1200"
    "12|BTC 5107|3|900"
    "18|Samsung SyncMaster 757|2|195"
)
for entry in "${configuration[@]}"; do
    IFS='|' read -r row model column price <<<"$entry"
    click_cell "$row" 1
    xdotool type --delay 15 "$model"
    click_cell "$row" "$column"
    xdotool type --delay 15 "$price"
done
click_chk_sbor
click_quantity_up

# The focus to a caption (no caret, no focus frame) and the mouse to the
# window's background between the frames, which clears the status hint.
click 0 0 120 240 1695 285
xdotool mousemove $((CLIENT_X + 350)) $((CLIENT_Y + 300))
sleep 1
mkdir -p "$root/docs"
screenshot "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
