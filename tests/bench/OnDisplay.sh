#!/usr/bin/env bash
# OnDisplay.sh <command...>: the command on a display as a desktop has one, an X server of its
# own (Xvfb, 1920 x 1080) with a window manager (openbox) that maps, frames and focuses the
# windows; offscreen, and said so, where the machine has no Xvfb. The command starts once the
# window manager manages windows: openbox names itself on the root window early in its start, and
# a window mapped between that and the end of its start is never mapped (nor painted); it runs its
# startup command once it manages them.
set -euo pipefail
if ! command -v xvfb-run >/dev/null; then
  echo "offscreen (no xvfb-run): these figures are not a display's"
  QT_QPA_PLATFORM=offscreen exec "$@"
fi
# Inside the server: the window manager, and the command once it manages the screen.
# shellcheck disable=SC2016
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  unset QT_QPA_PLATFORM
  wm=""
  if command -v openbox >/dev/null; then
    ready=$(mktemp -u)
    mkfifo "$ready"
    exec 3<>"$ready"
    openbox --sm-disable --startup "sh -c '\''echo >$ready'\''" >/dev/null 2>&1 &
    wm=$!
    read -r -t 30 -u 3 _ || echo "the window manager (openbox) did not start within 30 s"
    exec 3>&-
    rm -f "$ready"
  else
    echo "no window manager (openbox): the windows are not framed"
  fi
  rc=0
  "$@" || rc=$?
  [ -z "$wm" ] || kill "$wm" 2>/dev/null
  exit $rc' on_display "$@"
