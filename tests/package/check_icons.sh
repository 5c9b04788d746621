#!/bin/sh
# check_icons.sh ICONS_DIR APP_ID: the desktop icons show the window icon
# pixel for pixel, transparency included: the 32 x 32 PNG, and the scalable
# SVG rendered at 32 x 32.
set -eu
icons=$1
id=$2
rendered=$(mktemp --suffix=.png)
trap 'rm -f "$rendered"' EXIT
rsvg-convert -w 32 -h 32 "$icons/hicolor/scalable/apps/$id.svg" -o "$rendered"
for picture in "$icons/hicolor/32x32/apps/$id.png" "$rendered"; do
    if ! differing=$(compare -channel RGBA -metric AE "$icons/zelvan.xpm" "$picture" null: 2>&1); then
        echo "$picture: $differing pixels differ from zelvan.xpm" >&2
        exit 1
    fi
done
