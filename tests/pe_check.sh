#!/usr/bin/env bash
# Checks the shipped program's file: a 32-bit (PE32, i386) program of the GUI subsystem, with its
# icon group APPLICATION_ICON, importing only from DLLs that every Windows has (so no C++ runtime
# or thread library DLL), and without debugging sections. One "ok"/"FAIL" line a check, then
# "tessaly.exe: N passed, N failed"; exit status 1 when a check failed.
# Usage: tests/pe_check.sh [EXE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/win32/calendar/tessaly.exe}
objdump=i686-w64-mingw32-objdump
command -v "$objdump" >/dev/null ||
    { echo "FAIL - $objdump is missing (install binutils-mingw-w64-i686)"; exit 1; }
[[ -f $exe ]] || { echo "FAIL - $exe is missing (build the win32 preset first)"; exit 1; }

# A file objdump cannot read leaves both empty, and every check below fails.
headers=$("$objdump" -p "$exe" 2>/dev/null) || headers=""
sections=$("$objdump" -h "$exe" 2>/dev/null) || sections=""

passed=0
failed=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then
        echo "ok - $what"
        passed=$((passed + 1))
    else
        echo "FAIL - $what"
        failed=$((failed + 1))
    fi
}
has_line() { grep -q -x -F "$1" <<<"$headers"; }

check "a PE32 program for i386" grep -q 'file format pei-i386$' <<<"$headers"
check "with the PE32 optional header" has_line $'Magic\t\t\t010b\t(PE32)'
check "of the GUI subsystem" has_line $'Subsystem\t\t00000002\t(Windows GUI)'

# The resource directory lists the types (an icon group is type 14) with their names one level
# deeper.
icon_group() {
    awk '/^[0-9a-f]+   Entry: ID: / { type = $4 }
         type == "0x00000e," && /^[0-9a-f]+     Entry: name: .*: APPLICATION_ICON,/ { found = 1 }
         END { exit !found }' <<<"$headers"
}
check "holds the icon group resource APPLICATION_ICON" icon_group

every_windows=" kernel32.dll user32.dll gdi32.dll comctl32.dll msvcrt.dll "
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers")
check "has an import table" test -n "$imports"
for dll in $imports; do
    check "$dll (imported) is a DLL that every Windows has" \
        test "${every_windows/ ${dll,,} /}" != "$every_windows"
done

debugging=$(awk '$2 ~ /^\.debug/ { printf " %s", $2 }' <<<"$sections")
check "carries no debugging sections${debugging:+ (has$debugging)}" \
    test -n "$sections" -a -z "$debugging"

echo "$(basename "$exe"): $passed passed, $failed failed"
((failed == 0))
