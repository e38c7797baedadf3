#!/usr/bin/env bash
# The layer rule, and a check of every include in a source tree against it.
#   bash tests/layers/CheckLayers.sh [ROOT]    (ROOT: the source tree, src by default)
# Prints one line for each include that points up a layer, naming the file, the line and the include, and
# exits 1; exits 0 when every include stays in its layer or points down.
set -euo pipefail
root=${1:-src}
root=${root%/}

# What each layer may include besides itself; anything else of the tree points up.
# - meta and toolkit are peers: neither includes the other.
# - core/match stands on both (it includes meta; its library links toolkit).
# - ui/screens includes ui/controls, never the other way round; ui/controls, like all of ui, may include
#   core/match, though it needs nothing of it yet.
# The build enforces the same order: each layer's library exports only its own folders (src/CMakeLists.txt).
declare -A may=(
  [platform]=""
  [devutilities]="platform"
  [meta]="devutilities platform"
  [toolkit]="devutilities platform"
  [core/match]="meta toolkit devutilities platform"
  [ui/controls]="core/match meta toolkit devutilities platform"
  [ui/screens]="ui/controls core/match meta toolkit devutilities platform"
  [core/flow]="ui/screens ui/controls core/match meta toolkit devutilities platform"
  [app]="core/flow ui/screens ui/controls core/match meta toolkit devutilities platform"
)

# Sets `layer` to the layer of a path relative to the root, or to nothing.
layer_of() {
  layer=
  local l
  for l in "${!may[@]}"; do
    if [[ $1 == "$l"/* ]]; then
      layer=$l
      return
    fi
  done
}

if [[ ! -d $root ]]; then
  echo "CheckLayers: no source tree at $root" >&2
  exit 2
fi

sources=(-name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.h.in')
faults=0
while IFS= read -r file; do
  layer_of "${file#"$root"/}"
  if [[ -z $layer ]]; then
    echo "$file: belongs to no layer; name its folder in the rule of tests/layers/CheckLayers.sh"
    faults=$((faults + 1))
  fi
done < <(find "$root" -type f \( "${sources[@]}" \) | LC_ALL=C sort)

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)([">])'
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  [[ $text =~ $include ]] || continue
  written=${BASH_REMATCH[2]}
  target=$written
  shown=${BASH_REMATCH[1]}$written${BASH_REMATCH[3]}
  # A quoted include is looked up beside the file first.
  if [[ ${BASH_REMATCH[1]} == '"' && -e ${file%/*}/$written ]]; then
    target=$(realpath -m --relative-to="$root" "${file%/*}/$written")
  fi
  layer_of "$target"
  to=$layer
  layer_of "${file#"$root"/}"
  from=$layer
  if [[ -z $to || -z $from || $to == "$from" || " ${may[$from]} " == *" $to "* ]]; then
    continue
  fi
  echo "$file:$line: #include $shown points up: $from must not include $to"
  faults=$((faults + 1))
done < <(find "$root" -type f \( "${sources[@]}" \) -exec grep -HnE "$include" {} + | LC_ALL=C sort -t: -k1,1 -k2,2n)

if ((faults > 0)); then
  echo "$faults fault(s) against the layer order (app -> core/flow -> ui/screens -> ui/controls -> core/match -> meta, toolkit -> devutilities -> platform)"
  exit 1
fi
echo "layers OK"
