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
# their end, which says nothing of the checks. The run is judged by the driver's tallies and status.
: >"$state/wine.log"
: >"$state/driver.log"
passed=0 failed=0 status=0
# Runs the driver with the arguments given, in the environment the caller gives it, and adds its
# tally to the build's.
drive() {
    local log=$work/drive.log driver_status tally
    set +e
    timeout 600 "$wine" "$driver" "$@" 2>>"$state/wine.log" | tee "$log"
    driver_status=${PIPESTATUS[0]}
    set -e
    cat "$log" >>"$state/driver.log"
    tally=$(tail -n1 "$log")
    [[ $tally =~ ^([0-9]+)\ passed,\ ([0-9]+)\ failed$ ]] ||
        session_fail "the driver ended without its tally (exit status $driver_status); Wine's" \
                     "messages are in $state/wine.log"
    passed=$((passed + BASH_REMATCH[1]))
    failed=$((failed + BASH_REMATCH[2]))
    ((driver_status == 0)) || status=1
}

# One Wine server for every run, started here with the real clock; the session ends it.
"$wineserver" -p
drive "$(windows_path "$tessaly")" "$(windows_path "$without_icon")" \
    "$(windows_path "$inprocess_check")" "$(windows_path "$real_digits_check")" \
    "$(windows_path "$clock_check")" "$(windows_path "$scratch")"

# The first run again under a clock set to days before 1970, which the C runtime's time functions
# refuse. libfaketime sets the clock of the driver and of the calendar it starts alike; the Wine
# server keeps the real one. Only the 64-bit Wine can be led so: the 32-bit one reads the time
# through the 64-bit-time calls, which libfaketime does not take over. The shipped program reads
# the clock in the same code, which the clock check above tries on such days in either build.
if [[ $build == win64 ]]; then
    faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1
    [[ -f $faketime ]] || session_fail "$faketime is missing (install libfaketime)"
    mkdir -p "$scratch/past"
    for day in "1901-03-15 12:00:00" "1969-07-20 20:17:40"; do
        echo "# the first run with the clock set to $day"
        LD_PRELOAD=$faketime FAKETIME="@$day" NO_FAKE_STAT=1 DONT_FAKE_MONOTONIC=1 \
            drive --first-run "$(windows_path "$tessaly")" "$(windows_path "$scratch/past")"
    done
fi

echo "wine $build: $passed passed, $failed failed"
((status == 0 && failed == 0)) || session_fail "the end-to-end checks failed"
