#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free
# display itself (-displayfd), so tests that run side by side never meet on
# one display; it stops when the command ends.
#   on_x_server.sh COMMAND [ARGS...]
set -u
command -v Xvfb >/dev/null || { echo "FAIL: no X server: Xvfb is missing (Debian package xvfb)"; exit 1; }
dir=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1920x1080x24 3>"$dir/display" 2>"$dir/log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
for _ in $(seq 200); do
  [ "$(wc -l <"$dir/display")" -ge 1 ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
display=$(head -n 1 "$dir/display")
if [ -z "$display" ]; then
  echo "FAIL: the X server did not start"
  cat "$dir/log"
  exit 1
fi
DISPLAY=:$display "$@"
