#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/tools/setup.sh"
# shellcheck disable=SC2086
install_missing $build_packages $runtime_packages $test_packages
build
ctest --test-dir build --output-on-failure -j "$(nproc)"
