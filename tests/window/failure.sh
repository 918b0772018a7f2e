#!/bin/bash
# failure.sh GAME: starts the game on the current display with a saved game that cannot be read, and expects the
# reason in a box on the desktop as well as on standard error, and the game to end once the box is closed.
set -euo pipefail

work=$(mktemp -d)
mkdir -p "$work/data"
echo "This is no saved game." >"$work/data/progress.sqlite"
# The box opens under a UTF-8 locale too, but then its name is not one that xdotool reads, so it is looked
# for under the plain one.
LC_ALL=C SDL_AUDIODRIVER=dummy "$1" --data-dir "$work/data" >"$work/log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
  cat "$work/log"
  echo "Window test failed: $1" >&2
  exit 1
}

box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora$' | head -1) || fail "no box opened"
kill -0 "$game" 2>/dev/null || fail "the game did not wait for the box to be closed"
grep -q "^velmora: " "$work/log" || fail "the reason is not on standard error"

xdotool windowfocus --sync "$box" key Return
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
status=0
wait "$game" || status=$?
[ "$status" = 1 ] || fail "the game ended with $status"
echo "Window test passed"
