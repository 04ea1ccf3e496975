#!/usr/bin/env bash
# `build.sh run` with a project file named relative to where it was typed: the program gets the
# file's full path, although the script builds from its own folder; the clock program takes no
# file. The tools it calls are stubs.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/build/release/src/programs" "$work/bin" "$work/typed/sub"
cp "$script" "$work/repo/build.sh"
for program in Tramelo275 HoraLine275; do
  printf '#!/bin/sh\necho "$@"\n' > "$work/repo/build/release/src/programs/$program"
done
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/"* "$work/repo/build/release/src/programs/"*
cd "$work/typed"
run() { PATH="$work/bin:$PATH" bash ../repo/build.sh run "$@"; }
fail=0
expect() {  # expect <wanted> <got>
  if [ "$1" != "$2" ]; then
    echo "wanted '$1', got '$2'"
    fail=1
  fi
}
expect "$work/typed/Villa.vuv" "$(run Villa.vuv)"
expect "$work/typed/sub/Villa.vuv" "$(run sub/Villa.vuv)"
expect "" "$(run clock)"
# The clock program has no command line: a file named for it is refused, not dropped unseen.
if run clock Villa.vuv >/dev/null 2>&1; then
  echo "wanted 'run clock Villa.vuv' refused"
  fail=1
fi
expect "/abs/Villa.vuv" "$(run /abs/Villa.vuv)"
expect "" "$(run)"
exit $fail
