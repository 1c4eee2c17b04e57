# Sourced by run.sh and screenshot.sh: checks that Wine and Xvfb are here, starts a private Xvfb
# display, sets up the Wine environment with a prefix of its own under build/wine-BUILD/ (made on
# first use) and stops both on exit. Needs `root` (the repository), `build` (win64: the 64-bit twin
# under wine64; win32: the shipped 32-bit program under wine32, in a 32-bit prefix) and
# `build_directory` (where its programs are) set; defines `wine`, `state` (the build's folder of
# prefix, scratch files and logs) and `work`.

session_fail() {
    echo "$(basename "$0") $build: FAIL - $*" >&2
    exit 1
}

case $build in
win64) wine=/usr/lib/wine/wine64 needs="wine64" ;;
win32) wine=/usr/lib/wine/wine
       needs="wine32:i386 and wine32-preloader:i386, and on a kernel that cannot start 32-bit"
       needs+=" programs qemu-i386-static registered with binfmt_misc, as ./test.sh does as root" ;;
*) session_fail "no Wine for the build \"$build\" (win64 or win32)" ;;
esac
wineserver=/usr/lib/wine/wineserver
[[ -x $wine && -x $wineserver ]] || session_fail "$wine or $wineserver is missing; it needs $needs"
wine_version=$("$wine" --version 2>&1) ||
    session_fail "$wine cannot start ($wine_version); it needs $needs"
command -v Xvfb >/dev/null || session_fail "Xvfb is missing (install xvfb)"

state=$root/build/wine-$build
export WINEPREFIX=$state/prefix
export WINELOADER=$wine
export WINEARCH=$build
export WINEDEBUG=-all
# No offer to install Mono or Gecko while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$state"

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

# The prefix counts as made only once every step below has passed; a set-up cut short starts over.
if [[ ! -f $state/prefix-made ]]; then
    echo "Making the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    timeout 600 "$wine" wineboot --init >"$state/wineboot.log" 2>&1 ||
        session_fail "wineboot failed: $(cat "$state/wineboot.log")"
    # With wine32 installed a 64-bit prefix is also set up for 32-bit programs, and a part of that
    # may crash and leave a crash box waiting; end the prefix's processes before going on.
    "$wineserver" -k 2>/dev/null || true
    # A crash of Wine's own helpers (common under emulation) must never wait on the display.
    "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 || session_fail "cannot turn off the prefix's crash dialog"
    # There is no window manager: Wine draws the caption and borders itself, as Windows does.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 ||
        session_fail "cannot set up the Wine prefix's window frames"
    # Wine started directly does not find its own fonts (Marlett draws the caption buttons).
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Under emulation a helper of Wine's may hang instead of ending: end them all, which also
    # writes the registry out, and make sure the settings above were kept.
    "$wineserver" -k 2>/dev/null || true
    timeout 60 "$wineserver" -w || true
    grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" ||
        session_fail "the prefix's settings were not saved"
    # Wine would otherwise update the prefix in the middle of a check now and then (under a clock
    # set to another day, at every start).
    echo disable >"$WINEPREFIX/.update-timestamp"
    touch "$state/prefix-made"
fi

# Wine sees the Linux file system as drive Z:.
windows_path() {
    local p=${1//\//\\}
    echo "Z:$p"
}

# The executable NAME wherever its CMake directory put it under the build directory.
find_exe() {
    local found
    found=$(find "$build_directory" -name "$1" -type f -print -quit 2>/dev/null)
    [[ -n $found ]] ||
        session_fail "$1 is missing under $build_directory (build the $build preset first)"
    echo "$found"
}
