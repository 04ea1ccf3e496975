#!/usr/bin/env bash
# `build.sh run` with a project file named relative to where it was typed: the program gets the
# file's full path, although the script builds from its own folder; the clock program takes no
# file. `build.sh test` installs clang-format-14 where the distribution has it and goes on without
# it where it has not; each command installs what it needs and no more. The tools it calls are stubs.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/repo/build/release/src/programs" "$work/bin" "$work/typed/sub"
cp "$script" "$work/repo/build.sh"
mkdir -p "$work/repo/tests/bench"
cp "$(dirname "$script")/tests/bench/OnDisplay.sh" "$work/repo/tests/bench/"
for program in Tramelo275 HoraLine275; do
  printf '#!/bin/sh\necho "$@"\n' > "$work/repo/build/release/src/programs/$program"
done
mkdir -p "$work/repo/build/bench/tests/bench"
for program in event_loop_bench link_bench usage_tree_bench print_bench save_bench startup_bench long_use_bench; do
  printf '#!/bin/sh\nexit 0\n' > "$work/repo/build/bench/tests/bench/$program"
done
# xvfb-run runs its command after its options; the window manager runs its startup command at once.
printf '#!/bin/sh\nwhile [ "${1#-}" != "$1" ]; do [ "$1" = -s ] && shift; shift; done\nexec "$@"\n' > "$work/bin/xvfb-run"
printf '#!/bin/sh\nwhile [ $# -gt 0 ]; do [ "$1" = --startup ] && eval "$2"; shift; done\n' > "$work/bin/openbox"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/cmake"
printf '#!/bin/sh\nexit 0\n' > "$work/bin/ctest"
# Installed is what $work/absent does not name; apt has what $work/available names.
touch "$work/absent" "$work/available"
printf '#!/bin/sh\ngrep -qx "$3" %s || echo "install ok installed"\n' "$work/absent" > "$work/bin/dpkg-query"
printf '#!/bin/sh\ngrep -qx "$2" %s\n' "$work/available" > "$work/bin/apt-cache"
printf '#!/bin/sh\necho "apt-get $*" >>%s\n[ "$1" != install ] && exit 0\nshift 3\nfor p; do grep -qx "$p" %s || exit 100; done\n' \
  "$work/apt.log" "$work/available" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
chmod +x "$work/bin/"* "$work/repo/build/release/src/programs/"* "$work/repo/build/bench/tests/bench/"*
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

apt_calls() {  # apt_calls <command> <absent packages> <packages apt has>: its apt-get calls
  printf '%s\n' $2 >"$work/absent"
  printf '%s\n' $3 >"$work/available"
  : >"$work/apt.log"
  PATH="$work/bin:$PATH" bash ../repo/build.sh "$1" >/dev/null 2>&1 || echo "build.sh $1 failed"
  cat "$work/apt.log"
}
tests() { apt_calls test "$@"; }
expect "apt-get update -q
apt-get install -y -q fonts-urw-base35 clang-format-14" "$(tests "fonts-urw-base35 clang-format-14" \
  "fonts-urw-base35 clang-format-14")"
expect "apt-get install -y -q clang-format-14" "$(tests clang-format-14 clang-format-14)"
expect "apt-get update -q
apt-get install -y -q fonts-urw-base35" "$(tests "fonts-urw-base35 clang-format-14" fonts-urw-base35)"
expect "" "$(tests clang-format-14 "")"
# Each command installs what it needs: the programs need none of the test and benchmark libraries.
only_tests="libgtest-dev libbenchmark-dev cups printer-driver-cups-pdf"
expect "" "$(apt_calls run "$only_tests" "$only_tests")"
expect "apt-get update -q
apt-get install -y -q $only_tests" "$(tests "$only_tests" "$only_tests")"
expect "apt-get update -q
apt-get install -y -q libgtest-dev" "$(apt_calls bench "$only_tests" "$only_tests")"
exit $fail
