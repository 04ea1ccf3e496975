#!/usr/bin/env bash
# What the build cannot see for itself in the libraries and programs of src/
# (cmake/TrameloLibrary.cmake), from the map the configure writes (libraries.txt:
# name|folder|half|uses|sources|links|include root|include folders) and from what the build
# made (its compile commands, the headers ninja logged as the compiler read them, the objects):
# - every file of src/ but the CMakeLists.txt, of every folder, belongs to one library or program;
# - a file includes a header of ours only as <folder>/<header> of its own library or of one its
#   library names: a relative name ("../print/X.h") or one the library does not name is refused,
#   however the compiler would find it;
# - a library names the libraries whose headers its files reach, through the headers they
#   include, and no more (one it names but does not reach is a wall left open);
# - what the compiler read for each source, by whatever route the include came (a comment or a
#   line break in it, a macro, a folder given by a compile option): a header of ours only through
#   the include folder of its own library or of one it names, and no Qt header in a Qt-free one;
#   its compile command has no include folder of src/, of a library it does not name, or of Qt
#   in a Qt-free one;
# - it is made only of the objects it compiles of its own sources (no source of another library,
#   copied, included or named, none from outside src/ and the build, no object of another target,
#   named as a source or linked);
# - no two of them define the same function or object (however the code came to be compiled twice);
# - what its objects call or take, however it was declared: of the libraries of ours, only its
#   own and those it names, and of a Qt-free one nothing of Qt;
# - a library links only the libraries of ours it names, and a Qt-free one nothing else at all
#   (Qt, by whatever name) but the Debian libraries beside Qt the configure declares
#   (system.txt); it has no include folder but its own; a Qt-free one includes no Qt header;
# - the table of libraries in docs/ARCHITECTURE.md is the map, line for line;
# - each test program (test-programs.txt, which the configure writes: name|half|the libraries it
#   is given, and each helper of the tests as name|helper|the libraries it is given and keeps) is
#   read as a library is: every object it is made of (its own, an object library's, a
#   helper's it links) compiles no source of src/, reaches a header of ours only through the include
#   folder of a library it is given, and takes nothing of another library of ours; a test program
#   of a Qt-free library reaches, takes and links nothing of Qt, by whatever route (its objects, an
#   include folder, a link option, what it needs to run).
# The build must be a Ninja build (as build.sh makes it), configured since its CMakeLists.txt last
# changed and current (nothing left for ninja to do for the libraries and programs): the check
# reads it. What an object took from precompiled headers, its own or another target's, counts as
# read for it; the header CMake writes for a target's own precompiled headers and the sources it
# joins for a unity build are the target's.
# A build or sources in a folder whose path has a blank are not read: the check ends with 77
# (skipped), saying so.
#   LibraryUses.sh <src folder> <libraries.txt> <ARCHITECTURE.md> <build folder>
set -euo pipefail
usage="usage: $0 <src folder> <libraries.txt> <ARCHITECTURE.md> <build folder>"
src=$(realpath "${1:?$usage}")
map=${2:?$usage}
doc=${3:?$usage}
build=$(realpath "${4:?$usage}")
tests_map=$build/test-programs.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$tests_map" ] || tests_map=/dev/null
if [ ! -f "$build/build.ninja" ] || [ ! -f "$build/compile_commands.json" ]; then
  echo "$build is no Ninja build with its compile commands: the check reads what ninja logged of the compiler"
  exit 1
fi

# The build as the configure named it (it may be reached through a link) and as it is.
sed -n 's/^  "directory": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" | sort -u >"$work/directories"
(cd "$build" && xargs -d '\n' -r realpath -m -- <"$work/directories") | paste -d'|' "$work/directories" - >"$work/where"
configured=$(awk -F'|' -v build="$build" '$2 == build { print $1; exit }' "$work/where")
configured=${configured:-$build}
# The compile commands, the map and ninja's files give their lists item by item between blanks: a
# folder whose path has one is not read, and the check shows as skipped (77), as a ctest.
for folder in "$src" "$build" "$configured"; do
  if [[ $folder == *[[:space:]]* ]]; then
    echo "\"$folder\" has a blank in its path: the check reads no build or sources there, and is skipped"
    exit 77
  fi
done

# Configured since its files last changed, and nothing left to build of the map's targets (the
# manifest holds the build's own, so that its check of CMake's globs, which always runs, is left
# out).
(cd "$build" && ninja -t query build.ninja) | awk '/^  input:/ { on = 1; next } /^  [a-z]/ { on = 0 }
  on { sub(/^ +(\|\|? )?/, ""); if ($0 !~ /\/cmake\.verify_globs$/) print }' |
  (cd "$build" && xargs -d '\n' -r sh -c 'exec find -L "$@" -maxdepth 0 -newer build.ninja' find 2>/dev/null || true) |
  sed 's/^/unconfigured|/' >"$work/pending"
printf 'include build.ninja\n' >"$work/build.ninja"
{ cut -d'|' -f1 "$map"; awk -F'|' '$2 != "helper" { print $1 }' "$tests_map"; } | (cd "$build" && xargs -d '\n' ninja -f "$work/build.ninja" -n 2>&1) |
  grep -v '^ninja: no work to do\.$' | sed 's/^/pending|/' >>"$work/pending" || true

# What the build compiles: each object, its target, its source, the include folders of its
# command and the headers it is made to include first (the compile commands as CMake writes them,
# one field a line); those of the libraries and programs of the map as "object", those of any other
# target (a test program, a helper or an object library it links) as "tobject".
awk -F'|' -v build="$build" -v configured="$configured" '
  NR == FNR { ours[$1] = 1; next }
  function value(line) {
    sub(/^[^:]*: "/, "", line); sub(/",?$/, "", line)
    gsub(/\\\\/, "\001", line); gsub(/\\"/, "\"", line); gsub(/\001/, "\\", line)
    return line
  }
  /^  "directory": / { directory = value($0) }
  /^  "command": / { command = value($0) }
  /^  "file": / { file = value($0) }
  /^}/ {
    n = split(command, a, " ")
    output = ""; delete dirs; nd = 0; nf = 0
    for (i = 1; i <= n; i++) {
      if (a[i] == "-o") output = a[++i]
      else if (a[i] ~ /^-(I|isystem|iquote|idirafter)$/) dirs[++nd] = a[++i]
      else if (a[i] ~ /^-I./) dirs[++nd] = substr(a[i], 3)
      else if (a[i] ~ /^-(isystem|iquote|idirafter)./) { sub(/^-(isystem|iquote|idirafter)/, "", a[i]); dirs[++nd] = a[i] }
      else if (a[i] == "-include") forced[++nf] = a[++i]
    }
    if ((directory != build && directory != configured) || !match(output, /CMakeFiles\/[^\/]+\.dir\//)) next
    target = substr(output, RSTART + 11, RLENGTH - 16)
    kind = target in ours ? "" : "t"
    print kind "object|" target "|" output "|" file
    for (i = 1; i <= nd; i++) print kind "folder|" target "|" dirs[i]
    # Precompiled headers: what the compiler takes from them it does not log for the object.
    for (i = 1; i <= nf; i++)
      if (index(forced[i], directory "/") == 1) print "pch|" output "|" substr(forced[i], length(directory) + 2) ".gch"
  }' "$map" "$build/compile_commands.json" >"$work/objects"
cut -d'|' -f3 <(grep '^object|' "$work/objects") >"$work/outputs"
if [ ! -s "$work/outputs" ]; then
  echo "the compile commands of $build hold no object of the libraries and programs of $map"
  exit 1
fi

# The objects each library and program is made of, as ninja makes it: what its archive or its
# link takes in, by whatever route (an object library's objects, linked or named as sources).
query() {  # query <target>...: "<target>|<explicit input>" of each
  (cd "$build" && xargs -d '\n' -r ninja -t query) | awk '
    /^[^ ].*:$/ { target = substr($0, 1, length($0) - 1); on = 0; next }
    /^  input: / { on = 1; next }
    /^  [a-z]/ { on = 0; next }
    on && /^    [^|]/ { sub(/^    /, ""); print target "|" $0 }'
}
cut -d'|' -f1 "$map" | query >"$work/artifacts"
# What each test program's link takes in (objects, archives, shared libraries) and the words of
# its link command, and the objects of each archive of the tests' own, as build.ninja has them;
# a test program that is an object library is made of what it compiles.
awk -v tested="$(awk -F'|' '$2 != "helper" { print $1 }' "$tests_map" | tr '\n' ' ')" '
  BEGIN { n = split(tested, t, " "); for (i = 1; i <= n; i++) test[t[i]] = 1 }
  /^build / {
    current = ""
    at = index($0, ": "); outputs = substr($0, 7, at - 7); k = split(substr($0, at + 2), w, " ")
    rule = w[1]; name = rule
    if (sub(/^CXX_EXECUTABLE_LINKER__/, "", name)) kind = "linkin"
    else if (sub(/^CXX_STATIC_LIBRARY_LINKER__/, "", name)) kind = "archived"
    else next
    sub(/_[^_]*$/, "", name)
    if (kind == "linkin" && !(name in test)) next
    if (kind == "linkin") { current = name; print "linked|" name "|" outputs }
    for (i = 2; i <= k && w[i] != "||"; i++)
      if (w[i] != "|") print kind "|" (kind == "linkin" ? name : outputs) "|" w[i]
    next
  }
  current != "" && /^  LINK_(FLAGS|LIBRARIES|PATH) = / {
    sub(/^  [A-Z_]+ = /, ""); k = split($0, w, " ")
    for (i = 1; i <= k; i++) print "linkword|" current "|" w[i]
    next
  }
  !/^  / { current = "" }' "$build/build.ninja" >"$work/links"
# The objects a test program is made of: its own, the objects its link takes in, and those of the
# archives of the tests' own that it links (not those of the libraries, which are read as theirs).
awk -F'|' 'NR == FNR { if ($2 != "helper") test[$1] = 1; next }
  FILENAME ~ /artifacts$/ { library[$2] = 1; next }
  $1 == "tobject" && $2 in test { print "tin|" $2 "|" $3; next }
  $1 == "archived" { members[$2] = members[$2] " " $3; next }
  $1 == "linkin" && $3 ~ /\.o$/ { print "tin|" $2 "|" $3; next }
  $1 == "linkin" && $3 ~ /\.a$/ && !($3 in library) { n++; prog[n] = $2; ar[n] = $3; next }
  END {
    for (i = 1; i <= n; i++) {
      k = split(members[ar[i]], m, " ")
      for (j = 1; j <= k; j++) print "tin|" prog[i] "|" m[j]
    }
  }' "$tests_map" "$work/artifacts" "$work/objects" "$work/links" | sort -u >"$work/test-objects"
cut -d'|' -f3 "$work/test-objects" | sort -u >"$work/test-outputs"
# What a test program of a Qt-free library needs to run, as its link wrote it.
awk -F'|' '$2 == "core" { print $1 }' "$tests_map" | while read -r program; do
  grep -F "linked|$program|" "$work/links" | cut -d'|' -f3 | while read -r file; do
    (cd "$build" && readelf -d "$file" 2>/dev/null || true) |
      sed -n "s/.*(NEEDED).*\[\(.*\)\]$/needed|$program|\1/p"
  done
done >>"$work/links"
# The step of the build that makes each source the build folder holds, and what it takes in: none
# for one the configure wrote (a copy of a file, a file written then), which no step makes. Each
# is asked of ninja alone, as one that is no step's output would end a query of several.
cut -d'|' -f4 < <(grep -E '^t?object\|' "$work/objects") | sort -u |
  awk -v build="$build/" -v configured="$configured/" '
    index($0, build) == 1 { print substr($0, length(build) + 1) "|" $0; next }
    index($0, configured) == 1 { print substr($0, length(configured) + 1) "|" $0 }' >"$work/generated"
(cd "$build" && ninja -t targets all) | sed 's/: [^:]*$//' | sort -u >"$work/outputs-of-steps"
cut -d'|' -f1 "$work/generated" | sort -u | comm -12 - "$work/outputs-of-steps" |
  (cd "$build" && xargs -d '\n' -r ninja -t query 2>/dev/null || true) |
  awk -F'|' 'NR == FNR { as[$1] = $2; next }
    /^[^ ].*:$/ { file = as[substr($0, 1, length($0) - 1)]; on = 0; next }
    /^  input: / { on = $0 !~ /: phony$/; if (on && file != "") print "made|" file; next }
    /^  [a-z]/ { on = 0; next }
    on && file != "" && /^    [^|]/ { sub(/^    /, ""); print "madefrom|" file "|" $0 }' "$work/generated" - >"$work/steps"
grep '^made|' "$work/steps" >"$work/made" || true
# What each takes in, as it is (it may be named through a link).
{ grep '^madefrom|' "$work/steps" || true; } >"$work/inputs"
cut -d'|' -f3 "$work/inputs" | (cd "$build" && xargs -d '\n' -r realpath -m --) |
  paste -d'|' <(cut -d'|' -f1,2 "$work/inputs") - >>"$work/made"
cut -d'|' -f2 "$work/artifacts" | query | awk -F'|' 'NR == FNR { of[$2] = $1; next }
  $2 ~ /\.o$/ { print "member|" of[$1] "|" $2 }' "$work/artifacts" - >"$work/members"

# The headers the compiler read for each, and for the precompiled headers it took, as ninja
# logged them (paths from the build folder).
(cd "$build" && cat "$work/outputs" "$work/test-outputs" <(grep '^pch|' "$work/objects" | cut -d'|' -f3) | sort -u |
  xargs -d '\n' ninja -t deps) | awk '
  /^[^ ].*: deps not found$/ { sub(/: deps not found$/, ""); print "unbuilt|" $0; next }
  /^[^ ].*: #deps / { object = $0; sub(/: #deps .*/, "", object); next }
  /^    / { sub(/^    /, ""); print "dep|" object "|" $0 }' >"$work/deps"
# Each path from the build folder as it was found (the folders it went through) and as it is.
cut -d'|' -f3 <(grep '^dep|' "$work/deps") | sort -u >"$work/paths"
(cd "$build" && xargs -d '\n' -r realpath -m -s -- <"$work/paths") |
  awk -v from="$configured/" -v to="$build/" 'index($0, from) == 1 { $0 = to substr($0, length(from) + 1) } 1' >"$work/found"
(cd "$build" && xargs -d '\n' -r realpath -m -- <"$work/paths") >"$work/real"
# When each object and each file it was made of last changed.
(cd "$build" && cat "$work/outputs" "$work/test-outputs" "$work/paths" | xargs -d '\n' -r sh -c 'exec find -L "$@" -maxdepth 0 -printf "%T@|%p\n"' find 2>/dev/null || true) >"$work/times"

# The sources and include folders of the compile commands as they are, and what the test
# programs link.
{ grep -E '^t?folder\|' "$work/objects" | cut -d'|' -f3; grep -E '^t?object\|' "$work/objects" | cut -d'|' -f4
  grep -E '^(linkin|linkword)\|' "$work/links" | cut -d'|' -f3 | grep '/'; } | sort -u >"$work/given"
(cd "$build" && xargs -d '\n' -r realpath -m -- <"$work/given") | paste -d'|' "$work/given" - | sed 's/^/is|/' >"$work/as-they-are"

# What each object defines (weakly: an inline function, a template made where it is used) and
# what it takes from elsewhere; what Qt's libraries define. The objects that are there (one not
# built is said below). Of a test program's objects, what they take and what they define as a
# library does (not weakly).
(cd "$build" && grep '\.o$' "$work/outputs" | xargs -d '\n' -r ls -d 2>/dev/null || true) >"$work/built"
(cd "$build" && xargs -d '\n' -r nm -P -A --defined-only <"$work/built") |
  awk '$3 ~ /^[A-Z]$/ && $3 !~ /^[UC]$/ { sub(/:$/, "", $1); print ($3 ~ /^[VW]$/ ? "weak|" : "defines|") $1 "|" $2 }' >"$work/symbols"
(cd "$build" && xargs -d '\n' -r nm -P -A -u <"$work/built") |
  awk '{ sub(/:$/, "", $1); print "takes|" $1 "|" $2 }' >>"$work/symbols"
(cd "$build" && grep '\.o$' "$work/test-outputs" | xargs -d '\n' -r ls -d 2>/dev/null || true) >"$work/test-built"
(cd "$build" && xargs -d '\n' -r nm -P -A <"$work/test-built") |
  awk '$3 == "U" { sub(/:$/, "", $1); print "ttakes|" $1 "|" $2; next }
    $3 ~ /^[A-TX-Z]$/ && $3 != "C" { sub(/:$/, "", $1); print "tdefines|" $1 "|" $2 }' >>"$work/symbols"
qt_headers=""
if [ -f "$build/qt.txt" ]; then
  qt_headers=$(sed -n 's/^headers //p' "$build/qt.txt" | tr '\n' ' ')
  sed -n 's/^library //p' "$build/qt.txt" | xargs -d '\n' -r nm -D -P --defined-only 2>/dev/null |
    awk '$2 ~ /^[A-Z]$/ && $2 !~ /^[UA]$/ { sub(/@.*/, "", $1); print "qt|" $1 }' >>"$work/symbols"
fi
# The Debian libraries beside Qt that a Qt-free library may use (tramelo_system_library).
system_libraries=""
[ -f "$build/system.txt" ] && system_libraries=$(cut -d' ' -f1 "$build/system.txt" | tr '\n' ' ')

{
  sed 's/^/map|/' "$map"
  (cd "$src" && find . -type f ! -name CMakeLists.txt -print | sed 's#^\./#file|#')
  (cd "$src" && grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --exclude=CMakeLists.txt . || true) |
    sed -E 's%^\./([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">].*%include|\1|\3|\2%'
  # The table: | `name` | folder | half | `a`, `b` |
  sed -nE 's/^\| `([A-Za-z][A-Za-z0-9_]*)` \| ([a-z/]+) \| (core|windows|program) \| (.*) \|$/doc|\1|\2|\3|\4/p' "$doc" |
    sed -E 's/`//g; s/, / /g; s/\|none$/|/; s/ *$//'
  cat "$work/objects" "$work/members" "$work/made" "$work/deps" "$work/as-they-are" "$work/pending"
  sed 's/^/tprog|/' "$tests_map"
  sed 's/^/artifact|/' "$work/artifacts"
  cat "$work/test-objects" "$work/links"
  [ ! -f "$build/qt.txt" ] || sed -n 's/^library /qtlib|/p' "$build/qt.txt"
  paste -d'|' "$work/paths" "$work/found" "$work/real" | sed 's/^/path|/'
  sed 's/^/time|/' "$work/times"
  cat "$work/symbols"
} | awk -F'|' -v src="$src" -v build="$build" -v qt_headers="$qt_headers" -v system_libraries="$system_libraries" '
  function under(path, folder) { return path == folder || index(path, folder "/") == 1 }
  function names(l, other) { return other == l || index(" " uses[l] " ", " " other " ") > 0 }
  function qt(path, i, k, f) {
    k = split(qt_headers, f, " ")
    for (i = 1; i <= k; i++) if (under(path, f[i])) return 1
    return 0
  }
  # What the build makes for a target beside its include folder: its moc files, and what CMake
  # writes for a target (precompiled headers, unity sources).
  function made_for(path, t) { return index(path, "/" t "_autogen/") > 0 || path ~ /\/CMakeFiles\/[^\/]+\.dir\// }
  # A path of src/ as the map names it; one of the build as it is.
  function as_named(path) { return under(path, src) ? "src/" substr(path, length(src) + 2) : path }
  # Whether test program p is given library l, for what a target t compiled for it (a helper of
  # the tests made so reaches what it is given and keeps); what it tests, as its refusals name it.
  function given(p, l) { return index(" " tgiven[p] " ", " " l " ") > 0 }
  function reaches(p, t, l) { return t in helper ? given(t, l) : given(p, l) }
  function qt_free(p) { return p " (a test of Qt-free libraries)" }
  # A link word or input that is a library of Qt: -lQt6Core, its file by any of its names.
  function qt_library(word, i, base) {
    if (word ~ /^-lQt[0-9]/) return 1
    base = word; sub(/.*\//, "", base)
    if (base ~ /^libQt[0-9]/) return 1
    return (word in is) && (is[word] in qtlib)
  }
  function say(text) { if (!(text in said)) { said[text] = 1; print text; bad = 1 } }
  $1 == "map" {
    n++; lib[n] = $2; ours[$2] = 1; folder[$2] = $3; half[$2] = $4; uses[$2] = $5
    links[$2] = $7; root[$2] = $8; includes[$2] = $9; ourfolder[$3] = 1
    k = split($6, s, " ")
    for (i = 1; i <= k; i++) {
      if (s[i] in owner) { print s[i] " is in " owner[s[i]] " and in " $2; bad = 1 }
      owner[s[i]] = $2; sources[$2] = sources[$2] " " s[i]
    }
    next
  }
  $1 == "file" { files[++nf] = $2; next }
  $1 == "include" {
    ni++; incfile[ni] = $2; inchead[ni] = $3; incquoted[ni] = ($4 == "\"")
    if ($4 == "\"" || $3 in owner) inc[$2] = inc[$2] " " $3
    next
  }
  $1 == "doc" { d++; doclib[d] = $2; docline[d] = $2 "|" $3 "|" $4 "|" $5; next }
  $1 == "object" { no++; object[no] = $3; target[$3] = $2; source[$3] = $4; next }
  $1 == "folder" { if (!(($2 "|" $3) in folderseen)) { folderseen[$2 "|" $3] = 1; nfo++; fot[nfo] = $2; fod[nfo] = $3 }; next }
  $1 == "member" { nme++; memt[nme] = $2; memo[nme] = $3; next }
  $1 == "made" { made[$2] = 1; next }
  $1 == "madefrom" { nmf++; mff[nmf] = $2; mfi[nmf] = $3; next }
  $1 == "pch" { npch++; pchobj[npch] = $2; pchout[npch] = $3; next }
  $1 == "is" { is[$2] = $3; next }
  $1 == "unconfigured" { unconfigured[++nun] = $2; next }
  $1 == "pending" { pending[++npe] = $2; next }
  $1 == "unbuilt" { unbuilt[$2] = 1; next }
  $1 == "dep" { nd++; depobj[nd] = $2; deppath[nd] = $3; depsof[$2] = depsof[$2] " " nd; next }
  $1 == "path" { found[$2] = $3; real[$2] = $4; next }
  $1 == "time" { time[$3] = $2; next }
  $1 == "defines" {
    if (!($3 in definer)) definer[$3] = target[$2]
    else if (definer[$3] != target[$2] && $3 != "main" && !(($3 "|" target[$2]) in twice)) {
      twice[$3 "|" target[$2]] = 1; ntw++; twsym[ntw] = $3; twt[ntw] = target[$2]; two[ntw] = $2
    }
    next
  }
  $1 == "weak" { if (index(" " weakdefiners[$3] " ", " " target[$2] " ") == 0) weakdefiners[$3] = weakdefiners[$3] " " target[$2]; next }
  $1 == "takes" { ntk++; takeobj[ntk] = $2; takesym[ntk] = $3; next }
  $1 == "qt" { qtsym[$2] = 1; next }
  $1 == "tprog" && $3 == "helper" { tgiven[$2] = $4; helper[$2] = 1; next }
  $1 == "tprog" { ntp++; tp[ntp] = $2; thalf[$2] = $3; tgiven[$2] = $4; next }
  $1 == "tobject" { ttarget[$3] = $2; tsource[$3] = $4; next }
  $1 == "tfolder" { if (index(" " tfolders[$2] " ", " " $3 " ") == 0) tfolders[$2] = tfolders[$2] " " $3; next }
  $1 == "tin" { ntin++; tinp[ntin] = $2; tino[ntin] = $3; tprogs[$3] = tprogs[$3] " " $2; next }
  $1 == "artifact" { archiveof[$3] = $2; next }
  $1 == "linkin" || $1 == "linkword" { nli++; lip[nli] = $2; liw[nli] = $3; next }
  $1 == "needed" { nne++; nep[nne] = $2; nen[nne] = $3; next }
  $1 == "qtlib" { qtlib[$2] = 1; next }
  $1 == "ttakes" { nttk++; ttko[nttk] = $2; ttks[nttk] = $3; next }
  $1 == "tdefines" { ntdf++; tdfo[ntdf] = $2; tdfs[ntdf] = $3; next }
  END {
    compiled_re = "\\.(cpp|cc|cxx|c\\+\\+|C|c)$"
    for (i = 1; i <= no; i++) { object_source[object[i]] = source[object[i]]; source[object[i]] = is[source[object[i]]] }
    for (i = 1; i <= nf; i++)
      if (!(files[i] in owner)) { print "src/" files[i] " belongs to no library (its folder'"'"'s CMakeLists.txt)"; bad = 1 }

    # Each include as it is written.
    for (i = 1; i <= ni; i++) {
      f = incfile[i]; h = inchead[i]
      if (!(f in owner)) continue
      l = owner[f]
      shown = incquoted[i] ? "\"" h "\"" : "<" h ">"
      split(h, parts, "/")
      if (h ~ /(^|\/)\.\.?(\/|$)/ || h ~ /^\//) {
        print "src/" f " includes " shown ": a header is included as <folder>/<header>, from the folder of its library"
        bad = 1
      } else if (h in owner) {
        if (owner[h] != l && !((" " uses[l] " ") ~ (" " owner[h] " "))) {
          print "src/" f " includes " shown " of " owner[h] ", which " l " does not name"; bad = 1
        }
      } else if (incquoted[i] || parts[1] in ourfolder) {
        print "src/" f " includes " shown ", which is no header of a library"; bad = 1
      } else if (half[l] == "core" && (h ~ /^Q/ || h ~ /^qt[0-9]*\// || h ~ /(^|\/)Qt[A-Za-z]*\//)) {
        print "src/" f " includes Qt'"'"'s " shown " in the Qt-free " l; bad = 1
      }
    }

    for (x = 1; x <= n; x++) {
      name = lib[x]
      delete seen; delete reached; delete queue
      qn = split(sources[name], queue, " ")
      for (i = 1; i <= qn; i++) seen[queue[i]] = 1
      for (q = 1; q <= qn; q++) {
        m = split(inc[queue[q]], heads, " ")
        for (j = 1; j <= m; j++) {
          h = heads[j]
          if (!(h in owner)) continue
          if (owner[h] != name) reached[owner[h]] = 1
          if (!(h in seen)) { seen[h] = 1; queue[++qn] = h }
        }
      }
      k = split(uses[name], named, " ")
      delete isnamed
      for (i = 1; i <= k; i++) {
        isnamed[named[i]] = 1
        if (!(named[i] in reached)) { print name " names " named[i] " but reaches none of its headers"; bad = 1 }
      }
      for (r in reached)
        if (!(r in isnamed)) { print name " reaches headers of " r " without naming it"; bad = 1 }

      # What the target links and where its headers come from, however they were added.
      k = split(links[name], linked, " ")
      for (i = 1; i <= k; i++) {
        t = linked[i]
        if (t in ours) {
          if (!(t in isnamed)) { print name " links " t " without naming it"; bad = 1 }
        } else if (half[name] == "core" && index(" " system_libraries " ", " " t " ") == 0) {
          print name " is Qt-free and links " t ", which is no Qt-free library of ours"; bad = 1
        }
      }
      k = split(includes[name], folders, " ")
      for (i = 1; i <= k; i++)
        if (folders[i] != root[name]) { print name " has the include folder " folders[i] " beside its own"; bad = 1 }

      mapline[x] = name "|" folder[name] "|" half[name] "|" uses[name]
    }
    # What the build made: each object there and newer than every file the compiler read for it,
    # the build configured since its files changed and nothing left to build.
    for (i = 1; i <= no; i++) compiled[target[object[i]]] = 1
    for (x = 1; x <= n; x++)
      if (!(lib[x] in compiled) && sources[lib[x]] ~ / [^ ]*\.([ch]pp|cc|cxx|c\+\+|C)( |$)/) {
        print lib[x] " has sources to compile, and the compile commands hold none of its objects"; bad = 1
      }
    for (i = 1; i <= nun; i++) { print as_named(unconfigured[i] ~ /^\// ? unconfigured[i] : build "/" unconfigured[i]) " has changed since the build was configured: build first"; bad = 1 }
    if (npe) {
      print "the build is not current, ninja would still do this for the libraries, programs and test programs (build first):"
      for (i = 1; i <= npe && i <= 5; i++) print "  " pending[i]
      bad = 1
    }
    for (i = 1; i <= no; i++) {
      o = object[i]
      if (!(o in time) || o in unbuilt) { print as_named(source[o]) " is not built (" o "): build first"; bad = 1; stale[o] = 1 }
    }
    # Each made of what it compiles of its own sources: no object of another target, no source of
    # another library.
    for (i = 1; i <= nme; i++)
      if (!(memo[i] in target) || target[memo[i]] != memt[i]) {
        print memt[i] " takes in the object " memo[i] ", which it does not compile of its sources: a library is made of its own"
        bad = 1
      }
    # A source the build folder holds is one a step of the build makes for it (a moc file, the
    # messages and pictures compiled in) or one CMake writes for the target (a unity source), not
    # a copy the configure made; one outside src/ and the build is none of its own.
    for (i = 1; i <= nmf; i++) {
      f = mfi[i]; rel = substr(f, length(src) + 2)
      if (under(f, src) && rel ~ compiled_re && rel in owner) madeof[mff[i]] = owner[rel]
    }
    for (i = 1; i <= no; i++) {
      o = object[i]; f = source[o]; t = target[o]; rel = substr(f, length(src) + 2)
      if (under(f, src) && rel in owner && owner[rel] != t) {
        print t " compiles " as_named(f) " of " owner[rel] " (" o "): a library is made of its own sources"
        bad = 1
      } else if (under(f, build) && (index(f, "/" t "_autogen/") || index(f, "/CMakeFiles/" t ".dir/Unity/") ||
                 index(f, "/CMakeFiles/" t ".dir/cmake_pch"))) {
        # Its moc files, unity sources and the source of its precompiled headers, which include
        # only what the reading below sees.
      } else if (under(f, build) && !(object_source[o] in made)) {
        print t " compiles " f ", which the configure wrote and no step of the build makes (" o "): a library is made of its own sources"
        bad = 1
      } else if (under(f, build) && object_source[o] in madeof && madeof[object_source[o]] != t) {
        print t " compiles " f ", which the build makes of a source of " madeof[object_source[o]] " (" o "): a library is made of its own sources"
        bad = 1
      } else if (!under(f, src) && !under(f, build)) {
        print t " compiles " f ", outside src/ and the build (" o "): a library is made of its own sources"
        bad = 1
      }
    }
    # The code another defines, however the build came to compile it here (a step reading a source
    # of another library without saying so, the moc file of another target, a copy of its code).
    for (i = 1; i <= ntw; i++) {
      print definer[twsym[i]] " and " twt[i] " both define " twsym[i] " (" two[i] "): a library is made of its own sources"
      bad = 1
    }
    # What an object took from precompiled headers is what the compiler read for it.
    for (i = 1; i <= npch; i++) {
      k = split(depsof[pchout[i]], from, " ")
      for (j = 1; j <= k; j++) { nd++; depobj[nd] = pchobj[i]; deppath[nd] = deppath[from[j]] }
    }
    for (i = 1; i <= nd; i++) {
      o = depobj[i]; p = deppath[i]
      if (!(o in target) || o in stale) continue
      if (!(p in time) || time[p] > time[o]) {
        print as_named(source[o]) " has changed since the build made " o " (" as_named(real[p]) "): build first"; bad = 1
        stale[o] = 1
      }
    }

    # Every header the compiler read, however the include was written.
    for (i = 1; i <= nd; i++) {
      o = depobj[i]
      if (!(o in target)) continue
      t = target[o]; f = source[o]; h = real[deppath[i]]; as = found[deppath[i]]
      if (h == f) continue
      # A source of src/, or of the sources of src/ a unity build joins (which it includes by
      # their place).
      ours_source = under(f, src) || f ~ /\/CMakeFiles\/[^\/]+\.dir\/Unity\/unity_[^\/]*$/
      if (under(h, src)) {
        hh = substr(h, length(src) + 2)
        if (!(hh in owner)) {
          print as_named(f) " reaches " as_named(h) ", which is no header of a library"; bad = 1
        } else if (!names(t, owner[hh])) {
          print as_named(f) " reaches " as_named(h) " of " owner[hh] ", which " t " does not name"; bad = 1
        }
        joined = owner[hh] == t && hh !~ /\.h$/ && !under(f, src)
        if (hh ~ compiled_re && owner[hh] != t) {
          print as_named(f) " reaches " as_named(h) ", a source of " owner[hh] ": a library is made of its own sources"; bad = 1
        }
        if (ours_source && !joined && !under(as, build "/include")) {
          print as_named(f) " reaches " as_named(h) " by its place in src/: a header is reached through the include folder of its library, as <folder>/<header>"
          bad = 1
        }
      } else if (under(h, build "/include")) {
        l = substr(h, length(build) + 10); sub(/\/.*/, "", l)
        if (!(l in ours)) {
          print as_named(f) " reaches " h ", in the include folders of no library"; bad = 1
        } else if (!names(t, l)) {
          print as_named(f) " reaches " h " of " l ", which " t " does not name"; bad = 1
        } else if (owner[substr(h, length(build) + 11 + length(l))] != l) {
          # Not a link to a header of the library nor one it generates: a copy the build made.
          print as_named(f) " reaches " h ", which is no header of " l; bad = 1
        }
      } else if (under(h, build) && !made_for(h, t)) {
        print as_named(f) " reaches " h ", which the build made outside the include folders of the libraries"; bad = 1
      } else if (!under(h, build) && half[t] == "core" && qt(h)) {
        print as_named(f) " reaches Qt'"'"'s " h " in the Qt-free " t; bad = 1
      }
    }

    # The include folders its compile commands give, by whatever option they were added.
    for (i = 1; i <= nfo; i++) {
      t = fot[i]; dir = is[fod[i]]
      if (under(dir, src)) {
        print t " is compiled with the include folder " as_named(dir) ": a header is reached through the include folder of its library"
        bad = 1
      } else if (under(dir, build "/include")) {
        l = substr(dir, length(build) + 10); sub(/\/.*/, "", l)
        if (!(l in ours) || !names(t, l)) { print t " is compiled with the include folder " dir ", of a library it does not name"; bad = 1 }
      } else if (under(dir, build) && !made_for(dir, t)) {
        print t " is compiled with the include folder " dir ", which holds the headers of no library"; bad = 1
      } else if (!under(dir, build) && half[t] == "core" && qt(dir)) {
        print t " is Qt-free and is compiled with Qt'"'"'s include folder " dir; bad = 1
      }
    }

    # What its objects take, however it was declared: each symbol of a library of ours from
    # its own or one it names, none of Qt in a Qt-free one.
    for (i = 1; i <= ntk; i++) {
      t = target[takeobj[i]]; x = takesym[i]
      if ((t "|" x) in taken) continue
      taken[t "|" x] = 1
      if (x in definer && !names(t, definer[x])) {
        print t " takes " x " of " definer[x] ", which it does not name"; bad = 1
      } else if (!(x in definer) && x in weakdefiners && !(x in qtsym)) {
        # Made only where it is used, or weak: from the target itself or one it names.
        k = split(weakdefiners[x], from, " ")
        for (j = 1; j <= k && !names(t, from[j]); j++) {}
        if (j > k) { print t " takes " x " of " from[1] ", which it does not name"; bad = 1 }
      } else if (!(x in definer) && half[t] == "core" && x in qtsym) {
        print t " is Qt-free and takes Qt'"'"'s " x; bad = 1
      }
    }

    # The test programs, read as the libraries are: what each is made of (its own objects, those
    # of an object library or of a helper it links) and what its link takes in.
    for (i = 1; i <= nme; i++) memberof[memo[i]] = memt[i]
    # What the link of a test program may take in: the libraries it is given, and what those link in
    # turn (a static library brings what the libraries it names link).
    for (i = 1; i <= ntp; i++) {
      p = tp[i]; linkable[p] = " " tgiven[p] " "
      for (grown = 1; grown;) {
        grown = 0; k = split(linkable[p], have, " ")
        for (j = 1; j <= k; j++) {
          m = split(uses[have[j]], more, " ")
          for (q = 1; q <= m; q++)
            if (index(linkable[p], " " more[q] " ") == 0) { linkable[p] = linkable[p] more[q] " "; grown = 1 }
        }
      }
    }
    for (i = 1; i <= ntin; i++) {
      p = tinp[i]; o = tino[i]
      if (o in target || o in memberof) {
        say(p " takes in the object " o " of " (o in target ? target[o] : memberof[o]) ": a test program links the libraries, not their objects")
        continue
      }
      if (!(o in ttarget)) continue
      t = ttarget[o]; f = is[tsource[o]]; rel = substr(f, length(src) + 2)
      made_of = t == p ? p " compiles " : p " takes in " o ", compiled by " t " of "
      where = t == p ? " (" o ")" : ""
      if (under(f, src))
        say(made_of as_named(f) (rel in owner ? " of " owner[rel] : ", which is no source of a library") where ": a test program is made of the tests'"'"' own sources")
      else if (under(f, build) && tsource[o] in madeof)
        say(made_of f ", which the build makes of a source of " madeof[tsource[o]] where ": a test program is made of the tests'"'"' own sources")
      # The include folders its compile command gives.
      k = split(tfolders[t], dirs, " ")
      for (j = 1; j <= k; j++) {
        dir = is[dirs[j]]
        if (under(dir, src)) say(t " is compiled with the include folder " as_named(dir) ": a header is reached through the include folder of its library")
        else if (under(dir, build "/include")) {
          l = substr(dir, length(build) + 10); sub(/\/.*/, "", l)
          if (!(l in ours) || !reaches(p, t, l)) say(t " is compiled with the include folder " dir ", of a library " p " is not given")
        } else if (!under(dir, build) && thalf[p] == "core" && qt(dir))
          say(t " is compiled with Qt'"'"'s include folder " dir ", and linked into " qt_free(p))
      }
    }
    # Every header the compiler read for them, however the include was written.
    for (i = 1; i <= nd; i++) {
      o = depobj[i]
      if (!(o in tprogs) || !(o in ttarget)) continue
      t = ttarget[o]; f = is[tsource[o]]; h = real[deppath[i]]; as = found[deppath[i]]
      if (h == f) continue
      k = split(tprogs[o], progs, " ")
      for (j = 1; j <= k; j++) {
        p = progs[j]
        if (under(h, src)) {
          hh = substr(h, length(src) + 2)
          if (!(hh in owner)) say(as_named(f) " reaches " as_named(h) ", which is no header of a library")
          else if (!reaches(p, t, owner[hh])) say(as_named(f) " reaches " as_named(h) " of " owner[hh] ", which " p " is not given")
          if (hh in owner && hh ~ compiled_re) say(as_named(f) " reaches " as_named(h) ", a source of " owner[hh] ": a test program is made of the tests'"'"' own sources")
          if (!under(as, build "/include")) say(as_named(f) " reaches " as_named(h) " by its place in src/: a header is reached through the include folder of its library, as <folder>/<header>")
        } else if (under(h, build "/include")) {
          l = substr(h, length(build) + 10); sub(/\/.*/, "", l)
          if (!(l in ours)) say(as_named(f) " reaches " h ", in the include folders of no library")
          else if (!reaches(p, t, l)) say(as_named(f) " reaches " h " of " l ", which " p " is not given")
          else if (owner[substr(h, length(build) + 11 + length(l))] != l) say(as_named(f) " reaches " h ", which is no header of " l)
        } else if (!under(h, build) && thalf[p] == "core" && qt(h))
          say(as_named(f) " reaches Qt'"'"'s " h " in " qt_free(p))
      }
    }
    # What their objects take and define, however it was declared.
    for (i = 1; i <= nttk; i++) {
      o = ttko[i]; x = ttks[i]
      k = split(tprogs[o], progs, " ")
      for (j = 1; j <= k; j++) {
        p = progs[j]
        t = ttarget[o]
        if (x in definer && !reaches(p, t, definer[x])) say(p " takes " x " of " definer[x] ", which it is not given")
        else if (!(x in definer) && x in weakdefiners && !(x in qtsym)) {
          m = split(weakdefiners[x], from, " ")
          for (q = 1; q <= m && !reaches(p, t, from[q]); q++) {}
          if (q > m) say(p " takes " x " of " from[1] ", which it is not given")
        } else if (!(x in definer) && thalf[p] == "core" && x in qtsym) say(qt_free(p) " takes Qt'"'"'s " x)
      }
    }
    for (i = 1; i <= ntdf; i++) {
      o = tdfo[i]; x = tdfs[i]
      if (x in definer && x != "main" && o in tprogs)
        say(substr(tprogs[o], 2) " and " definer[x] " both define " x " (" o "): a test program is made of the tests'"'"' own sources")
    }
    # What their links take in and the words of their link commands: only the libraries of ours
    # each is given, and for a test of Qt-free libraries no library of Qt.
    for (i = 1; i <= nli; i++) {
      p = lip[i]; w = liw[i]; l = ""
      if (w in archiveof) l = archiveof[w]
      else if ((w in is) && (is[w] in archiveof)) l = archiveof[is[w]]
      else if (w ~ /^-l/ && substr(w, 3) in ours) l = substr(w, 3)
      else {
        base = w; sub(/.*\//, "", base)
        if (base ~ /^lib.*\.a$/ && substr(base, 4, length(base) - 5) in ours) l = substr(base, 4, length(base) - 5)
      }
      if (l != "" && index(linkable[p], " " l " ") == 0) say(p " links " l " (" w "), which it is not given")
      if (thalf[p] == "core" && qt_library(w)) say(qt_free(p) " is linked with Qt'"'"'s " w)
    }
    for (i = 1; i <= nne; i++)
      if (nen[i] ~ /^libQt[0-9]/) say(qt_free(nep[i]) " needs Qt'"'"'s " nen[i] " to run")

    if (d != n) { print "docs/ARCHITECTURE.md lists " d + 0 " libraries and programs, the build has " n; bad = 1 }
    for (x = 1; x <= n || x <= d; x++)
      if (mapline[x] != docline[x]) {
        print "docs/ARCHITECTURE.md, library table line " x ": \"" docline[x] "\"; the build: \"" mapline[x] "\""
        bad = 1
      }
    exit bad
  }' >"$work/found-faults" || status=$?
# The symbols as they are written in C++.
c++filt <"$work/found-faults"
exit "${status:-0}"
