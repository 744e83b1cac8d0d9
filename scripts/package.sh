#!/usr/bin/env bash
# Builds the Debian package of the editor (build/package/quadrivio_<version>_<arch>.deb)
# with CMake's own packaging, from a Release build of its own. Install it with
#   sudo apt install ./build/package/quadrivio_*.deb
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/install-deps.sh"

# dpkg-shlibdeps (dpkg-dev) finds the package's dependencies from the libraries linked.
quadrivio_install_missing
quadrivio_install_missing dpkg-dev
quadrivio_build package
cd "$here/../build/package"
cpack -G DEB >/dev/null
ls "$PWD"/quadrivio_*.deb
