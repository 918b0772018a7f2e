#!/bin/bash
# click.sh GAME: starts the game in a real window on the current display and clicks through the opening scene
# with the real pointer.
set -euo pipefail

work=$(mktemp -d)
SDL_AUDIODRIVER=dummy "$1" --verbose --data-dir "$work/data" >"$work/log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true; wait; rm -rf "$work"' EXIT

fail() {
  cat "$work/log"
  echo "Window test failed: $1" >&2
  exit 1
}

# wait_for_line TEXT: waits until the game has printed it.
wait_for_line() {
  for _ in $(seq 600); do
    grep -qF "$1" "$work/log" && return
    kill -0 "$game" 2>/dev/null || fail "the game has ended"
    sleep 0.1
  done
  fail "the game never printed \"$1\""
}

# click X Y: in percent of the window, from its top left.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH * $1 / 100)) $((HEIGHT * $2 / 100)) sleep 0.2 click 1
}

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Velmora' | head -1) || fail "no window opened"
wait_for_line "all main bundles were loaded"

# The clicks have to land right in a window that has been resized too, here to 9:21 and then to landscape.
xdotool windowmove "$window" 0 0 windowsize "$window" 396 924 sleep 0.5
xdotool windowsize "$window" 900 640 sleep 0.5

# Each line of the opening scene waits for a click, and its question for one on an answer, which lies here too.
# Only then does the first date begin.
date_begun="Start tutorial type = Match3StartMatch"
for _ in $(seq 400); do
  grep -qF "$date_begun" "$work/log" && break
  kill -0 "$game" 2>/dev/null || fail "the game ended on a click"
  click 50 73
done
grep -qF "$date_begun" "$work/log" || fail "the clicks did not lead through the opening scene"
echo "Window test passed"
