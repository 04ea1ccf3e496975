#!/usr/bin/env bash
# The folders of src/ stand in layers, lowest first: a file may include headers of its own folder
# and of the folders before it, never of one after it. A folder missing from the list fails too,
# so a new folder is given its place here (and in docs/ARCHITECTURE.md).
set -euo pipefail
src=${1:?usage: $0 <src folder>}
LAYERS="platform model projectfile centraltables ui link editors modules print lists clock app programs"

cd "$src"
{
  for dir in */; do echo "folder ${dir%/}"; done
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' --include='*.h' --include='*.cpp' . || true
} | awk -v layers="$LAYERS" '
  BEGIN { n = split(layers, l, " "); for (i = 1; i <= n; i++) rank[l[i]] = i; bad = 0 }
  $1 == "folder" {
    if (!($2 in rank)) { print "src/" $2 " has no place in the layer list"; bad = 1 }
    next
  }
  {
    split(substr($0, 3), path, "/"); dir = path[1]
    used = $0; sub(/^[^"]*"/, "", used); sub(/\/.*/, "", used)
    if ((dir in rank) && (used in rank) && rank[used] > rank[dir]) {
      print "src/" substr($0, 3) ": src/" dir " includes src/" used ", a layer above it"; bad = 1
    }
  }
  END { exit bad }'
