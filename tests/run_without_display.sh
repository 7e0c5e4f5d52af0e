#!/usr/bin/env bash
# ./scripts/run without a display: one line that says so, a failed exit, and
# nothing installed or built first.
#   run_without_display.sh SOURCE_FOLDER
set -u
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
rmdir "$build"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LUMAFORM_BUILD="$build" \
      timeout 20 bash "$1/scripts/run" 2>&1 </dev/null)
status=$?
fail() { echo "FAIL: $1"; echo "--- output:"; echo "$out"; exit 1; }
[ "$status" -ne 0 ] || fail "exit status 0"
[ "$status" -ne 124 ] || fail "still running after 20 seconds (installing or building?)"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "not one line"
case "$out" in
  *"graphical session"*) ;;
  *) fail "the line does not say that a graphical session is needed" ;;
esac
[ ! -e "$build" ] || fail "a build was started"
echo "PASS: $out"
