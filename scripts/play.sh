#!/usr/bin/env bash
# Installs dependencies, builds the release binary and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target swishfall
exec build/release/swishfall "$@"
