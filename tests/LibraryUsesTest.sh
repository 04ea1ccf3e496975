#!/usr/bin/env bash
# The libraries check finds each fault it is there for, on a tree of two folders: a library
# that names one it does not reach, one that reaches a header of one it does not name (through
# a header of its own), a file that belongs to no library, and a map in the docs that is not the
# build's. A tree without faults passes.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/a" "$work/src/b" "$work/src/c"
printf '#pragma once\n' >"$work/src/a/A.h"
printf '#pragma once\n#include "a/A.h"\n' >"$work/src/b/B.h"
printf '#include "b/B.h"\n' >"$work/src/b/B.cpp"
printf '#pragma once\n' >"$work/src/c/C.h"
map() {  # map <uses of lib_b>
  printf 'lib_a|a|core||a/A.h\nlib_c|c|core||c/C.h\nlib_b|b|windows|%s|b/B.h b/B.cpp\n' "$1" >"$work/libraries.txt"
}
doc() {  # doc <uses of lib_b, as the table writes them>
  printf '# Map\n| library | folder | half | uses |\n| --- | --- | --- | --- |\n' >"$work/doc.md"
  printf '| `lib_a` | a | core | none |\n| `lib_c` | c | core | none |\n| `lib_b` | b | windows | %s |\n' "$1" \
    >>"$work/doc.md"
}
fail=0
expect() {  # expect <what> <wanted status> <wanted text>
  local out status=0
  out=$(bash "$check" "$work/src" "$work/libraries.txt" "$work/doc.md" 2>&1) || status=$?
  if [ "$status" != "$2" ] || [[ "$out" != *"$3"* ]]; then
    echo "$1: wanted status $2 and '$3', got $status: $out"
    fail=1
  fi
}
map "lib_a"
doc '`lib_a`'
expect "a sound tree" 0 ""
map "lib_a lib_c"
doc '`lib_a`, `lib_c`'
expect "a library named and not reached" 1 "lib_b names lib_c but reaches none of its headers"
map ""
doc "none"
expect "a header reached through one of its own" 1 "lib_b reaches headers of lib_a without naming it"
map "lib_a"
doc '`lib_a`, `lib_c`'
expect "a map in the docs that is not the build's" 1 'library table line 3: "lib_b|b|windows|lib_a lib_c"'
doc '`lib_a`'
printf '\n' >"$work/src/c/C.cpp"
expect "a file of no library" 1 "src/c/C.cpp belongs to no library"
exit $fail
