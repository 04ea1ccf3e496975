#!/usr/bin/env bash
# What the build cannot see for itself in the libraries and programs of src/
# (cmake/TrameloLibrary.cmake), from the map the configure writes (libraries.txt:
# name|folder|half|uses|sources|links|include root|include folders):
# - every source and header of src/, of every folder, belongs to one library or program;
# - a file includes a header of ours only as <folder>/<header> of its own library or of one its
#   library names: a relative name ("../print/X.h") or one the library does not name is refused,
#   however the compiler would find it;
# - a library names the libraries whose headers its files reach, through the headers they
#   include, and no more (one it names but does not reach is a wall left open);
# - a library links only the libraries of ours it names, and a Qt-free one nothing else at all
#   (Qt, by whatever name); it has no include folder but its own; a Qt-free one includes no Qt
#   header;
# - the table of libraries in docs/ARCHITECTURE.md is the map, line for line.
#   LibraryUses.sh <src folder> <libraries.txt> <ARCHITECTURE.md>
set -euo pipefail
src=${1:?usage: $0 <src folder> <libraries.txt> <ARCHITECTURE.md>}
map=${2:?}
doc=${3:?}

{
  sed 's/^/map|/' "$map"
  (cd "$src" && find . -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./#file|#')
  (cd "$src" && grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' --include='*.h' --include='*.cpp' . || true) |
    sed -E 's%^\./([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]*)[">].*%include|\1|\3|\2%'
  # The table: | `name` | folder | half | `a`, `b` |
  sed -nE 's/^\| `([A-Za-z][A-Za-z0-9_]*)` \| ([a-z/]+) \| (core|windows|program) \| (.*) \|$/doc|\1|\2|\3|\4/p' "$doc" |
    sed -E 's/`//g; s/, / /g; s/\|none$/|/; s/ *$//'
} | awk -F'|' '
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
  END {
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
        } else if (half[name] == "core") {
          print name " is Qt-free and links " t ", which is no Qt-free library of ours"; bad = 1
        }
      }
      k = split(includes[name], folders, " ")
      for (i = 1; i <= k; i++)
        if (folders[i] != root[name]) { print name " has the include folder " folders[i] " beside its own"; bad = 1 }

      mapline[x] = name "|" folder[name] "|" half[name] "|" uses[name]
    }
    if (d != n) { print "docs/ARCHITECTURE.md lists " d + 0 " libraries and programs, the build has " n; bad = 1 }
    for (x = 1; x <= n || x <= d; x++)
      if (mapline[x] != docline[x]) {
        print "docs/ARCHITECTURE.md, library table line " x ": \"" docline[x] "\"; the build: \"" mapline[x] "\""
        bad = 1
      }
    exit bad
  }'
