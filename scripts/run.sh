#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"

quadrivio_install_missing
quadrivio_build default

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: start the editor with  xvfb-run -a scripts/run.sh" >&2
    exit 1
fi

bin="$here/../build/default/bin"
# First start: a demo league beside the editor, so that there is something to see.
if [ ! -f "$bin/QUADRIVIO.INI" ]; then
    demo=$(cd "$bin/.." && pwd)/demo
    "$bin/quadrivio-demo" "$demo"
    printf '[QUADRIVIO]\r\nDirNuovo=%s\r\nDirVecchio=%s\r\nDirOffPlayBook=%s\r\n' \
        "$demo/nuovo" "$demo/vecchio" "$demo" > "$bin/QUADRIVIO.INI"
fi

exec "$bin/quadrivio"
