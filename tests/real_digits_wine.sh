#!/usr/bin/env bash
# Checks the real-number image's digits in the Windows build: compiles
# tests/real_digits_check.cpp with the x86_64 mingw-w64 compiler (the same
# flags the win64 preset uses) and runs it under wine64. The i686 program is
# only compiled: these machines cannot run 32-bit Windows programs.
# Exit code: the check's own (0 when every text matches).
set -euo pipefail
cd "$(dirname "$0")/.."
work=${TESSALY_WINE_WORK:-/tmp/tessaly-real-digits}
mkdir -p "$work"
sources=(tests/real_digits_check.cpp strings/varying_strings.cpp strings/formatted_io.cpp
         strings/base_io.cpp)
flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror
       -D__USE_MINGW_ANSI_STDIO=1 -DWIN32_LEAN_AND_MEAN -DNOMINMAX -Istrings
       -static -static-libgcc -static-libstdc++)
i686-w64-mingw32-g++-posix "${flags[@]}" "${sources[@]}" -o "$work/real_digits_check32.exe"
x86_64-w64-mingw32-g++-posix "${flags[@]}" "${sources[@]}" -o "$work/real_digits_check.exe"
WINELOADER=/usr/lib/wine/wine64 WINEDEBUG=-all WINEPREFIX=${WINEPREFIX:-$work/prefix} \
    /usr/lib/wine/wine64 "$work/real_digits_check.exe"
