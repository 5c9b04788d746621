#!/bin/sh
# The core reads no clock: its library calls none of the functions that tell
# the time, so every date it shows is one its caller passed.
# usage: check_no_clock.sh LIBRARY
set -eu
library=$1
calls=$(nm -C --undefined-only "$library" | grep -E \
    ' (QDate::currentDate|QTime::currentTime|QDateTime::current[A-Za-z]*|std::chrono::_V2::system_clock::now|time|clock_gettime|gettimeofday|localtime(_r)?)\(?' \
    || true)
if [ -n "$calls" ]; then
    echo "$library reads the clock:" >&2
    echo "$calls" >&2
    exit 1
fi
