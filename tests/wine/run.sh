#!/usr/bin/env bash
# Runs the calendar's end-to-end checks: the 64-bit Windows build under wine64, in a private Xvfb
# display and a Wine prefix of its own under build/. Fails, never skips, when something it needs
# is missing. Exit status: the driver's (0 when every check passed).
# Usage: tests/wine/run.sh [WIN64_BUILD_DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
source "$root/tests/wine/session.sh"

driver=$(find_exe "$build" wine_driver.exe)
tessaly=$(find_exe "$build" tessaly.exe)
without_icon=$(find_exe "$build" tessaly_without_icon.exe)
inprocess_check=$(find_exe "$build" guikit_inprocess_check.exe)
real_digits_check=$(find_exe "$build" real_digits_check.exe)
clock_check=$(find_exe "$build" clock_check.exe)

scratch=$root/build/wine-scratch
rm -rf "$scratch"
mkdir -p "$scratch"
# Wine cannot make a link itself: the driver's settings file behind a link is made here.
mkdir -p "$scratch/linked" "$scratch/link-target"
ln -s ../link-target/settings.ini "$scratch/linked/Calendar.ini"

set +e
timeout 240 "$wine" "$driver" "$(windows_path "$tessaly")" "$(windows_path "$without_icon")" \
    "$(windows_path "$inprocess_check")" "$(windows_path "$real_digits_check")" \
    "$(windows_path "$clock_check")" "$(windows_path "$scratch")" | tee "$work/driver.log"
status=${PIPESTATUS[0]}
set -e

tally=$(tail -n1 "$work/driver.log")
[[ $tally =~ ^[0-9]+\ passed,\ [0-9]+\ failed$ ]] ||
    session_fail "the driver ended without its tally (exit status $status)"
((status == 0)) || session_fail "Wine end-to-end checks: $tally"
echo "Wine end-to-end checks:"
echo "wine: $tally"
