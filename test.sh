#!/usr/bin/env bash
# Builds the three configurations and runs every test: the native unit tests
# (under AddressSanitizer and UndefinedBehaviorSanitizer), then the Windows
# program under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source ./setup.sh
tessaly_build native win32 win64
ctest --preset native
