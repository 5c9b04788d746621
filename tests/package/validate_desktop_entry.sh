#!/bin/sh
# validate_desktop_entry.sh FILE: desktop-file-validate exits 0 on hints and on
# the errors it calls "will be fatal in the future", so any output fails.
out=$(desktop-file-validate "$1" 2>&1)
status=$?
[ -n "$out" ] && echo "$out"
[ "$status" -eq 0 ] && [ -z "$out" ]
