# Sourced by run.sh and screenshot.sh: checks that Wine and Xvfb are here, starts a private Xvfb
# display, sets up the Wine environment with a prefix of its own under build/ (made on first use)
# and stops both on exit. Needs `root` (the repository) set; defines `wine` and `work`.

session_fail() {
    echo "$(basename "$0"): FAIL - $*" >&2
    exit 1
}

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
[[ -x $wine && -x $wineserver ]] || session_fail "$wine or $wineserver is missing (install wine64)"
command -v Xvfb >/dev/null || session_fail "Xvfb is missing (install xvfb)"

export WINEPREFIX=$root/build/wine-prefix
export WINELOADER=$wine
export WINEDEBUG=-all
# No offer to install Mono or Gecko while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

# A run that was killed may have left the prefix's Wine processes tied to its old display.
"$wineserver" -k 2>/dev/null || true

work=$(mktemp -d)
session_xvfb=""
session_end() {
    # Only what this session started: the prefix's own Wine processes and the Xvfb.
    "$wineserver" -k 2>/dev/null || true
    if [[ -n $session_xvfb ]]; then
        kill "$session_xvfb" 2>/dev/null || true
        wait "$session_xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap session_end EXIT

# Xvfb picks a free display number itself and writes it to descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
session_xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    kill -0 "$session_xvfb" 2>/dev/null || session_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
[[ -s $work/display ]] || session_fail "Xvfb gave no display number within 10 s"
export DISPLAY=":$(head -n1 "$work/display")"

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "Making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$wine" wineboot --init >"$work/wineboot.log" 2>&1 ||
        session_fail "wineboot failed: $(cat "$work/wineboot.log")"
    # There is no window manager: Wine draws the caption and borders itself, as Windows does.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 ||
        session_fail "cannot set up the Wine prefix's window frames"
    # wine64 started directly does not find Wine's own fonts (Marlett draws the caption buttons).
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    "$wineserver" -w
fi

# Wine sees the Linux file system as drive Z:.
windows_path() {
    local p=${1//\//\\}
    echo "Z:$p"
}

# The executable NAME wherever its CMake directory put it under the build directory BUILD.
find_exe() {
    local found
    found=$(find "$1" -name "$2" -type f -print -quit 2>/dev/null)
    [[ -n $found ]] || session_fail "$2 is missing under $1 (build the win64 preset first)"
    echo "$found"
}
