#!/usr/bin/env bash
# The two commands of the README:
#   ./build.sh run [clock] [project.vuv]   build and start Tramelo275 (or HoraLine275)
#   ./build.sh test                        build with AddressSanitizer and UBSan, run every test
set -euo pipefail
started_in=$PWD  # a file named on the command line is relative to this, not to the script's folder
cd "$(dirname "$0")"

need_packages() {
  local missing=()
  for p in cmake ninja-build g++ qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

configure() {  # configure <dir> <extra cmake args...>
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

case "${1:-run}" in
  test)
    need_packages
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DTRAMELO_SANITIZE=ON
    cmake --build build/test
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build/test --output-on-failure -j "$(nproc)"
    ;;
  run)
    shift || true
    need_packages
    configure build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMELO_TESTS=OFF
    program=Tramelo275
    if [ "${1:-}" = clock ]; then
      program=HoraLine275
      shift
      cmake --build build/release --target HoraLine275
    else
      cmake --build build/release --target Tramelo275
    fi
    if [ $# -gt 0 ] && [ -n "$1" ] && [[ "$1" != /* ]]; then
      set -- "$started_in/$1" "${@:2}"
    fi
    exec "build/release/src/programs/$program" "$@"
    ;;
  *)
    echo "usage: $0 run [clock] [file] | $0 test" >&2
    exit 2
    ;;
esac
