#!/usr/bin/env bash
# Installs dependencies, then builds and runs the whole suite in the release and the sanitizer builds, and
# replays the fuzzers' seed corpora in the fuzz build (clang).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Clones in other folders share the compiler cache: paths are hashed relative to the checkout.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=$(nproc)
for preset in release sanitize fuzz; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  # The lint of the changed files (format and clang-tidy) does not depend on the build: once is enough.
  lint=()
  if [[ $preset != release ]]; then lint=(-LE lint); fi
  ctest --preset "$preset" -j "$jobs" "${lint[@]}"
done
