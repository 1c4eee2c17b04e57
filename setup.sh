# Sourced by run.sh and test.sh: installs what the build needs when it is
# missing, then configures and builds the configurations named.
# Usage: tessaly_build PRESET...
#        tessaly_setup_wine32 (test.sh: what the run of the shipped 32-bit program needs)
set -euo pipefail

tessaly_packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev clang-16 libclang-rt-16-dev
                  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
                  binutils-mingw-w64-x86-64 wine64 xvfb x11-apps imagemagick fonts-liberation
                  libfaketime) # libfaketime: a Wine run under a clock set to other days
# Debian's wine32 is built for i386; without its preloader Wine stops at "failed to map the shared
# user data". qemu-user-static runs it on a kernel that cannot start 32-bit programs itself.
tessaly_wine32_packages=(wine32:i386 wine32-preloader:i386 qemu-user-static)

tessaly_sudo=()
[[ $(id -u) == 0 ]] || tessaly_sudo=(sudo)

# Usage: tessaly_install_missing PACKAGE...
tessaly_install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing: ${missing[*]}"
    "${tessaly_sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${tessaly_sudo[@]}" apt-get install -y -q "${missing[@]}"
}

tessaly_build() {
    tessaly_install_missing "${tessaly_packages[@]}"
    local preset
    for preset in "$@"; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset"
    done
}

tessaly_setup_wine32() {
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        echo "Adding the i386 architecture (for wine32)"
        "${tessaly_sudo[@]}" dpkg --add-architecture i386
    fi
    tessaly_install_missing "${tessaly_wine32_packages[@]}"
    local wine=/usr/lib/wine/wine binfmt=/proc/sys/fs/binfmt_misc
    "$wine" --version >/dev/null 2>&1 && return 0
    if [[ $(id -u) != 0 ]]; then
        echo "FAIL - $wine cannot start: this kernel does not run 32-bit programs, and" \
             "registering qemu-i386-static as their handler needs root" >&2
        return 1
    fi
    if [[ ! -e $binfmt/qemu-i386 ]]; then
        echo "This kernel cannot start 32-bit x86 programs: registering /usr/bin/qemu-i386-static" \
             "as their handler (binfmt_misc) so that wine32 runs the shipped 32-bit program."
        [[ -e $binfmt/register ]] || mount -t binfmt_misc binfmt_misc "$binfmt"
        # Plain echo: the kernel decodes the \x escapes itself. F opens the emulator now, so that
        # it is found from inside any mount namespace later.
        echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
            >"$binfmt/register"
    fi
    local failure
    failure=$("$wine" --version 2>&1) && return 0
    echo "FAIL - $wine cannot start with qemu-i386 registered: $failure" >&2
    return 1
}
