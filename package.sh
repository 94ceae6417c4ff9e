#!/usr/bin/env bash
# Installs what is missing, builds the installed programs of the Release tree and makes the Debian
# packages in build/packages: tombaro_<version>-1_<arch>.deb (the program) and
# tombaro-catalogue_<version>-1_<arch>.deb (the catalogue server and its systemd service).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
BUILD_TARGETS="Tombaro_6r49 tombaro-cli tombaro-catalogue install_files" scripts/build.sh
cd build
cpack
ls -l packages/*.deb
