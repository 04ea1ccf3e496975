#!/usr/bin/env bash
# A test program made by hand, with the test main but linked without tramelo_link_tested, would
# be read by no check of the libraries (test-programs.txt names only those made so): the configure
# refuses it. The tree is configured afresh with such a program added at the end of its folders.
#   HandMadeTestProgram.sh <source folder>
set -euo pipefail
source=$(realpath "${1:?usage: $0 <source folder>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/hand-made.cmake" <<'PLANT'
add_executable(hand_made_tests ${CMAKE_SOURCE_DIR}/tests/model/CleanUpTest.cpp)
target_link_libraries(hand_made_tests PRIVATE tramelo_model tramelo_centraltables tramelo_testsupport tramelo_testmain)
tramelo_discover_tests(hand_made_tests "")
PLANT
# Added once every folder is read, before the configure's own last calls.
cat >"$work/plant.cmake" <<PLANT
cmake_language(DEFER DIRECTORY \${CMAKE_SOURCE_DIR} CALL include "$work/hand-made.cmake")
PLANT
if cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_PROJECT_INCLUDE="$work/plant.cmake" >"$work/log" 2>&1; then
  echo "a test program made by hand was configured:"
  tail -5 "$work/log"
  exit 1
fi
wanted="hand_made_tests has the test main and is not made by tramelo_link_tested"
if ! tr -s ' \n' ' ' <"$work/log" | grep -qF "$wanted"; then
  echo "the configure failed, but not saying '$wanted':"
  cat "$work/log"
  exit 1
fi
echo "refused: $wanted"
