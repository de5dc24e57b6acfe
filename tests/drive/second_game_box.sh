#!/usr/bin/env bash
# A second game opened from a desktop on the data folder of a running one says why it stops in a
# message box, not only on the terminal.
set -euo pipefail
drive=$1
game=$2
shift 2
data=$(mktemp -d)
display_file="$data/display"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it once it accepts clients.
exec 3>"$display_file"
Xvfb -displayfd 3 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$display_file")"

coproc first { env "$@" "$drive" --data "$data" 2>/dev/null; }
pids+=("$first_PID")
echo "wait 0.1" >&"${first[1]}"
read -r answer <&"${first[0]}"
[ "$answer" = ok ] || { echo "the first game answered: $answer"; exit 1; }

"$game" --data "$data" >/dev/null 2>"$data/second.log" &
second=$!
pids+=("$second")
# The box is a window of that title; the game's own window never opens.
shown=no
for _ in $(seq 200); do
  if xwininfo -name Brassmarigol >/dev/null 2>&1; then shown=yes; break; fi
  kill -0 "$second" 2>/dev/null || break
  sleep 0.1
done
kill "$second" 2>/dev/null || true
echo "quit" >&"${first[1]}"
wait "$first_PID" || true
[ "$shown" = yes ] || { echo "no message box came; the second game said: $(cat "$data/second.log")"; exit 1; }
grep -q "Another game is already running on the data folder" "$data/second.log" ||
  { echo "the second game said: $(cat "$data/second.log")"; exit 1; }
echo "the box was shown, and the terminal said: $(cat "$data/second.log")"
