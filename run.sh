#!/usr/bin/env bash
# Builds the calendar and starts it.
#
# On Linux: builds the Windows programs and starts the 64-bit one under
# wine64 (the shipped 32-bit program, build/win32/calendar/tessaly.exe,
# needs wine32, which only the test command sets up).
# Wine runs with its own prefix under ~/.local/share (or $WINEPREFIX). With
# no X display it starts a virtual one, so the program still runs, unseen.
#
# On Windows (a MSYS2 or Git Bash shell with CMake and a MinGW-w64 g++ in
# the PATH): the same CMake build gives build/windows/calendar/tessaly.exe,
# which is then started.
set -euo pipefail
cd "$(dirname "$0")"

case "$(uname -s)" in
MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B build/windows -G "MinGW Makefiles" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
    cmake --build build/windows --target tessaly
    cd build/windows/calendar
    exec ./tessaly.exe
    ;;
esac

source ./setup.sh
tessaly_build win32 win64

program="$PWD/build/win64/calendar/tessaly.exe"
export WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$HOME/.local/share/tessaly/wine}"
mkdir -p "$WINEPREFIX"

if [[ -z "${DISPLAY:-}" ]]; then
    display=:$((90 + RANDOM % 9))
    Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null || true' EXIT
    export DISPLAY=$display
    sleep 1
    echo "No X display: the calendar runs on the virtual display $DISPLAY."
fi

# The settings file .\Calendar.ini is kept in the directory the program is
# started from; run it from the folder of the program.
cd "$(dirname "$program")"
status=0
"$WINELOADER" "$program" || status=$?
exit "$status"
