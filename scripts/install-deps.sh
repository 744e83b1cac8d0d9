#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the tools need, only
# when one is missing: a second run is silent. Sourced by run.sh and test.sh.
set -euo pipefail

# qt6-tools-dev has CMake's Qt6LinguistTools, qt6-l10n-tools its lupdate and lrelease
# (the translations); qt6-translations-l10n Qt's own texts in Italian (a text box's
# context menu).
# Debian's qt6-charts-dev needs libqt6opengl6-dev without saying so: its CMake files ask
# for Qt6OpenGL's.
quadrivio_packages=(
    g++ cmake ninja-build qt6-base-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libgtest-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libbenchmark-dev
    python3-dbf python3-dbfread xvfb xauth clang libclang-rt-14-dev clang-format
    imagemagick openbox
)

# Only for the Windows build of the platform layer's tests (scripts/wine-test.sh, run by
# .ci/run): a cross-compiler and Wine, kept out of the editor's own start.
quadrivio_windows_packages=(g++-mingw-w64-x86-64 wine64 wine)

# Installs the packages given, by default quadrivio_packages.
quadrivio_install_missing() {
    local wanted=("$@")
    [ $# -gt 0 ] || wanted=("${quadrivio_packages[@]}")
    local missing=()
    local p
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Configures a preset once; later builds reconfigure by themselves when needed.
quadrivio_build() {
    local preset=$1
    local top
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cd "$top"
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    # Ninja still says when there is nothing to do; a second run stays silent.
    cmake --build --preset "$preset" -- --quiet 2>&1 | sed '/^ninja: no work to do\.$/d'
}
