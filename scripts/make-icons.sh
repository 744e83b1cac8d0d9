#!/usr/bin/env bash
# Draws the PNG icons of the hicolor theme from packaging/icons/quadrivio.svg. Run it
# after changing the SVG; the PNGs are kept in the tree, so that building the package
# needs no drawing program.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"
quadrivio_install_missing librsvg2-bin
icons="$here/../packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "$icons/$size"
    rsvg-convert -w "$size" -h "$size" "$icons/quadrivio.svg" -o "$icons/$size/quadrivio.png"
done
