#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/tools/setup.sh"
# shellcheck disable=SC2086
install_missing $build_packages $runtime_packages $test_packages
build -DBUILD_TESTING=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The Debian package: built, its files and dependencies checked, unpacked and
# started as a user who cannot write the program's folder.
tests/package/check_package.sh build
# The unit and window tests again under ASan and UBSan, and the print
# hand-over's thread (the sheet's print test and the spooler's) under TSan,
# each in a build folder of its own: any report fails the run. The tests that
# need Xvfb, and the package's, run in the main build only.
cmake -S . -B build/asan -G Ninja -DZELVAN_SANITIZE=address,undefined >/dev/null
cmake --build build/asan
LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j "$(nproc)" -LE 'xvfb|spooler|package'
cmake -S . -B build/tsan -G Ninja -DZELVAN_SANITIZE=thread >/dev/null
cmake --build build/tsan --target test_print_sheet print_sheet_driver spooler_wait_driver \
    quote_print_driver
# die_after_fork=0: the tests start programs (QProcess) while Qt's threads run.
TSAN_OPTIONS="suppressions=$PWD/tests/tsan_suppressions.txt:die_after_fork=0" \
    ctest --test-dir build/tsan --output-on-failure -R '^(test_print_sheet|print_spooler)$'
# Every reader of outside files over arbitrary bytes for 30 s each, under ASan
# and UBSan: any crash, hang or sanitizer report fails the run.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DZELVAN_FUZZ=ON >/dev/null
# fuzz FOLDER/TARGET SEED_CORPUS MAX_LEN (the target's place under tests/)
fuzz() {
    local target
    target=$(basename "$1")
    cmake --build build/fuzz --target "$target"
    mkdir -p "build/fuzz/corpus/$target"
    if ! (cd build/fuzz && LSAN_OPTIONS="suppressions=$PWD/../../tests/lsan_suppressions.txt" \
        "tests/$1" -max_total_time=30 -timeout=5 -max_len="$3" \
        "corpus/$target" "../../$2" >"$target.log" 2>&1); then
        cat "build/fuzz/$target.log"
        exit 1
    fi
    echo "$target: $(grep '^Done' "build/fuzz/$target.log")"
}
fuzz files/fuzz_load_settings tests/files/fuzz_corpus 512
fuzz files/fuzz_read_configuration tests/files/fuzz_corpus_configuration 8192
fuzz files/fuzz_read_reports tests/files/fuzz_corpus_reports 8192
fuzz prices/fuzz_read_csv tests/prices/fuzz_corpus_csv 4096
fuzz prices/fuzz_read_xlsx tests/prices/fuzz_corpus_xlsx 16384
fuzz quote/fuzz_read_logo tests/quote/fuzz_corpus_logo 8192
