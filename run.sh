#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program; build/ is its
# program folder, where zelvan.ini is kept.
source "$(dirname "$0")/tools/setup.sh"
# shellcheck disable=SC2086
install_missing $build_packages $runtime_packages
build_program
exec build/zelvan
