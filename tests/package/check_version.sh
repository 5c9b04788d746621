#!/usr/bin/env bash
# check_version.sh README METAINFO SHOWN PACKAGED: the one version set in
# CMake, as the program shows it (2.00) and as the package carries it (2.0.0),
# is the one the README names everywhere and the newest release of the
# AppStream metainfo.
set -euo pipefail
readme=$1
metainfo=$2
shown=$3
packaged=$4

fail() {
    echo "check_version: $*" >&2
    exit 1
}

[ "$(head -n 1 "$readme")" = "# Zelvan $shown" ] || fail "the README's title is not '# Zelvan $shown'"
others=$(grep -oE 'Zelvan [0-9]+\.[0-9]+' "$readme" | grep -vx "Zelvan $shown" || true)
[ -z "$others" ] || fail "the README names other versions: $others"
grep -q "zelvan_${packaged}_" "$readme" || fail "the README names no package zelvan_${packaged}_*.deb"
others=$(grep -oE 'zelvan_[0-9][^_ ]*_' "$readme" | grep -vx "zelvan_${packaged}_" || true)
[ -z "$others" ] || fail "the README names other packages: $others"
# Releases are listed newest first.
newest=$(grep -oE '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d '"' -f 2)
[ "$newest" = "$shown" ] || fail "the metainfo's newest release is '$newest', not '$shown'"
echo "check_version: Zelvan $shown (package $packaged) in the README and the metainfo"
