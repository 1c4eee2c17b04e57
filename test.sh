#!/usr/bin/env bash
# Builds the configurations and runs every test: the native unit tests (under AddressSanitizer and
# UndefinedBehaviorSanitizer), a check of the shipped program's file, then the Windows programs
# under Wine: the 64-bit twin under wine64 and the shipped 32-bit program under wine32.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
tessaly_setup_wine32
tessaly_build native win32 win64 fuzz
ctest --preset native
# A short smoke run of the fuzzer; see the README for longer runs.
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/strings_fuzz -max_total_time=5 -rss_limit_mb=2048 build/fuzz/corpus
tests/pe_check.sh build/win32/calendar/tessaly.exe
# The Windows programs end to end, each in a private Xvfb display and a Wine prefix of its own;
# both run, and either failing fails the test command.
status=0
tests/wine/run.sh win64 || status=1
tests/wine/run.sh win32 || status=1
exit "$status"
