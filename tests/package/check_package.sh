#!/usr/bin/env bash
# check_package.sh [BUILD_DIR]: builds the Debian package with CPack, checks
# its files and dependencies, unpacks it into a temporary root and starts the
# unpacked program there. Its folder, ROOT/usr/bin, cannot be written by the
# user who runs it, as for an installed program, so zelvan.ini has to land in
# that user's configuration folder.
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
deb=$build/zelvan_2.0.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

# Its files, with their modes and owners; the folders are implied.
expected="-rwxr-xr-x root/root ./usr/bin/zelvan
-rw-r--r-- root/root ./usr/share/applications/kz.zelvan.Zelvan.desktop
-rw-r--r-- root/root ./usr/share/doc/zelvan/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/kz.zelvan.Zelvan.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/scalable/apps/kz.zelvan.Zelvan.svg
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
    qt6-qpa-plugins qt6-translations-l10n fonts-paratype; do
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

# The user who starts it: root can write anywhere, so root hands the program
# to nobody; anyone else owns the unpacked root, so the folder is made
# read-only.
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

# Started on the offscreen platform: the window builds, reads its settings
# (creating an empty zelvan.ini on a first start), shows itself and waits for
# the operator. Closing it asks a question nobody can answer here, so the
# check ends it once it has run a while.
ini=$home/.config/zelvan/zelvan.ini
env -i HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$tmp/run" \
    PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
    "${as_user[@]}" "$root/usr/bin/zelvan" >"$tmp/zelvan.log" 2>&1 &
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
[ -s "$ini" ] && fail "the first start's zelvan.ini is not empty"
[ -e "$root/usr/bin/zelvan.ini" ] && fail "zelvan.ini was written beside the program"
echo "check_package: $(basename "$deb") built, checked and started; settings in ~/.config/zelvan/zelvan.ini"
