#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/tools/setup.sh"
# shellcheck disable=SC2086
install_missing $build_packages $runtime_packages $test_packages
build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The Debian package: built, its files and dependencies checked, unpacked and
# started as a user who cannot write the program's folder.
tests/package/check_package.sh build
# The settings reader over arbitrary bytes for 30 s, under ASan and UBSan: any
# crash, hang or sanitizer report fails the run.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DZELVAN_FUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzz_load_settings
mkdir -p build/fuzz/corpus
if ! (cd build/fuzz && tests/files/fuzz_load_settings -max_total_time=30 -timeout=5 -max_len=512 \
    corpus ../../tests/files/fuzz_corpus >fuzz.log 2>&1); then
    cat build/fuzz/fuzz.log
    exit 1
fi
grep '^Done' build/fuzz/fuzz.log
