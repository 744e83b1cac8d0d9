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

exec "$here/../build/default/bin/quadrivio"
