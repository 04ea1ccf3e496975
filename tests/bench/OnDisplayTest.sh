#!/usr/bin/env bash
# OnDisplayTest.sh <OnDisplay.sh>: the command on_display runs finds the window manager managing
# windows. Sixteen displays of their own, four at a time, their window managers sharing one core
# as on a busy machine, each with a plain X client (xev) started at once: its window is mapped.
# A client started when openbox merely names itself on the root window, before the end of its
# start, kept its window unmapped in one start of three here, as a program then keeps its windows
# (the clock program's start chooser never painted). Skipped (77) without Xvfb, openbox or the X
# utilities.
set -euo pipefail
on_display=$1
for tool in xvfb-run openbox xev xwininfo taskset; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cpu=$(awk '/^Cpus_allowed_list/ {print $2}' /proc/self/status | cut -d, -f1 | cut -d- -f1)
printf '#!/bin/sh\nexec taskset -c %s %s "$@"\n' "$cpu" "$(command -v openbox)" >"$work/bin/openbox"
chmod +x "$work/bin/openbox"
# The client's window, mapped within ten seconds or not.
cat >"$work/probe.sh" <<'PROBE'
xev -name on-display-probe >/dev/null 2>&1 &
client=$!
seen=unmapped
for _ in $(seq 100); do
  if xwininfo -name on-display-probe 2>/dev/null | grep -q IsViewable; then seen=mapped; break; fi
  sleep 0.1
done
kill "$client"
echo "$seen"
PROBE
for round in 1 2 3 4; do
  for session in 1 2 3 4; do
    PATH="$work/bin:$PATH" bash "$on_display" bash "$work/probe.sh" >"$work/out.$round.$session" 2>&1 &
  done
  wait
done
unmapped=$(cat "$work"/out.* | grep -cx unmapped || true)
mapped=$(cat "$work"/out.* | grep -cx mapped || true)
if [ "$mapped" -ne 16 ]; then
  echo "of 16 windows mapped at once, $unmapped were never mapped"
  cat "$work"/out.*
  exit 1
fi
