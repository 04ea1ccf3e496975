#!/usr/bin/env bash
# The two commands of the README:
#   ./build.sh run [project.vuv]         build and start Tramelo275, with the project file named
#   ./build.sh run clock                 build and start HoraLine275, which takes no file
#   ./build.sh test                      build with AddressSanitizer and UBSan, run every test
# and for the developers:
#   ./build.sh fuzz [target] [seconds]   run the fuzz targets (clang, libFuzzer), each for a time
#   ./build.sh bench [rounds]            the tree-of-outputs, start-up, wait, link, print, save and long-use benchmarks (release build)
set -euo pipefail
started_in=$PWD  # a file named on the command line is relative to this, not to the script's folder
cd "$(dirname "$0")"

# What building and running the programs needs; each command names what it needs beyond that.
need_packages() {  # need_packages [package...] [--if-available package...]
  local missing=() optional=() p list=missing
  for p in cmake ninja-build g++ qt6-base-dev libfontconfig-dev libcups2-dev libattr1-dev libacl1-dev \
    qt6-translations-l10n "$@"; do
    if [ "$p" = --if-available ]; then
      list=optional
    elif ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      if [ $list = missing ]; then missing+=("$p"); else optional+=("$p"); fi
    fi
  done
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  if ((${#missing[@]})); then $sudo apt-get update -q; fi
  # A package the distribution does not have is left out: the tests that need it say so.
  for p in "${optional[@]}"; do
    if apt-cache show "$p" >/dev/null 2>&1; then missing+=("$p"); else echo "Not in this distribution: $p"; fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

# on_display <command...>: on a display as a desktop has one (tests/bench/OnDisplay.sh).
on_display() {
  bash tests/bench/OnDisplay.sh "$@"
}

configure() {  # configure <dir> <extra cmake args...>
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

case "${1:-run}" in
  test)
    # The tests, the two benchmarks that the tests run once (Google Benchmark), the fonts of the
    # layout tests, the print server with its CUPS-PDF printer that the printing tests start on a
    # socket of their own, and pdftotext, with which they read the printed pages; the style check runs with the clang-format version .clang-format
    # is written for, and the tests of a nearly full disk make a btrfs of their own where they may mount one; the
    # display the benchmarks run on is checked on an Xvfb with openbox. A warning fails this build.
    need_packages libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-urw-base35 fonts-liberation2 \
      cups printer-driver-cups-pdf poppler-utils --if-available clang-format-14 btrfs-progs xvfb xauth openbox x11-utils
    configure build/test -DCMAKE_BUILD_TYPE=Debug -DTRAMELO_SANITIZE=ON -DTRAMELO_WARNINGS_AS_ERRORS=ON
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
      if [ $# -gt 0 ]; then
        echo "HoraLine275 takes no file: it opens the project it used last, or asks for one" >&2
        exit 2
      fi
      cmake --build build/release --target HoraLine275
    else
      cmake --build build/release --target Tramelo275
    fi
    if [ $# -gt 0 ] && [ -n "$1" ] && [[ "$1" != /* ]]; then
      set -- "$started_in/$1" "${@:2}"
    fi
    exec "build/release/src/programs/$program" "$@"
    ;;
  fuzz)
    # Every fuzz target, or the one named, for the given seconds each (60), FUZZ_JOBS of them at
    # a time (1). Each starts from its seeds and its corpus folder in tests/fuzz/corpus; what it
    # finds is kept in build/fuzz/findings/<target> (copy an input that failed into its corpus
    # folder once the fault is mended), the corpus it grows in build/fuzz/corpus/<target>.
    targets=(projectfile clockfile receivedtables settings livelink tablepackets)
    if [ -n "${2:-}" ] && [ "$2" != all ]; then
      [[ " ${targets[*]} " == *" $2 "* ]] || { echo "fuzz targets: ${targets[*]}" >&2; exit 2; }
      targets=("$2")
    fi
    seconds=${3:-60}
    need_packages libgtest-dev clang libclang-rt-14-dev
    configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DTRAMELO_FUZZ=ON
    cmake --build build/fuzz --target "${targets[@]/#/fuzz_}"
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    fuzz_one() {  # fuzz_one <target>: one session, then its line of the summary
      local t=$1 program=build/fuzz/tests/fuzz/fuzz_$1 corpus=build/fuzz/corpus/$1 found=build/fuzz/findings/$1
      local log=build/fuzz/$1.log runs=0 start=$SECONDS left n
      # After the corpus is loaded (libFuzzer's INITED line): the runs and the microseconds.
      local steadyRuns=0 steadyUs=0 inited
      mkdir -p "$corpus" "$found"
      touch "$found/.session"
      : >"$log"
      TRAMELO_FUZZ_SEEDS=$corpus "$program"
      # A finding ends a fuzzer; it is kept and the next one goes on for the time that is left.
      while left=$((seconds - (SECONDS - start))) && ((left > 0)); do
        rm -f "$log.inited"
        "$program" -max_total_time="$left" -timeout=60 -rss_limit_mb=4096 -artifact_prefix="$found/" "$corpus" \
          "tests/fuzz/corpus/$t" 2>&1 | while IFS= read -r line; do
          [[ "$line" == "#"*[[:space:]]INITED* ]] && echo "${line%%[[:space:]]*} ${EPOCHREALTIME/[.,]/}" >"$log.inited"
          printf '%s\n' "$line"
        done >"$log.part" || true
        local ended=${EPOCHREALTIME/[.,]/}
        n=$(grep -oE '^#[0-9]+' "$log.part" | tail -1 | tr -d '#' || true)
        cat "$log.part" >>"$log"
        # An input of the corpus itself fails before any run: nothing to go on with.
        if [ -z "$n" ]; then
          echo "$t: fails on its corpus before it runs (log $log)"
          break
        fi
        runs=$((runs + n))
        if [ -f "$log.inited" ]; then
          read -r inited at <"$log.inited"
          steadyRuns=$((steadyRuns + n - ${inited#\#}))
          steadyUs=$((steadyUs + ended - at))
        fi
      done
      rm -f "$log.part" "$log.inited"
      local findings
      findings=$(find "$found" -type f -newer "$found/.session" \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
        -o -name 'oom-*' \) | wc -l)
      local rate=""
      ((steadyUs > 0)) && rate=" ($((steadyRuns * 1000000 / steadyUs)) a second once its corpus is loaded)"
      echo "$t: $runs runs in $((SECONDS - start)) s$rate, $findings findings (log $log)"
    }
    parallel=${FUZZ_JOBS:-1}
    for t in "${targets[@]}"; do
      while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
      fuzz_one "$t" &
    done
    wait || true
    ;;
  bench)
    # Figures only, each beside its baseline measured in the same run, in rounds of the two in
    # turn; read them on a quiet machine. What a user sees (the tree, the print, the start) runs
    # on a display as a desktop has, Xvfb with a window manager (offscreen where the
    # distribution has no Xvfb).
    # The paired benchmarks take 21 rounds; the waits and the link, which take seconds a run, 7.
    rounds=${2:-21} runs=${2:-7}
    need_packages libgtest-dev --if-available xvfb xauth openbox x11-utils
    configure build/bench -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build/bench --target Tramelo275 HoraLine275 usage_tree_bench startup_bench bare_window \
      event_loop_bench link_bench print_bench save_bench long_use_bench
    build/bench/tests/bench/event_loop_bench "$runs"
    build/bench/tests/bench/save_bench "$rounds"
    QT_QPA_PLATFORM=offscreen build/bench/tests/bench/link_bench "$runs" 2>/dev/null
    on_display build/bench/tests/bench/usage_tree_bench "$rounds" 2>/dev/null
    on_display build/bench/tests/bench/print_bench "$rounds" 2>/dev/null
    on_display build/bench/tests/bench/startup_bench build/bench/src/programs/Tramelo275 \
      build/bench/src/programs/HoraLine275 build/bench/tests/bench/bare_window "$rounds"
    # The heap over 100 cycles of a day's use: a figure of memory, not of time.
    QT_QPA_PLATFORM=offscreen build/bench/tests/bench/long_use_bench 100 2>/dev/null
    ;;
  *)
    echo "usage: $0 run [project.vuv] | $0 run clock | $0 test | $0 fuzz [target] [seconds] | $0 bench [rounds]" >&2
    exit 2
    ;;
esac
