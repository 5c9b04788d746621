#!/usr/bin/env bash
# check_package.sh [BUILD_DIR]: builds the Debian package with CPack, checks
# its version, files, manual pages and dependencies, unpacks it into a
# temporary root and starts the unpacked program there. Its folder,
# ROOT/usr/bin, is an installed program's: whoever runs it, root included,
# its zelvan.ini has to land in that user's configuration folder.
set -euo pipefail
build=$(realpath "${1:-build}")
here=$(dirname "$(realpath "$0")")

fail() {
    echo "check_package: $*" >&2
    exit 1
}

# The package
rm -f "$build"/zelvan_*.deb
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || fail "cpack failed: $(cat "$build/cpack.log")"
# The version set once in CMake.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/zelvan_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

# Its files, with their modes and owners; the folders are implied.
expected="-rwxr-xr-x root/root ./usr/bin/zelvan
-rw-r--r-- root/root ./usr/share/applications/kz.zelvan.Zelvan.desktop
-rw-r--r-- root/root ./usr/share/doc/zelvan/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/kz.zelvan.Zelvan.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/kz.zelvan.Zelvan.svg
-rw-r--r-- root/root ./usr/share/man/man1/zelvan.1.gz
-rw-r--r-- root/root ./usr/share/man/ru/man1/zelvan.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/kz.zelvan.Zelvan.metainfo.xml
-rw-r--r-- root/root ./usr/share/mime/packages/kz.zelvan.Zelvan.xml"
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | LC_ALL=C sort -k3)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "the package's files differ from the expected list (< expected, > packaged)"
fi

# Its dependencies: the linked libraries found by dpkg-shlibdeps and the pieces
# loaded at run time; each one a package this machine has installed, so none
# is misspelt.
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
    qt6-qpa-plugins qt6-translations-l10n fonts-paratype libqt6sql6-sqlite; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
read -ra names <<<"$(sed -E 's/\([^)]*\)//g; s/[,|]/ /g' <<<"$depends")"
for name in "${names[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" = "install ok installed" ] \
        || fail "Depends names $name, which is not an installed package here"
done

# Unpacked into a temporary root
tmp=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    chmod -R u+w "$tmp"
    rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"
root=$tmp/root
dpkg-deb -x "$deb" "$root"
if ! out=$(appstreamcli validate-tree --no-net --strict "$root" 2>&1); then
    echo "$out" >&2
    fail "AppStream rejects the unpacked tree"
fi
sh "$here/validate_desktop_entry.sh" "$root/usr/share/applications/kz.zelvan.Zelvan.desktop" \
    || fail "the packaged desktop entry is not valid"
[[ $(readelf -d "$root/usr/bin/zelvan") == *PATH* ]] && fail "the program carries an RPATH or RUNPATH"
[[ $(file "$root/usr/bin/zelvan") == *"not stripped"* ]] && fail "the program is not stripped"

# The manual pages as man shows them: groff warns of nothing, the English page
# names the options the program has, and the Russian one is in Russian.
for page in "$root"/usr/share/man/man1/zelvan.1.gz "$root"/usr/share/man/ru/man1/zelvan.1.gz; do
    if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null) || [ -n "$out" ]; then
        fail "man finds faults in $page: $out"
    fi
done
shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/zelvan.1.gz")
for option in --help --version; do
    [[ $shown == *"$option"* ]] || fail "the manual page does not name $option"
done
[[ $(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/ru/man1/zelvan.1.gz") == *ПАРАМЕТРЫ* ]] \
    || fail "the Russian manual page is not in Russian"

# start_unpacked HOME RUNTIME [COMMAND...]: starts the unpacked program on the
# offscreen platform for HOME (through COMMAND, which changes the user): the
# window builds, reads its settings (creating an empty zelvan.ini on a first
# start), shows itself and waits for the operator. Closing it asks a question
# nobody can answer here, so the check ends it once it has run a while. Then
# zelvan.ini has to be in HOME's configuration folder, and the program's folder
# must hold the program alone.
start_unpacked() {
    local home=$1 runtime=$2
    shift 2
    local ini=$home/.config/zelvan/zelvan.ini
    env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$runtime" \
        PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
        "$@" "$root/usr/bin/zelvan" >"$tmp/zelvan.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
        [ -e "$ini" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null || fail "the unpacked program ended by itself: $(cat "$tmp/zelvan.log")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    [ -f "$ini" ] || fail "no $ini; zelvan.ini found at: $(find "$tmp" -name zelvan.ini)"
    # SIGTERM ends the program as a log-out does: the start values saved, 81 bytes.
    [ "$(stat -c %s "$ini")" -eq 81 ] || fail "SIGTERM did not save the settings: $(stat -c %s "$ini") bytes"
    [ "$(ls -A "$root/usr/bin")" = zelvan ] \
        || fail "the program left files beside it: $(ls -A "$root/usr/bin")"
}

# A user who cannot write the program's folder: root hands the program to
# nobody; anyone else owns the unpacked root, so the folder is made read-only.
home=$tmp/home
mkdir -p "$home/.config" "$tmp/run"
chmod 700 "$tmp/run"
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$home" "$tmp/run"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
else
    chmod a-w "$root/usr/bin"
    as_user=()
fi
if "${as_user[@]}" touch "$root/usr/bin/.probe" 2>/dev/null; then
    fail "the user who starts the program can write its folder"
fi
start_unpacked "$home" "$tmp/run" "${as_user[@]}"
started="as $("${as_user[@]}" id -un)"

# Root, who can write the folder, but whose files there would outlive the
# package.
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$tmp/root-home/.config" "$tmp/root-run"
    chmod 700 "$tmp/root-run"
    start_unpacked "$tmp/root-home" "$tmp/root-run"
    started="$started and as root"
fi
echo "check_package: $(basename "$deb") built, checked and started $started;" \
    "settings in ~/.config/zelvan/zelvan.ini"
