#!/usr/bin/env bash
# Builds the fuzz preset and runs each libFuzzer harness for RUNS inputs (10^6 unless given), one after the
# other, starting from its seed corpus: bash scripts/fuzz.sh [RUNS [NAME...]]. Inputs that find new
# coverage are kept in build/fuzz/corpus/NAME, crashes in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
shift || true
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

names=("$@")
if ((${#names[@]} == 0)); then
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    names+=("${name#fuzz_}")
  done
fi
export SWISHFALL_ASSETS="$PWD/assets"
mkdir -p build/fuzz/findings
for name in "${names[@]}"; do
  binary=build/fuzz/tests/fuzz/fuzz_$name
  if [[ ! -x $binary ]]; then
    echo "fuzz_$name is not built (is it registered in tests/fuzz/CMakeLists.txt?)" >&2
    exit 1
  fi
  options=(-runs="$runs" -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$name-")
  if [[ -f tests/fuzz/$name.dict ]]; then
    options+=(-dict="tests/fuzz/$name.dict")
  fi
  mkdir -p "build/fuzz/corpus/$name"
  echo "=== fuzz_$name: $runs inputs ==="
  "$binary" "${options[@]}" "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name"
done
