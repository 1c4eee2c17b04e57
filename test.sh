#!/usr/bin/env bash
# Builds the three configurations and runs every test: the native unit tests
# (under AddressSanitizer and UndefinedBehaviorSanitizer), then the Windows
# program under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
tessaly_build native win32 win64 fuzz
ctest --preset native
# A short smoke run of the fuzzer; see the README for longer runs.
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/strings_fuzz -max_total_time=5 -rss_limit_mb=2048 build/fuzz/corpus
# The Windows program end to end: wine64 inside a private Xvfb display.
tests/wine/run.sh build/win64
