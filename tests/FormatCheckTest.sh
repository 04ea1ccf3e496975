#!/usr/bin/env bash
# The style check takes the clang-format of the version .clang-format is written for, and is
# skipped (77), not failed, where only another version is installed. The formatters are stubs
# that find fault with every file, so only the version they report decides.
set -euo pipefail
check=$1
style=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/top/src" "$work/top/tests" "$work/top/resources" "$work/bin"
cp "$style" "$work/top/.clang-format"
echo 'int main() {}' >"$work/top/src/a.cpp"
for t in bash find sort sed grep head cut; do ln -s "$(command -v "$t")" "$work/bin/$t"; done
major=$(sed -n '1s/.*for clang-format \([0-9][0-9]*\).*/\1/p' "$style")
formatter() {  # formatter <name> <version>
  printf '#!/bin/sh\n[ "$1" = --version ] && echo "Debian clang-format version %s" && exit 0\nexit 1\n' "$2" \
    >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
fail=0
expect() {  # expect <what> <wanted status> <wanted text>
  local out status=0
  out=$(PATH="$work/bin" bash "$check" "$work/top" 2>&1) || status=$?
  if [ "$status" != "$2" ] || [[ "$out" != *"$3"* ]]; then
    echo "$1: wanted status $2 and '$3', got $status: $out"
    fail=1
  fi
}
expect "no clang-format" 77 "Skipped: the house style is written for clang-format $major"
formatter clang-format 22.1.0
expect "only clang-format 22" 77 "Found instead: clang-format 22.1.0"
formatter "clang-format-$major" 15.0.7
expect "a clang-format-$major that is another version" 77 "Skipped"
formatter "clang-format-$major" "$major.0.6"
expect "clang-format-$major beside clang-format 22" 1 "clang-format-$major -i <file> mends it"
rm "$work/bin/clang-format-$major"
formatter clang-format "$major.0.6"
expect "clang-format $major" 1 "  src/a.cpp"
exit $fail
