#!/bin/sh
# check_mime_type.sh MIME_XML DESKTOP_ENTRY: the shared-mime-info definition
# compiles, gives *.zelvan files its type, and the desktop entry takes that
# type with a file argument, so a file manager opens the file in the program.
set -eu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$1" "$tmp/mime/packages/"
# A searched data folder, or the tool prints a note about it.
out=$(XDG_DATA_HOME=$tmp XDG_DATA_DIRS=$tmp update-mime-database "$tmp/mime" 2>&1)
[ -z "$out" ] || { echo "$out"; exit 1; }
type=application/x-zelvan-configuration
grep -qx "$type:\*\.zelvan" "$tmp/mime/globs" || { echo "no glob *.zelvan for $type"; exit 1; }
grep -qx "MimeType=$type;" "$2" || { echo "the desktop entry does not take $type"; exit 1; }
grep -qx 'Exec=zelvan %f' "$2" || { echo "the desktop entry passes no file"; exit 1; }
