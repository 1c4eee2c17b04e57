#!/usr/bin/env bash
# Takes docs/calendar.png: the calendar window as it first opens, showing today's months, run under
# wine64 in a private Xvfb display. Without a settings file the window opens at (0, 0), 205x384.
# Usage: tests/wine/screenshot.sh [WIN64_BUILD_DIRECTORY]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=win64
build_directory=$(realpath -m "${1:-$root/build/win64}")
source "$root/tests/wine/session.sh"
command -v import >/dev/null || session_fail "import is missing (install imagemagick)"
command -v xwd >/dev/null || session_fail "xwd is missing (install x11-apps)"
tessaly=$(find_exe tessaly.exe)

# The caption turns from "Calendar" to today's date in the repaint that puts the months into the
# text, so a window of that name has its calendar drawn.
month=$(LC_ALL=C date +%b)
[[ $month == May ]] || month+=.
caption="$(LC_ALL=C date +%a), $month $(date +%-d), $(date +%Y)"

mkdir "$work/run"
(cd "$work/run" && exec "$wine" "$tessaly") &
for _ in $(seq 100); do
    xwd -silent -name "$caption" -out /dev/null 2>/dev/null && break
    sleep 0.1
done
xwd -silent -name "$caption" -out /dev/null 2>/dev/null ||
    session_fail "no window captioned \"$caption\" within 10 s"
sleep 0.5 # the text control paints itself after the caption is set

mkdir -p "$root/docs"
timeout 30 import -window root -crop 205x384+0+0 +repage -strip "$root/docs/calendar.png"
echo "Wrote docs/calendar.png"
