#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"

quadrivio_install_missing
quadrivio_build default
cd "$here/.."
ctest --preset default "$@"
