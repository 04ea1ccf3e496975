#!/usr/bin/env bash
# What the build cannot see for itself in the libraries of src/ (cmake/TrameloLibrary.cmake),
# from the map the configure writes (libraries.txt: name|folder|half|uses|sources):
# - every source and header of src/ belongs to one library (or is a program's `main`);
# - a library names the libraries whose headers its files reach, through the headers they
#   include, and no more (one it names but does not reach is a wall left open);
# - the table of libraries in docs/ARCHITECTURE.md is the map, line for line.
# That a library reaches no header of one it does not name, nor of one above it, the build
# itself holds.
#   LibraryUses.sh <src folder> <libraries.txt> <ARCHITECTURE.md>
set -euo pipefail
src=${1:?usage: $0 <src folder> <libraries.txt> <ARCHITECTURE.md>}
map=${2:?}
doc=${3:?}

{
  sed 's/^/map|/' "$map"
  (cd "$src" && find . -path ./programs -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./#file|#')
  (cd "$src" && grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.cpp' . || true) |
    sed -E 's%^\./([^:]*):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*%include|\1|\2%'
  # The table: | `name` | folder | half | `a`, `b` |
  sed -nE 's/^\| `([a-z][a-z0-9_]*)` \| ([a-z/]+) \| (core|windows) \| (.*) \|$/doc|\1|\2|\3|\4/p' "$doc" |
    sed -E 's/`//g; s/, / /g; s/\|none$/|/; s/ *$//'
} | awk -F'|' '
  $1 == "map" {
    n++; lib[n] = $2; folder[$2] = $3; half[$2] = $4; uses[$2] = $5
    k = split($6, s, " ")
    for (i = 1; i <= k; i++) {
      if (s[i] in owner) { print s[i] " is in " owner[s[i]] " and in " $2; bad = 1 }
      owner[s[i]] = $2; sources[$2] = sources[$2] " " s[i]
    }
    next
  }
  $1 == "file" { files[++nf] = $2; next }
  $1 == "include" { inc[$2] = inc[$2] " " $3; next }
  $1 == "doc" { d++; doclib[d] = $2; docline[d] = $2 "|" $3 "|" $4 "|" $5; next }
  END {
    for (i = 1; i <= nf; i++)
      if (!(files[i] in owner)) { print "src/" files[i] " belongs to no library (its folder'"'"'s CMakeLists.txt)"; bad = 1 }
    for (l = 1; l <= n; l++) {
      name = lib[l]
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
      mapline[l] = name "|" folder[name] "|" half[name] "|" uses[name]
    }
    if (d != n) { print "docs/ARCHITECTURE.md lists " d + 0 " libraries, the build has " n; bad = 1 }
    for (l = 1; l <= n || l <= d; l++)
      if (mapline[l] != docline[l]) {
        print "docs/ARCHITECTURE.md, library table line " l ": \"" docline[l] "\"; the build: \"" mapline[l] "\""
        bad = 1
      }
    exit bad
  }'
