#!/usr/bin/env bash
# Installs what is missing, builds the Release tree and starts the program.
# Extra arguments go to the program (for example: ./run.sh --data ~/tombaro).
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/build.sh
exec build/app/Tombaro_6r49 "$@"
