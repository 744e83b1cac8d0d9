#!/usr/bin/env bash
# CI: the Debian package builds; it holds the programs, the desktop entry (valid), the
# icons and the documents where a desktop looks for them; and the installed editor,
# started by a user who may not write its folder, keeps QUADRIVIO.INI in that user's
# configuration folder and opens its window. The package is unpacked into a folder of
# its own (dpkg -x), so the machine's own files are not touched.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"
quadrivio_install_missing desktop-file-utils x11-utils xvfb

deb=$(bash "$here/package.sh" | tail -n 1)
scratch=$(mktemp -d)
xvfb=
editor=
cleanup() {
    [ -n "$editor" ] && kill "$editor" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "package check: $*" >&2; exit 1; }

root="$scratch/root"
dpkg -x "$deb" "$root"
for file in usr/bin/quadrivio usr/bin/quadrivio-db usr/bin/quadrivio-roster \
    usr/share/applications/quadrivio.desktop \
    usr/share/icons/hicolor/scalable/apps/quadrivio.svg \
    usr/share/icons/hicolor/48x48/apps/quadrivio.png \
    usr/share/doc/quadrivio/README.md usr/share/doc/quadrivio/copyright; do
    [ -e "$root/$file" ] || fail "the package lacks /$file"
done
desktop-file-validate "$root/usr/share/applications/quadrivio.desktop"
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "no dependency on Qt Widgets"
dpkg-deb -f "$deb" Depends | grep -q libqt6charts6 || fail "no dependency on Qt Charts"

# A user who may not write the programs' folder: nobody when this runs as root,
# otherwise this user with the folder made read-only.
home="$scratch/home"
mkdir -p "$home"
run=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$scratch"
    chown nobody "$home"
    run=(runuser -u nobody --)
else
    chmod a-w "$root/usr/bin"
fi

display=$((200 + RANDOM % 300))
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp -ac >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

"${run[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$display" \
    XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=xcb \
    "$root/usr/bin/quadrivio" >"$scratch/editor.log" 2>&1 &
editor=$!
shown=
for _ in $(seq 100); do
    if DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -q 'QUADRIVIO versione'; then
        shown=yes
        break
    fi
    sleep 0.2
done
[ -n "$shown" ] || { cat "$scratch/editor.log" >&2; fail "the installed editor opened no window"; }
[ -f "$home/config/QUADRIVIO/QUADRIVIO.INI" ] ||
    fail "the installed editor wrote no QUADRIVIO.INI into the user's configuration folder"
[ -z "$(find "$root/usr/bin" -newer "$deb" -print -quit)" ] ||
    fail "the installed editor wrote into its own folder"
echo "package check: $(basename "$deb") installs, and the installed editor starts as a user"
