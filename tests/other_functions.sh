#!/usr/bin/env bash
# Runs the test functions of a Qt Test executable that the names given leave
# out: those run in CTest entries of their own, and every other function,
# one added later too, runs here.
#   other_functions.sh EXECUTABLE FUNCTION...
set -u
exe=$1
shift
listed=$("$exe" -functions) || { echo "FAIL: $exe -functions did not list its test functions"; exit 1; }
functions=()
while read -r f; do
  [ -n "$f" ] && functions+=("${f%()}")
done <<<"$listed"
# A name that no function bears would leave that function out of every entry.
for name in "$@"; do
  found=0
  for f in "${functions[@]}"; do
    [ "$f" = "$name" ] && found=1
  done
  [ $found -eq 1 ] || { echo "FAIL: $exe has no test function $name"; exit 1; }
done
rest=()
for f in "${functions[@]}"; do
  named=0
  for name in "$@"; do
    [ "$f" = "$name" ] && named=1
  done
  [ $named -eq 0 ] && rest+=("$f")
done
if [ ${#rest[@]} -eq 0 ]; then
  echo "PASS: every test function of $exe runs in another entry"
  exit 0
fi
exec "$exe" "${rest[@]}"
