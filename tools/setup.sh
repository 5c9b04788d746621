# Sourced by run.sh and test.sh: installs what is missing, configures and builds
# into build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libzip-dev
  libxlsxwriter-dev qt6-svg-dev libcups2-dev libxcb1-dev"
runtime_packages="qt6-qpa-plugins qt6-translations-l10n fonts-paratype libqt6sql6-sqlite"
# libclang-rt-dev: the fuzzer and sanitizer run-times of the default clang.
test_packages="locales libbenchmark-dev clang libclang-rt-dev xvfb xdotool imagemagick x11-utils openbox
  cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
  desktop-file-utils appstream shared-mime-info dpkg-dev file librsvg2-bin man-db
  libsm-dev libice-dev libx11-dev libxdamage-dev libxtst-dev
  dbus at-spi2-core python3-pyatspi"

# install_missing PACKAGE...: apt-get as root, otherwise the exact command.
install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

# configure [extra cmake arguments...]
configure() {
    local werror=OFF
    [ "${CI:-}" = true ] && werror=ON
    cmake -S . -B build -G Ninja -DZELVAN_WERROR="$werror" "$@" >/dev/null
}

# build [extra cmake arguments...]: everything configured.
build() {
    configure "$@"
    cmake --build build
}

# build_program: the program alone, without the tests and the benchmarks.
build_program() {
    configure -DBUILD_TESTING=OFF
    cmake --build build --target zelvan
}
