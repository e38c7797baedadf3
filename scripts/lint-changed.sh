#!/usr/bin/env bash
# The format check (.clang-format) and clang-tidy (.clang-tidy) on the C++ files a change touches: those
# changed against the merge base with main (committed or not, and new files), or, when that is nothing (a
# clean clone of main, as in CI), those of the last commit. The test suite runs it (ctest -L lint).
#
#   scripts/lint-changed.sh [--tidy-build DIR] [--jobs N] [--all | FILE...]
#
# clang-tidy reads clang's compile commands: DIR (default build/tidy) is configured with clang++ for them,
# and never built. --all checks every file (minutes of clang-tidy). A file that clang cannot compile yet is
# reported and skipped, not failed: the clang build is where that is fixed. Exits 1 when a file is not
# formatted or clang-tidy reports a finding.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
tidy_build="$root/build/tidy"
jobs=$(nproc)
mode=changed
files=()

# One file's clang-tidy run, for the parallel loop below: writes the findings to OUT and a verdict line
# ("ok", "findings", "no-compile <first error>") to OUT.verdict.
if [[ ${1:-} == --tidy-one ]]; then
  build=$2 file=$3 out=$4
  code=0
  clang-tidy -p "$build" --quiet "$file" >"$out.raw" 2>&1 || code=$?
  sed 's/\x1b\[[0-9;]*m//g' "$out.raw" >"$out"
  diagnostics=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error): .*\[[a-z0-9.,-]+\]$' "$out" || true)
  if grep -q '\[clang-diagnostic-error\]$' <<<"$diagnostics"; then
    echo "no-compile $(grep -m1 '\[clang-diagnostic-error\]$' <<<"$diagnostics")" >"$out.verdict"
  elif [[ -n $diagnostics ]]; then
    echo "findings" >"$out.verdict"
  elif ((code != 0)); then
    # No finding, yet clang-tidy failed: it did not run, which must not pass for a clean file.
    echo "findings" >"$out.verdict"
  else
    echo "ok" >"$out.verdict"
  fi
  exit 0
fi

while (($#)); do
  case $1 in
    --tidy-build) tidy_build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --all) mode=all; shift ;;
    -h | --help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) files+=("$1"); shift ;;
  esac
done

cd "$root"
for tool in clang-format clang-tidy clang++; do
  if ! command -v "$tool" >/dev/null; then
    echo "lint: $tool is not installed (bash scripts/install-deps.sh installs it)"
    exit 1
  fi
done
# The layer check's fixture tree breaks the rules on purpose and is never compiled.
cpp_only() { grep -E '^(src|tests|bench|tools)/.*\.(cpp|h)$' | grep -v '^tests/layers/fixtures/' || true; }

what="given on the command line"
if ((${#files[@]} == 0)); then
  if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "lint: not a git checkout, so there is no change to check"
    exit 0
  fi
  changed_since() {
    { git diff --name-only --diff-filter=d "$1"; git ls-files --others --exclude-standard; } | sort -u
  }
  list=""
  if [[ $mode == all ]]; then
    list=$(git ls-files --cached --others --exclude-standard)
    what="in the tree"
  else
    for ref in main origin/main; do
      if git rev-parse -q --verify "$ref^{commit}" >/dev/null; then
        base=$(git merge-base HEAD "$ref")
        list=$(changed_since "$base")
        what="changed since $(git rev-parse --short "$base"), the merge base with $ref"
        break
      fi
    done
    if [[ -z $(cpp_only <<<"$list") ]]; then
      if git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
        list=$(changed_since HEAD~1)
        what="of the last commit ($(git log -1 --format=%h))"
      else
        # A shallow clone without the parent: the format of everything is cheap to check, clang-tidy is not.
        list=$(git ls-files)
        what="in the tree (the last commit's parent is not in this clone; clang-tidy skipped)"
        skip_tidy=1
      fi
    fi
  fi
  mapfile -t files < <(cpp_only <<<"$list")
fi
existing=()
for file in "${files[@]}"; do
  [[ -f $file ]] && existing+=("$file")
done
files=("${existing[@]+"${existing[@]}"}")
if ((${#files[@]} == 0)); then
  echo "lint: no C++ files $what"
  exit 0
fi
echo "lint: ${#files[@]} C++ file(s) $what"

status=0
unformatted=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done
if ((${#unformatted[@]})); then
  status=1
  echo "lint: not formatted as .clang-format says (run clang-format -i on them):"
  printf '  %s\n' "${unformatted[@]}"
fi

if [[ -n ${skip_tidy:-} ]]; then
  exit $status
fi

mkdir -p "$tidy_build"
if ! cmake -S "$root" -B "$tidy_build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$tidy_build/configure.log" 2>&1; then
  echo "lint: configuring the clang build for clang-tidy failed:"
  tail -n 20 "$tidy_build/configure.log"
  exit 1
fi

logs="$tidy_build/lint-logs"
rm -rf "$logs"
mkdir -p "$logs"
for file in "${files[@]}"; do
  printf '%s\0%s\0' "$file" "$logs/${file//\//_}"
done | xargs -0 -n 2 -P "$jobs" bash "$0" --tidy-one "$tidy_build"

skipped=0
for file in "${files[@]}"; do
  log="$logs/${file//\//_}"
  verdict=$(cat "$log.verdict")
  case $verdict in
    ok) ;;
    findings)
      status=1
      echo "lint: clang-tidy on $file:"
      grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" | sed 's/^/  /'
      ;;
    no-compile*)
      skipped=$((skipped + 1))
      echo "lint: skipped $file: clang cannot compile it yet (${verdict#no-compile })"
      ;;
  esac
done
if ((status == 0)); then
  echo "lint: clean ($(( ${#files[@]} - skipped )) checked by clang-tidy, $skipped skipped)"
fi
exit $status
