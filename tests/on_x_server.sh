#!/usr/bin/env bash
# Runs a command on a virtual X server of its own. The server picks a free
# display itself (-displayfd), so tests that run side by side never meet on
# one display; it stops when the command ends.
#   on_x_server.sh COMMAND [ARGS...]
# LUMAFORM_SCREEN gives the screen's size (default 1920x1080);
# LUMAFORM_WINDOW_MANAGER a window manager's command to run on the server
# first (it frames and places the windows as on a desktop).
# The server never resets: it would each time its last client goes (the
# check below that the manager is up), and a client that connects meanwhile,
# the manager itself, is turned away.
set -u
command -v Xvfb >/dev/null || { echo "FAIL: no X server: Xvfb is missing (Debian package xvfb)"; exit 1; }
if [ -n "${LUMAFORM_WINDOW_MANAGER:-}" ]; then
  command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (Debian package xdotool)"; exit 1; }
fi
dir=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 "${LUMAFORM_SCREEN:-1920x1080}x24" 3>"$dir/display" 2>"$dir/log" &
server=$!
manager=""
trap '[ -n "$manager" ] && kill "$manager" 2>/dev/null; kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$dir"' EXIT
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
if [ -n "${LUMAFORM_WINDOW_MANAGER:-}" ]; then
  command -v "${LUMAFORM_WINDOW_MANAGER%% *}" >/dev/null \
    || { echo "FAIL: no window manager: ${LUMAFORM_WINDOW_MANAGER%% *} is missing"; exit 1; }
  # Its own home, so it reads and writes nothing of the user's.
  HOME=$dir XDG_CONFIG_HOME=$dir XDG_CACHE_HOME=$dir DISPLAY=:$display $LUMAFORM_WINDOW_MANAGER >"$dir/manager.log" 2>&1 &
  manager=$!
  # The command starts once the manager has taken the screen: a window shown
  # before that is framed later, behind Qt's back, and Qt goes on taking it
  # for unframed. The manager names the current desktop once it has.
  for _ in $(seq 1200); do
    DISPLAY=:$display xdotool get_desktop >/dev/null 2>&1 && break
    kill -0 "$manager" 2>/dev/null || { echo "FAIL: the window manager ended"; cat "$dir/manager.log"; exit 1; }
    sleep 0.05
  done
  DISPLAY=:$display xdotool get_desktop >/dev/null 2>&1 \
    || { echo "FAIL: the window manager did not take the screen in a minute"; cat "$dir/manager.log"; exit 1; }
fi
DISPLAY=:$display "$@"
