# Sourced by run.sh and test.sh: installs what the build needs when it is
# missing, then configures and builds the configurations named.
# Usage: tessaly_build PRESET...
set -euo pipefail

tessaly_packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev clang-16 libclang-rt-16-dev
                  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686
                  binutils-mingw-w64-x86-64 wine64 xvfb x11-apps imagemagick fonts-liberation)

tessaly_install_missing() {
    local missing=() package
    for package in "${tessaly_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ $(id -u) == 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

tessaly_build() {
    tessaly_install_missing
    local preset
    for preset in "$@"; do
        cmake --preset "$preset" >/dev/null
        cmake --build --preset "$preset"
    done
}
