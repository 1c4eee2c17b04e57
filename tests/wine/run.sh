#!/usr/bin/env bash
# Runs the calendar's end-to-end checks on one Windows build: win64 (the 64-bit twin, under
# wine64) or win32 (the shipped 32-bit program, under wine32), in a private Xvfb display and a
# Wine prefix of the build's own under build/wine-BUILD/. Fails, never skips, when something it
# needs is missing. Ends with the line "wine BUILD: N passed, N failed"; exit status 0 when every
# check passed.
# Usage: tests/wine/run.sh win64|win32 [BUILD_DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: tests/wine/run.sh win64|win32 [BUILD_DIRECTORY]}
build_directory=$(realpath -m "${2:-$root/build/$build}")
source "$root/tests/wine/session.sh"

driver=$(find_exe wine_driver.exe)
tessaly=$(find_exe tessaly.exe)
without_icon=$(find_exe tessaly_without_icon.exe)
inprocess_check=$(find_exe guikit_inprocess_check.exe)
real_digits_check=$(find_exe real_digits_check.exe)
clock_check=$(find_exe clock_check.exe)

scratch=$state/scratch
rm -rf "$scratch"
mkdir -p "$scratch"
# Wine cannot make a link itself: the driver's settings file behind a link is made here.
mkdir -p "$scratch/linked" "$scratch/link-target"
ln -s ../link-target/settings.ini "$scratch/linked/Calendar.ini"

# Wine's own messages go to a log: under emulation its helper processes may crash noisily at
# their end, which says nothing of the checks. The run is judged by the driver's tally and status.
set +e
timeout 600 "$wine" "$driver" "$(windows_path "$tessaly")" "$(windows_path "$without_icon")" \
    "$(windows_path "$inprocess_check")" "$(windows_path "$real_digits_check")" \
    "$(windows_path "$clock_check")" "$(windows_path "$scratch")" 2>"$state/wine.log" |
    tee "$state/driver.log"
status=${PIPESTATUS[0]}
set -e

tally=$(tail -n1 "$state/driver.log")
[[ $tally =~ ^[0-9]+\ passed,\ [0-9]+\ failed$ ]] ||
    session_fail "the driver ended without its tally (exit status $status); Wine's messages are" \
                 "in $state/wine.log"
echo "wine $build: $tally"
((status == 0)) || session_fail "the end-to-end checks failed (exit status $status)"
