#!/usr/bin/env bash
# Cross-builds the platform layer's test program for Windows with MinGW and runs it
# under Wine, in a Wine prefix of its own that is removed afterwards. Called by .ci/run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"
quadrivio_install_missing "${quadrivio_windows_packages[@]}"

top=$(cd "$here/.." && pwd)
out="$top/build/wine"
mkdir -p "$out"
# The same warnings as the native build, as errors; static, so that Wine needs no
# MinGW runtime DLL.
flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I"$top/src")
x86_64-w64-mingw32-g++ "${flags[@]}" -Wconversion -Wsign-conversion \
    -c "$top/src/platform/Platform.cpp" -o "$out/Platform.o"
# The test hooks too, so that their Windows side is built.
x86_64-w64-mingw32-g++ "${flags[@]}" -Wconversion -Wsign-conversion \
    -c "$top/src/platform/testhooks/TestHooks.cpp" -o "$out/TestHooks.o"
x86_64-w64-mingw32-g++ "${flags[@]}" -c "$top/tests/platform/PlatformTest.cpp" \
    -o "$out/PlatformTest.o"
x86_64-w64-mingw32-g++ -static "$out/PlatformTest.o" "$out/Platform.o" "$out/TestHooks.o" -lshell32 \
    -o "$out/platform_tests.exe"
# The journal's checksum, whose fast path the processor chooses at run time.
x86_64-w64-mingw32-g++ "${flags[@]}" -Wconversion -Wsign-conversion \
    -c "$top/src/core/rosterdb/table/Crc32.cpp" -o "$out/Crc32.o"
x86_64-w64-mingw32-g++ "${flags[@]}" -c "$top/tests/platform/Crc32Check.cpp" -o "$out/Crc32Check.o"
x86_64-w64-mingw32-g++ -static "$out/Crc32Check.o" "$out/Crc32.o" -o "$out/crc32_check.exe"

WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
echo "Running the platform tests under Wine"
wine "$out/platform_tests.exe"
wine "$out/crc32_check.exe"
