#!/usr/bin/env bash
# Every C++ source keeps the house style of .clang-format: lists the files clang-format would
# change, with its first complaints, and fails if there is one. Generated files are left as written. Tables laid out by hand stand
# between "// clang-format off" and "// clang-format on".
set -euo pipefail
top=${1:?usage: $0 <source folder>}
cd "$top"
command -v clang-format >/dev/null || { echo "clang-format is not installed (the test command installs it)"; exit 1; }
mapfile -t files < <(find src tests resources -name '*.cpp' -o -name '*.h' | sort)
bad=()
for f in "${files[@]}"; do
  # A file written by a program (a generator's expected output) is compared byte for byte.
  head -n 1 "$f" | grep -q '^// Generated' && continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "Not in the house style (clang-format -i <file> mends it):"
  printf '  %s\n' "${bad[@]}"
  clang-format --dry-run "${bad[0]}" 2>&1 | head -n 12
  exit 1
fi
