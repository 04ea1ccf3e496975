#!/usr/bin/env bash
# Every C++ source keeps the house style of .clang-format: lists the files clang-format would
# change, with its first complaints, and fails if there is one. Generated files are left as written. Tables laid out by hand stand
# between "// clang-format off" and "// clang-format on".
# Each clang-format version lays some code out differently, so the check runs only with the major
# version the style is written for (named on the first line of .clang-format); without it the
# check is skipped (exit 77, which ctest shows as skipped), never failed.
set -euo pipefail
top=${1:?usage: $0 <source folder>}
cd "$top"
major=$(sed -n '1s/.*for clang-format \([0-9][0-9]*\).*/\1/p' .clang-format)
[ -n "$major" ] || { echo "The first line of .clang-format names no clang-format version"; exit 1; }
tool=""
seen=()
for candidate in "clang-format-$major" clang-format; do
  command -v "$candidate" >/dev/null || continue
  version=$("$candidate" --version 2>/dev/null | grep -oE 'version [0-9]+(\.[0-9]+)*' | head -n 1 | cut -d' ' -f2 || true)
  if [ "${version%%.*}" = "$major" ]; then
    tool=$candidate
    break
  fi
  seen+=("$candidate ${version:-of unknown version}")
done
if [ -z "$tool" ]; then
  echo "Skipped: the house style is written for clang-format $major, which is not installed" \
    "(package clang-format-$major; the test command installs it where the distribution has it)."
  ((${#seen[@]})) && printf 'Found instead: %s\n' "${seen[@]}"
  exit 77
fi
mapfile -t sources < <(find src tests resources -name '*.cpp' -o -name '*.h' | sort)
files=()
for f in "${sources[@]}"; do
  # A file written by a program (a generator's expected output) is compared byte for byte.
  first=""
  IFS= read -r first <"$f" || true
  [[ $first == "// Generated"* ]] || files+=("$f")
done
# One run over every file; only when it finds fault is each file looked at to name them.
((${#files[@]})) || exit 0
"$tool" --dry-run --Werror "${files[@]}" >/dev/null 2>&1 && exit 0
bad=()
for f in "${files[@]}"; do
  "$tool" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
((${#bad[@]})) || bad=("${files[@]}")
echo "Not in the house style ($tool -i <file> mends it):"
printf '  %s\n' "${bad[@]}"
"$tool" --dry-run "${bad[0]}" 2>&1 | head -n 12
exit 1
