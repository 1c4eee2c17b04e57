#!/usr/bin/env bash
# Builds the calendar and starts it: under Wine on Linux (the 64-bit build,
# since these machines cannot run 32-bit Linux binaries, so wine32 does not
# start). The shipped 32-bit program is build/win32/calendar/tessaly.exe.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
tessaly_build win32 win64
echo "The calendar's window is not built yet: build/win32 and build/win64 hold the libraries."
