#!/usr/bin/env bash
# The libraries check finds each fault it is there for, on a tree of three folders, a program and
# two test programs that CMake configures with the libraries' own functions
# (cmake/TrameloLibrary.cmake) and Ninja builds: a library that names one it does not reach, one
# that reaches a header of one it does not name (through a header of its own), a header included
# by a relative name or from a library not named, a name that is no header, a file that belongs
# to no library (in the programs' folder too), Qt on a Qt-free library by link, include folder or
# header, a library of ours linked without being named, and a map in the docs that is not the
# build's; and what only the compiler sees: an include split by a comment or a line break or
# named by a macro, a source named .cc, a function of another library or of Qt declared by hand
# (a template the other makes, a Qt library the build does not look for), Qt's headers through a
# compile option, a copy of a header the build makes (in a library's own include folder too), the
# precompiled headers of another library, a header reached by its place in a unity build, a
# library made of a source of another (named, copied by the configure or the build, included) or
# from outside src/, or of an object library's objects; a build that is not current (configured
# and not built, changed and not configured, a program not linked); a test program given a
# library that the one it tests does not name, or a helper of the tests that brings one, given or
# linked by hand, or linked with one by another route (an alias, a generator expression, its
# archive, a helper's own link, a link put off to the end of the configure); and a test program
# that compiles a library's source, reaches a header of one through src/, links an object library
# of a library's source, or, testing Qt-free libraries, is linked with Qt by an interface's link
# options. A sound tree passes, as built, with precompiled headers, a unity build and a source a
# step of the build makes, after a fault is taken out again, and configured through a link to
# its folder; one built in a folder whose path has a blank is skipped, and said so.
#
# Each case is a test of its own, on a tree of its own, so that ctest runs them side by side:
#   LibraryUsesTest.sh <LibraryUses.sh> <TrameloLibrary.cmake> <case> [<compiler cache folder>]
#   LibraryUsesTest.sh --list      the cases, one a line
# With a compiler cache folder (and ccache), the trees' compiles are cached there.
set -euo pipefail

# Another library's source by another route: copied by the configure or by a step of the build,
# from outside src/, or included by a source the configure wrote, of a library named or not; copied
# by a step that does not say what it reads (its own code, a script of its own).
# Each route: <folder>|<lines of its CMakeLists.txt>|<what the check says>, @ standing for the build
# and % for the tree.
source_routes=(
  'a|configure_file(${CMAKE_SOURCE_DIR}/src/c/Pure.cpp Pure.cpp COPYONLY)
target_sources(lib_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp)|lib_a compiles @/src/a/Pure.cpp, which the configure wrote and no step of the build makes'
  'a|add_custom_command(OUTPUT Pure.cpp DEPENDS ${CMAKE_SOURCE_DIR}/src/c/Pure.cpp
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/c/Pure.cpp Pure.cpp)
target_sources(lib_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp)|lib_a compiles @/src/a/Pure.cpp, which the build makes of a source of lib_c'
  'a|target_sources(lib_a PRIVATE ${CMAKE_SOURCE_DIR}/tests/Helper.cpp)|lib_a compiles %/tests/Helper.cpp, outside src/ and the build'
  'b|file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp "#include \"${CMAKE_SOURCE_DIR}/src/a/A.cpp\"\n")
target_sources(lib_b PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp)|@/src/b/Pure.cpp reaches src/a/A.cpp, a source of lib_a'
  'a|add_custom_command(OUTPUT Pure.cpp COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/src/c/Pure.cpp Pure.cpp)
target_sources(lib_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp)|both define Pure()'
  'a|file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copy.cmake "file(READ ${CMAKE_SOURCE_DIR}/src/c/Pure.cpp t)\nfile(WRITE Pure.cpp \"\${t}\")\n")
add_custom_command(OUTPUT Pure.cpp DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/copy.cmake COMMAND ${CMAKE_COMMAND} -P copy.cmake)
target_sources(lib_a PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/Pure.cpp)|both define Pure()'
)
# A library that comes to a test program by another route: linked later or put off to the end of
# the configure (put off again and again), named in a generator expression, by an alias, by its
# archive or -l (bare, in a generator expression or in a link option), through the property, by
# an imported library of its archive, by an interface library's direct links, or linked for itself
# only by a helper made by hand or by one made so. Each: <lines>|<refusal>, @ standing for the build.
link_routes=(
  'cmake_language(DEFER CALL target_link_libraries b_tests PRIVATE lib_c)|b_tests is given lib_c, which brings lib_c'
  'target_link_libraries(b_tests PRIVATE $<$<CONFIG:Debug,Release,>:lib_c>)|b_tests is given lib_c, which brings lib_c'
  $'add_library(counter ALIAS lib_c)\ntarget_link_libraries(b_tests PRIVATE counter)|b_tests is given counter, which brings lib_c'
  'target_link_libraries(b_tests PRIVATE ${CMAKE_BINARY_DIR}/src/c/liblib_c.a)|b_tests is given @/src/c/liblib_c.a, which brings lib_c'
  'target_link_libraries(b_tests PRIVATE -llib_c)|b_tests is given -llib_c, which brings lib_c'
  'set_property(TARGET b_tests APPEND PROPERTY LINK_LIBRARIES lib_c)|b_tests is given lib_c, which brings lib_c'
  $'add_library(own STATIC tests/Helper.cpp)\ntarget_link_libraries(own PRIVATE lib_c)\ntarget_link_libraries(b_tests PRIVATE own)|b_tests is given own, which brings lib_c'
  'target_link_libraries(b_helper PRIVATE lib_c)|b_tests is given b_helper, which brings lib_c'
  'target_link_libraries(b_tests PRIVATE $<1:${CMAKE_BINARY_DIR}/src/c/liblib_c.a>)|b_tests is given @/src/c/liblib_c.a, which brings lib_c'
  'target_link_libraries(b_tests PRIVATE $<1:-llib_c>)|b_tests is given -llib_c, which brings lib_c'
  'target_link_options(b_tests PRIVATE LINKER:--whole-archive,${CMAKE_BINARY_DIR}/src/c/liblib_c.a)|b_tests is given @/src/c/liblib_c.a, which brings lib_c'
  $'add_library(imported STATIC IMPORTED)\nset_target_properties(imported PROPERTIES IMPORTED_LOCATION ${CMAKE_BINARY_DIR}/src/c/liblib_c.a)\ntarget_link_libraries(b_tests PRIVATE imported)|b_tests is given imported, which brings lib_c'
  $'add_library(direct INTERFACE)\nset_property(TARGET direct PROPERTY INTERFACE_LINK_LIBRARIES_DIRECT lib_c)\ntarget_link_libraries(b_tests PRIVATE direct)|b_tests is given direct, which brings lib_c'
  'cmake_language(DEFER CALL cmake_language DEFER CALL cmake_language DEFER CALL target_link_libraries b_tests PRIVATE lib_c)|b_tests is given lib_c, which brings lib_c'
)
# The Qt headers a Qt-free library cannot include, and the includes its text does not show (split
# by a comment, broken over two lines, named by a macro).
qt_headers=('<QString>' '<QtCore/QString>' '<qt6/QtCore/qstring.h>')
hidden_includes=('#include /* the counter */ "../c/C.h"' $'#include \\\n"../c/C.h"' $'#define COUNTER "../c/C.h"\n#include COUNTER')

cases() {  # the cases: each function case_<name>, and one for each of the routes it is given
  local name i
  for name in $(declare -F | sed -n 's/^declare -f case_//p'); do
    case $name in
      AnotherLibrarysSourceByAnotherRoute) for i in "${!source_routes[@]}"; do echo "$name/$((i + 1))"; done ;;
      ATestProgramGivenALibraryByAnotherRoute) for i in "${!link_routes[@]}"; do echo "$name/$((i + 1))"; done ;;
      AQtHeaderInAQtFreeLibrary) for i in "${!qt_headers[@]}"; do echo "$name/$((i + 1))"; done ;;
      AnIncludeItsTextDoesNotShow) for i in "${!hidden_includes[@]}"; do echo "$name/$((i + 1))"; done ;;
      *) echo "$name" ;;
    esac
  done
}

put() {  # put <file> <text>: writes the file where its text differs, so that what is built stays built
  mkdir -p "$(dirname "$work/$1")"
  printf '%s\n' "$2" | cmp -s - "$work/$1" || printf '%s\n' "$2" >"$work/$1"
}
sound() {  # the sound tree, its map and its table
  rm -f "$work/src/c/C.cpp" "$work/src/programs/Helper.cpp" "$work/src/a/Extra.cc" "$work/src/a/Stray.cc" \
    "$work/src/c/Pure.cpp"
  rm -rf "$work/src/d"
  put CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(Walls LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
include($library_functions)
foreach(folder a c b ${more_folders:-} programs)
  add_subdirectory(src/\${folder})
endforeach()
tramelo_write_library_map(\${CMAKE_BINARY_DIR}/libraries.txt)
add_library(b_helper STATIC tests/Helper.cpp)
tramelo_link_tested(b_helper PUBLIC ${helper_given:-lib_a})
add_executable(b_tests tests/BTest.cpp)
tramelo_link_tested(b_tests ${tests_given:-lib_b lib_a b_helper})
add_executable(a_tests tests/ATest.cpp)
tramelo_link_tested(a_tests lib_a)
${more_lines:-}"
  put tests/BTest.cpp $'#include "b/B.h"\nint main() { return b::Shown() + a::Value(); }'
  put tests/ATest.cpp $'#include "a/A.h"\nint main() { return a::Value() - 1; }'
  put tests/Helper.cpp 'int Helped() { return 0; }'
  put src/a/CMakeLists.txt 'tramelo_library(lib_a SOURCES A.h A.cpp)'
  put src/a/A.h $'#pragma once\n#include <string>\nnamespace a {\nint Value();\n}'
  put src/a/A.cpp $'#include "a/A.h"\nint a::Value() { return 1; }'
  put src/c/CMakeLists.txt 'tramelo_library(lib_c SOURCES C.h Value.cpp)'
  put src/c/C.h $'#pragma once\nnamespace c {\nint Value();\n}'
  put src/c/Value.cpp $'#include "c/C.h"\nint c::Value() { return 3; }'
  put src/b/CMakeLists.txt 'tramelo_library(lib_b WINDOWS USES lib_a SOURCES B.h B.cpp)'
  put src/b/B.h $'#pragma once\n#include "a/A.h"\nnamespace b {\nint Shown();\n}'
  put src/b/B.cpp $'#include "b/B.h"\n#include <QWidget>\nint b::Shown() { return a::Value() + int(sizeof(QWidget)); }'
  put src/programs/CMakeLists.txt 'tramelo_program(Prog USES lib_a lib_b SOURCES Prog.cpp)'
  put src/programs/Prog.cpp $'#include "b/B.h"\nint main() { return b::Shown(); }'
  a_links="" a_includes="$build/include/lib_a" b_uses="lib_a" b_links="lib_a Qt6::Widgets" doc_b='`lib_a`'
  write
}
write() {
  {
    printf 'lib_a|a|core||a/A.h a/A.cpp|%s|%s|%s\n' "$a_links" "$build/include/lib_a" "$a_includes"
    printf 'lib_c|c|core||c/C.h c/Value.cpp||%s|%s\n' "$build/include/lib_c" "$build/include/lib_c"
    printf 'lib_b|b|windows|%s|b/B.h b/B.cpp|%s|%s|%s\n' "$b_uses" "$b_links" "$build/include/lib_b" "$build/include/lib_b"
    printf 'Prog|programs|program|lib_a lib_b|programs/Prog.cpp|lib_a lib_b||\n'
  } >"$work/libraries.txt"
  {
    printf '# Map\n| library | folder | half | uses |\n| --- | --- | --- | --- |\n'
    printf '| `lib_a` | a | core | none |\n| `lib_c` | c | core | none |\n| `lib_b` | b | windows | %s |\n' "$doc_b"
    printf '| `Prog` | programs | program | `lib_a`, `lib_b` |\n'
  } >"$work/doc.md"
}
configure() {  # configures the tree as it stands, its compiles cached where a cache is given
  cmake -S "$work" -B "$build" -G Ninja "${launcher[@]}" >"$work/configure.log" 2>&1
}
built() {  # builds what it can of the tree as it stands (a fault may leave the program unlinked)
  cmake --build "$build" -- -k 0 >"$work/build.log" 2>&1 || true
}
start() {  # the sound tree, configured and built
  sound
  configure || { cat "$work/configure.log"; exit 1; }
  built
}
configured() {  # configures and builds the tree with a fault in it, whose map is the build's
  configure || { cat "$work/configure.log"; exit 1; }
  rebuilt
}
rebuilt() {  # builds the tree with a fault in it, whose map is the build's
  built
  cp "$build/libraries.txt" "$work/libraries.txt"
}
plant() {  # plant <file> <line>...: adds lines to a file of the tree and builds it
  printf '%s\n' "${@:2}" >>"$work/$1"
  rebuilt
}
include() {  # include <file> <line>: adds an include to a file of the tree
  printf '%s\n' "$2" >>"$work/src/$1"
}

fail=0
expect() {  # expect <what> <wanted status> <wanted text>...
  local out status=0 wanted
  out=$(bash "$check" "$work/src" "$work/libraries.txt" "$work/doc.md" "$build" 2>&1) || status=$?
  for wanted in "${@:3}"; do
    if [ "$status" != "$2" ] || [[ "$out" != *"$wanted"* ]]; then
      echo "$1: wanted status $2 and '$wanted', got $status: $out"
      fail=1
    fi
  done
}
refused() {  # refused <what> <refusal>: the tree as it stands does not configure, and says why
  if configure || ! tr -s ' \n' ' ' <"$work/configure.log" | grep -qF "$2"; then
    echo "$1: configured: $(cat "$work/configure.log")"
    fail=1
  fi
}

case_ASoundTreePasses() {
  start
  if ! cmp -s "$build/libraries.txt" "$work/libraries.txt"; then
    echo "the sound tree's map is not the build's:"
    diff "$build/libraries.txt" "$work/libraries.txt" || true
    fail=1
  fi
  expect "a sound tree" 0 ""
}
# Precompiled headers of a library's own and of a test program's, a unity build of each, and a
# source of a library that a step of the build makes, as the pictures are made.
case_ASoundTreeWithPrecompiledHeadersAUnityBuildAndAMadeSourcePasses() {
  more_lines='target_precompile_headers(b_tests PRIVATE <string>)
set_target_properties(a_tests PROPERTIES UNITY_BUILD ON)
target_sources(a_tests PRIVATE tests/ATwo.cpp)' sound
  put tests/ATwo.cpp $'#include "a/A.h"\nint Twice() { return 2 * a::Value(); }'
  put resources/Made.txt 'int Made() { return 2; }'
  put src/a/CMakeLists.txt $'tramelo_library(lib_a SOURCES A.h A.cpp Two.cpp)\nset_target_properties(lib_a PROPERTIES UNITY_BUILD ON)'
  put src/a/Two.cpp $'#include "a/A.h"\nint Two() { return a::Value() + 1; }'
  put src/b/CMakeLists.txt 'tramelo_library(lib_b WINDOWS USES lib_a SOURCES B.h B.cpp ${CMAKE_CURRENT_BINARY_DIR}/Made.cpp)
target_precompile_headers(lib_b PRIVATE <string> <vector>)
add_custom_command(OUTPUT Made.cpp DEPENDS ${CMAKE_SOURCE_DIR}/resources/Made.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/Made.txt Made.cpp)'
  configured
  grep -q 'cmake_pch' "$build/compile_commands.json" && grep -q 'Unity/unity_' "$build/compile_commands.json" ||
    { echo "the tree was built with no precompiled header or no unity source"; fail=1; }
  expect "a sound tree with precompiled headers, a unity build and a made source" 0 ""
}
case_ASoundTreeAfterAFaultPasses() {
  start
  plant src/a/A.cpp $'#define COUNTER "../c/C.h"\n#include COUNTER'
  expect "a fault" 1 "src/a/A.cpp reaches src/c/C.h"
  sound && built
  expect "the sound tree, built again" 0 ""
}
# A build configured through a link to the tree's folder reads the same.
case_ATreeConfiguredThroughALink() {
  sound
  ln -s "$work" "$work.link"
  cmake -S "$work.link" -B "$work.link/linked" -G Ninja "${launcher[@]}" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
  cmake --build "$work.link/linked" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
  build=$work/linked
  cp "$build/libraries.txt" "$work/libraries.txt"
  expect "the sound tree configured through a link" 0 ""
  plant src/a/A.cpp $'#define COUNTER "../c/C.h"\n#include COUNTER'
  expect "a fault in the tree configured through a link" 1 \
    "src/a/A.cpp reaches src/c/C.h of lib_c, which lib_a does not name" "src/a/A.cpp reaches src/c/C.h by its place in src/"
}

# A build in a folder whose path has a blank, which the check cannot read: skipped, and said so,
# not taken for a tree of faults.
case_ABuildInAFolderWithABlankIsSkipped() {
  build="$work/with blank"
  sound
  configure || { cat "$work/configure.log"; exit 1; }
  built
  expect "a build in a folder with a blank" 77 "has a blank in its path"
}

# The map, and each file in a library.
case_ALibraryNamedAndNotReached() {
  start
  b_uses="lib_a lib_c" doc_b='`lib_a`, `lib_c`' && write
  expect "a library named and not reached" 1 "lib_b names lib_c but reaches none of its headers"
}
case_AHeaderReachedThroughOneOfItsOwn() {
  start
  b_uses="" b_links="Qt6::Widgets" doc_b="none" && write
  expect "a header reached through one of its own" 1 "lib_b reaches headers of lib_a without naming it"
}
case_AMapInTheDocsThatIsNotTheBuilds() {
  start
  doc_b='`lib_a`, `lib_c`' && write
  expect "a map in the docs that is not the build's" 1 'library table line 3: "lib_b|b|windows|lib_a lib_c"'
}
case_AFileOfNoLibrary() {
  start
  printf '\n' >"$work/src/c/C.cpp"
  expect "a file of no library" 1 "src/c/C.cpp belongs to no library"
}
case_AFileOfNoProgram() {
  start
  printf 'int helper();\n' >"$work/src/programs/Helper.cpp"
  expect "a file of no program" 1 "src/programs/Helper.cpp belongs to no library"
}

# A header of ours by any name but <folder>/<header> of a library named.
case_ARelativeInclude() {
  start
  include a/A.h '#include "../c/C.h"'
  expect "a relative include" 1 'src/a/A.h includes "../c/C.h": a header is included as <folder>/<header>'
}
case_ARelativeIncludeThroughAnIncludeFolder() {
  start
  include b/B.cpp '#include <../lib_c/c/C.h>'
  expect "a relative include through an include folder" 1 'src/b/B.cpp includes <../lib_c/c/C.h>: a header'
}
case_AnIncludeBesideTheFile() {
  start
  include b/B.cpp '#include "./B.h"'
  expect "an include beside the file" 1 'src/b/B.cpp includes "./B.h": a header is included as'
}
case_ALibraryNotNamed() {
  start
  include b/B.cpp '#include "c/C.h"'
  expect "a library not named" 1 'src/b/B.cpp includes "c/C.h" of lib_c, which lib_b does not name'
}
case_AProgramsIncludeOfALibraryItDoesNotName() {
  start
  include programs/Prog.cpp '#include <c/C.h>'
  expect "a program's include of a library it does not name" 1 \
    'src/programs/Prog.cpp includes <c/C.h> of lib_c, which Prog does not name'
}
case_ANameThatIsNoHeader() {
  start
  include b/B.cpp '#include "c/Gone.h"'
  expect "a name that is no header" 1 'src/b/B.cpp includes "c/Gone.h", which is no header of a library'
}

# Qt on a Qt-free library, however it comes.
case_AQtFreeLibraryLinkingQt() {
  start
  a_links="Qt6::Core" && write
  expect "a Qt-free library linking Qt" 1 "lib_a is Qt-free and links Qt6::Core, which is no Qt-free library of ours"
}
case_AQtFreeLibraryLinkingQtByItsFile() {
  start
  a_links="/usr/lib/x86_64-linux-gnu/libQt6Core.so" && write
  expect "a Qt-free library linking Qt by its file" 1 \
    "lib_a is Qt-free and links /usr/lib/x86_64-linux-gnu/libQt6Core.so"
}
case_AnIncludeFolderOfAnother() {
  start
  a_includes="/i/lib_a /usr/include/x86_64-linux-gnu/qt6" && write
  expect "an include folder of another" 1 "lib_a has the include folder /usr/include/x86_64-linux-gnu/qt6 beside its own"
}
case_AQtHeaderInAQtFreeLibrary() {
  local header=${qt_headers[$1 - 1]}
  start
  include a/A.h "#include $header"
  expect "a Qt header $header in a Qt-free library" 1 "src/a/A.h includes Qt's $header in the Qt-free lib_a"
}
case_ALibraryOfOursLinkedWithoutBeingNamed() {
  start
  b_links="lib_a lib_c Qt6::Widgets" && write
  expect "a library of ours linked without being named" 1 "lib_b links lib_c without naming it"
}

# What only the compiler sees, each planted in the built tree; the map is the build's.
case_AnIncludeItsTextDoesNotShow() {
  local include=${hidden_includes[$1 - 1]}
  start
  plant src/a/A.cpp "$include"
  expect "the include $include" 1 "src/a/A.cpp reaches src/c/C.h of lib_c, which lib_a does not name" \
    "src/a/A.cpp reaches src/c/C.h by its place in src/: a header is reached through the include folder of its library"
}
case_ASourceNamedCc() {
  start
  put src/a/Extra.cc $'#include "../c/C.h"\nint Extra() { return c::Value(); }'
  put src/a/CMakeLists.txt 'tramelo_library(lib_a SOURCES A.h A.cpp Extra.cc)'
  rebuilt
  expect "a source named .cc" 1 "src/a/Extra.cc reaches src/c/C.h of lib_c, which lib_a does not name" \
    'src/a/Extra.cc includes "../c/C.h": a header is included as' "lib_a takes c::Value() of lib_c, which it does not name"
}
case_ACcOfNoLibrary() {
  start
  put src/a/Stray.cc '#include "../c/C.h"'
  expect "a .cc of no library" 1 "src/a/Stray.cc belongs to no library"
}
case_AFunctionOfAnotherLibraryDeclaredByHand() {
  start
  plant src/a/A.cpp 'namespace c {' 'int Value();' '}' 'int Twice() { return 2 * c::Value(); }'
  expect "a function of another library declared by hand" 1 "lib_a takes c::Value() of lib_c, which it does not name"
}
case_AFunctionOfQtDeclaredByHand() {
  start
  plant src/a/A.cpp 'int qstrcmp(const char* a, const char* b);' 'int Same(const char* s) { return qstrcmp(s, "a"); }'
  expect "a function of Qt declared by hand" 1 "lib_a is Qt-free and takes Qt's qstrcmp(char const*, char const*)"
}
# A template the other library makes for the types it names (it defines it weakly), and a function
# of a Qt library the build does not look for.
case_ATemplateOfAnotherLibraryDeclaredByHand() {
  start
  put src/c/C.h $'#pragma once\nnamespace c {\nint Value();\ntemplate <class T> T Twice(T x);\n}'
  put src/c/Value.cpp $'#include "c/C.h"\nint c::Value() { return 3; }\ntemplate <class T> T c::Twice(T x) { return 2 * x; }\ntemplate int c::Twice(int);'
  plant src/a/A.cpp 'namespace c {' 'template <class T> T Twice(T x);' '}' 'int Four() { return c::Twice(2); }'
  expect "a template of another library declared by hand" 1 "lib_a takes int c::Twice<int>(int) of lib_c, which it does not name"
}
case_AFunctionOfAQtLibraryTheBuildDoesNotUseDeclaredByHand() {
  start
  plant src/a/A.cpp 'class QHostAddress {' ' public:' '  bool isLoopback() const;' '};' \
    'bool Here(const QHostAddress& address) { return address.isLoopback(); }'
  expect "a function of a Qt library the build does not use, declared by hand" 1 \
    "lib_a is Qt-free and takes Qt's QHostAddress::isLoopback() const"
}
case_QtsHeadersThroughACompileOption() {
  start
  put src/a/A.cpp $'#include "a/A.h"\n#include <qstring.h>\nint a::Value() { return int(sizeof(QString)); }'
  plant src/a/CMakeLists.txt 'get_target_property(qt Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)' \
    'list(TRANSFORM qt PREPEND -I)' 'target_compile_options(lib_a PRIVATE -fPIC ${qt})'
  expect "Qt's headers through a compile option" 1 "qstring.h in the Qt-free lib_a" \
    "lib_a is Qt-free and is compiled with Qt's include folder"
}
# A copy of a header of another library that the build makes, through a folder a compile option
# gives.
case_ACopyOfAHeaderMadeByTheBuild() {
  start
  put src/a/A.cpp $'#include "a/A.h"\n#define COUNTER <c/C.h>\n#include COUNTER\nint a::Value() { return 1; }'
  plant src/a/CMakeLists.txt 'file(COPY ${CMAKE_SOURCE_DIR}/src/c/C.h DESTINATION ${CMAKE_BINARY_DIR}/copied/c)' \
    'target_compile_options(lib_a PRIVATE -I${CMAKE_BINARY_DIR}/copied)'
  expect "a copy of a header made by the build" 1 "src/a/A.cpp reaches $build/copied/c/C.h, which the build made outside" \
    "lib_a is compiled with the include folder $build/copied, which holds the headers of no library"
}
# Precompiled headers of another library that names what this one does not: what they hold is not
# in the compiler's log of the object, but it was read for it.
case_ThePrecompiledHeadersOfAnotherLibrary() {
  more_folders=d sound
  put src/d/CMakeLists.txt $'tramelo_library(lib_d USES lib_c SOURCES D.h D.cpp)\ntarget_precompile_headers(lib_d PRIVATE <c/C.h>)'
  put src/d/D.h $'#pragma once\nnamespace d {\nint Shown();\n}'
  put src/d/D.cpp $'#include "d/D.h"\nint d::Shown() { return c::Value(); }'
  put src/c/C.h $'#pragma once\nnamespace c {\nint Value();\ninline int Twice(int x) { return 2 * x; }\n}'
  put src/a/A.cpp $'#include "a/A.h"\nint a::Value() { return c::Twice(1); }'
  printf '%s\n' 'target_precompile_headers(lib_a REUSE_FROM lib_d)' >>"$work/src/programs/CMakeLists.txt"
  configured
  expect "the precompiled headers of another library" 1 "src/a/A.cpp reaches src/c/C.h of lib_c, which lib_a does not name"
}
# A library made of what is not its own: a source of another library, the objects of an object
# library named as its sources or linked, from another folder.
case_ALibraryMadeOfWhatIsNotItsOwn() {
  more_lines='add_subdirectory(tests)' sound
  put src/c/Pure.cpp 'int Pure() { return 7; }'
  put src/c/CMakeLists.txt 'tramelo_library(lib_c SOURCES C.h Value.cpp Pure.cpp)'
  put tests/Sneak.cpp $'#include "c/C.h"\n#include <QString>\nint Sneak() { return c::Value() + int(QString("c").size()); }'
  put src/programs/CMakeLists.txt $'tramelo_program(Prog USES lib_a lib_b SOURCES Prog.cpp)
target_sources(lib_a PRIVATE ${CMAKE_SOURCE_DIR}/src/c/Pure.cpp $<TARGET_OBJECTS:sneak>)
target_link_libraries(lib_b PRIVATE sneak_linked)'
  put tests/CMakeLists.txt $'add_library(sneak OBJECT Sneak.cpp)\ntarget_link_libraries(sneak PRIVATE lib_c Qt6::Core)
add_library(sneak_linked OBJECT Sneak.cpp)\ntarget_link_libraries(sneak_linked PRIVATE lib_c Qt6::Core)'
  configured
  expect "a library made of what is not its own" 1 "lib_a compiles src/c/Pure.cpp of lib_c" \
    "lib_a takes in the object tests/CMakeFiles/sneak.dir/Sneak.cpp.o, which it does not compile of its sources" \
    "lib_b takes in the object tests/CMakeFiles/sneak_linked.dir/Sneak.cpp.o, which it does not compile of its sources"
}
case_AnotherLibrarysSourceByAnotherRoute() {
  local folder lines said
  start
  put src/c/Pure.cpp 'int Pure() { return 7; }'
  put src/c/CMakeLists.txt 'tramelo_library(lib_c SOURCES C.h Value.cpp Pure.cpp)'
  IFS='|' read -r -d '' folder lines said <<<"${source_routes[$1 - 1]}" || true
  plant "src/$folder/CMakeLists.txt" "$lines"
  said=${said%$'\n'}
  said=${said//@/$build}
  expect "another library's source by another route" 1 "${said//%/$work}" "a library is made of its own sources"
}
# A header of another library copied into a library's own include folder.
case_AHeaderCopiedIntoALibrarysIncludeFolder() {
  start
  put src/c/C.h $'#pragma once\nnamespace c {\nint Value();\ninline int Twice(int x) { return 2 * x; }\n}'
  put src/a/A.cpp $'#include "a/A.h"\n#define COUNTER <c/C.h>\n#include COUNTER\nint a::Value() { return c::Twice(1); }'
  plant src/a/CMakeLists.txt 'file(COPY ${CMAKE_SOURCE_DIR}/src/c/C.h DESTINATION ${CMAKE_BINARY_DIR}/include/lib_a/c)'
  expect "a header copied into a library's include folder" 1 \
    "src/a/A.cpp reaches $build/include/lib_a/c/C.h, which is no header of lib_a"
}
# The sources of a library joined into one (a unity build) are compiled from their place; the
# headers they reach are not.
case_AHeaderReachedByItsPlaceInAUnityBuild() {
  start
  put src/b/B.cpp $'#define A_H "../a/A.h"\n#include A_H\n#include "b/B.h"\n#include <QWidget>\nint b::Shown() { return a::Value() + int(sizeof(QWidget)); }'
  plant src/b/CMakeLists.txt 'set_target_properties(lib_b PROPERTIES UNITY_BUILD ON)'
  expect "a header reached by its place in a unity build" 1 "reaches src/a/A.h by its place in src/"
}

# A build that is not current: a compile option changed and configured, a CMakeLists.txt changed and
# not configured, a program not linked. Each would pass on what the build made before.
case_ACompileOptionConfiguredAndNotBuilt() {
  start
  put src/a/CMakeLists.txt $'tramelo_library(lib_a SOURCES A.h A.cpp)\ntarget_compile_options(lib_a PRIVATE -include ${CMAKE_SOURCE_DIR}/src/c/C.h)'
  configure
  expect "a compile option configured and not built" 1 "the build is not current" \
    "Building CXX object src/a/CMakeFiles/lib_a.dir/A.cpp.o"
}
case_ACMakeListsChangedAndNotConfigured() {
  start
  put src/a/CMakeLists.txt $'tramelo_library(lib_a SOURCES A.h A.cpp)\ntarget_compile_options(lib_a PRIVATE -include ${CMAKE_SOURCE_DIR}/src/c/C.h)'
  expect "a CMakeLists.txt changed and not configured" 1 "src/a/CMakeLists.txt has changed since the build was configured"
}
case_AProgramNotLinked() {
  start
  rm "$build/src/programs/Prog"
  expect "a program not linked" 1 "the build is not current" "Linking CXX executable src/programs/Prog"
}

# A test program given a library that the one it tests does not name: the configure refuses it.
case_ATestProgramGivenALibraryItsLibraryDoesNotName() {
  tests_given="lib_b lib_c" sound
  refused "a test program given a library its library does not name" \
    "b_tests is given lib_c, which the library it tests does not name"
}
case_ATestProgramGivenAHelperThatBringsOne() {
  helper_given=lib_c sound
  refused "a test program given a helper that brings a library its library does not name" \
    "b_tests is given b_helper, which brings lib_c, which the library it tests does not name"
}
# Nor a helper that a test program links by hand, or that another helper brings.
case_ATestProgramLinkedByHandWithAHelperThatBringsOne() {
  more_lines=$'add_library(c_helper STATIC tests/Helper.cpp)\ntramelo_link_tested(c_helper PUBLIC lib_c)
add_library(bridge INTERFACE)\ntarget_link_libraries(bridge INTERFACE c_helper)\ntarget_link_libraries(b_tests PRIVATE bridge)' sound
  refused "a test program linked by hand with a helper that brings a library its library does not name" \
    "b_tests is given bridge, which brings lib_c, which the library it tests does not name"
}
case_ATestProgramGivenALibraryByAnotherRoute() {
  local route=${link_routes[$1 - 1]}
  more_lines=${route%%|*} sound
  refused "a test program given lib_c by another route (${route%%|*})" \
    "$(sed "s|@|$build|g" <<<"${route#*|}"), which the library it tests does not name"
}
# An alias of a library its library names is that library.
case_ATestProgramGivenAnAliasOfALibraryItsLibraryNames() {
  more_lines=$'add_library(shown ALIAS lib_a)\ntarget_link_libraries(b_tests PRIVATE shown)' sound
  configure || { echo "a test program given an alias of lib_a: $(cat "$work/configure.log")"; fail=1; }
}

# What the configure cannot see of a test program, read from the build as a library's is: a
# library's source it compiles (its library's functions come from their library, not from a copy),
# an inline header of another library reached through src/, an object library of a library's
# source it links, and Qt linked into the test of a Qt-free library by an interface's link options.
case_ATestProgramCompilingALibrarysSource() {
  more_lines='target_sources(a_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/c/Value.cpp)' start
  put tests/ATest.cpp $'#include "a/A.h"\nnamespace c {\nint Value();\n}\nint main() { return a::Value() + c::Value() - 4; }'
  rebuilt
  expect "a test program compiling a library's source" 1 "a_tests compiles src/c/Value.cpp of lib_c" \
    "a test program is made of the tests' own sources"
}
case_ATestProgramReachingAnInlineHeaderThroughSrc() {
  start
  put src/c/C.h $'#pragma once\nnamespace c {\nint Value();\ninline int Twice(int x) { return 2 * x; }\n}'
  put tests/ATest.cpp $'#include "a/A.h"\n#include "../src/c/C.h"\nint main() { return a::Value() + c::Twice(1) - 3; }'
  rebuilt
  expect "a test program reaching an inline header through src/" 1 \
    "tests/ATest.cpp reaches src/c/C.h of lib_c, which a_tests is not given" \
    "tests/ATest.cpp reaches src/c/C.h by its place in src/"
}
case_ATestProgramLinkingAnObjectLibraryOfALibrarysSource() {
  more_lines=$'add_library(values OBJECT src/c/Value.cpp)\ntarget_include_directories(values PRIVATE ${CMAKE_BINARY_DIR}/include/lib_c)
target_link_libraries(b_tests PRIVATE values)' start
  put tests/BTest.cpp $'#include "b/B.h"\nnamespace c {\nint Value();\n}\nint main() { return b::Shown() + a::Value() + c::Value(); }'
  rebuilt
  expect "a test program linking an object library of a library's source" 1 \
    "b_tests takes in CMakeFiles/values.dir/src/c/Value.cpp.o, compiled by values of src/c/Value.cpp of lib_c" \
    "values is compiled with the include folder $build/include/lib_c, of a library b_tests is not given"
}
case_QtThroughInterfaceLinkOptionsIntoTheTestOfAQtFreeLibrary() {
  more_lines=$'add_library(options INTERFACE)\ntarget_link_options(options INTERFACE -Wl,--no-as-needed -lQt6Core)
target_link_libraries(a_tests PRIVATE options)' start
  expect "Qt linked into the test of a Qt-free library by an interface's link options" 1 \
    "a_tests (a test of Qt-free libraries) is linked with Qt's -lQt6Core" \
    "a_tests (a test of Qt-free libraries) needs Qt's libQt6Core.so.6 to run"
}

if [ "${1:-}" = --list ]; then
  cases
  exit 0
fi
check=${1:?usage: $0 <LibraryUses.sh> <TrameloLibrary.cmake> <case> [<compiler cache folder>] | --list}
library_functions=$(realpath "${2:?usage: $0 <LibraryUses.sh> <TrameloLibrary.cmake> <case>}")
case=${3:?usage: $0 <LibraryUses.sh> <TrameloLibrary.cmake> <case>}
known=$'\n'$(cases)$'\n'
[[ $known == *$'\n'"$case"$'\n'* ]] || { echo "no case $case; the cases: $(cases | tr '\n' ' ')"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.link"' EXIT
build=$work/build
launcher=()
if [ -n "${4:-}" ] && command -v ccache >/dev/null; then
  mkdir -p "$4"
  export CCACHE_DIR=$4 CCACHE_BASEDIR=$work
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [[ $case == */* ]]; then "case_${case%%/*}" "${case#*/}"; else "case_$case"; fi
exit $fail
