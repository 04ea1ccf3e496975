#!/usr/bin/env bash
# The libraries check finds each fault it is there for, on a tree of three folders and a
# program: a library that names one it does not reach, one that reaches a header of one it does
# not name (through a header of its own), a header included by a relative name or from a library
# not named, a name that is no header, a file that belongs to no library (in the programs' folder
# too), Qt on a Qt-free library by link, include folder or header, a library of ours linked
# without being named, and a map in the docs that is not the build's. A sound tree passes.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sound() {  # the sound tree, its map and its table
  rm -rf "$work/src"
  mkdir -p "$work/src/a" "$work/src/b" "$work/src/c" "$work/src/programs"
  printf '#pragma once\n#include <string>\n' >"$work/src/a/A.h"
  printf '#pragma once\n#include "a/A.h"\n#include <QWidget>\n' >"$work/src/b/B.h"
  printf '#include "b/B.h"\n' >"$work/src/b/B.cpp"
  printf '#pragma once\n' >"$work/src/c/C.h"
  printf '#include "b/B.h"\nint main() {}\n' >"$work/src/programs/Prog.cpp"
  a_links="" a_includes="/i/lib_a" b_uses="lib_a" b_links="lib_a Qt6::Widgets" doc_b='`lib_a`'
  write
}
write() {
  {
    printf 'lib_a|a|core||a/A.h|%s|/i/lib_a|%s\n' "$a_links" "$a_includes"
    printf 'lib_c|c|core||c/C.h||/i/lib_c|/i/lib_c\n'
    printf 'lib_b|b|windows|%s|b/B.h b/B.cpp|%s|/i/lib_b|/i/lib_b\n' "$b_uses" "$b_links"
    printf 'Prog|programs|program|lib_a lib_b|programs/Prog.cpp|lib_a lib_b||\n'
  } >"$work/libraries.txt"
  {
    printf '# Map\n| library | folder | half | uses |\n| --- | --- | --- | --- |\n'
    printf '| `lib_a` | a | core | none |\n| `lib_c` | c | core | none |\n| `lib_b` | b | windows | %s |\n' "$doc_b"
    printf '| `Prog` | programs | program | `lib_a`, `lib_b` |\n'
  } >"$work/doc.md"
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
include() {  # include <file> <line>: adds an include to a file of the tree
  printf '%s\n' "$2" >>"$work/src/$1"
}

sound
expect "a sound tree" 0 ""

sound
b_uses="lib_a lib_c" doc_b='`lib_a`, `lib_c`' && write
expect "a library named and not reached" 1 "lib_b names lib_c but reaches none of its headers"

sound
b_uses="" b_links="Qt6::Widgets" doc_b="none" && write
expect "a header reached through one of its own" 1 "lib_b reaches headers of lib_a without naming it"

sound
doc_b='`lib_a`, `lib_c`' && write
expect "a map in the docs that is not the build's" 1 'library table line 3: "lib_b|b|windows|lib_a lib_c"'

sound
printf '\n' >"$work/src/c/C.cpp"
expect "a file of no library" 1 "src/c/C.cpp belongs to no library"

sound
printf 'int helper();\n' >"$work/src/programs/Helper.cpp"
expect "a file of no program" 1 "src/programs/Helper.cpp belongs to no library"

# A header of ours by any name but <folder>/<header> of a library named.
sound
include a/A.h '#include "../c/C.h"'
expect "a relative include" 1 'src/a/A.h includes "../c/C.h": a header is included as <folder>/<header>'
sound
include b/B.cpp '#include <../lib_c/c/C.h>'
expect "a relative include through an include folder" 1 'src/b/B.cpp includes <../lib_c/c/C.h>: a header'
sound
include b/B.cpp '#include "./B.h"'
expect "an include beside the file" 1 'src/b/B.cpp includes "./B.h": a header is included as'
sound
include b/B.cpp '#include "c/C.h"'
expect "a library not named" 1 'src/b/B.cpp includes "c/C.h" of lib_c, which lib_b does not name'
sound
include programs/Prog.cpp '#include <c/C.h>'
expect "a program's include of a library it does not name" 1 \
  'src/programs/Prog.cpp includes <c/C.h> of lib_c, which Prog does not name'
sound
include b/B.cpp '#include "c/Gone.h"'
expect "a name that is no header" 1 'src/b/B.cpp includes "c/Gone.h", which is no header of a library'

# Qt on a Qt-free library, however it comes.
sound
a_links="Qt6::Core" && write
expect "a Qt-free library linking Qt" 1 "lib_a is Qt-free and links Qt6::Core, which is no Qt-free library of ours"
sound
a_links="/usr/lib/x86_64-linux-gnu/libQt6Core.so" && write
expect "a Qt-free library linking Qt by its file" 1 "lib_a is Qt-free and links /usr/lib/x86_64-linux-gnu/libQt6Core.so"
sound
a_includes="/i/lib_a /usr/include/x86_64-linux-gnu/qt6" && write
expect "an include folder of another" 1 "lib_a has the include folder /usr/include/x86_64-linux-gnu/qt6 beside its own"
for header in '<QString>' '<QtCore/QString>' '<qt6/QtCore/qstring.h>'; do
  sound
  include a/A.h "#include $header"
  expect "a Qt header $header in a Qt-free library" 1 "src/a/A.h includes Qt's $header in the Qt-free lib_a"
done
sound
b_links="lib_a lib_c Qt6::Widgets" && write
expect "a library of ours linked without being named" 1 "lib_b links lib_c without naming it"
exit $fail
