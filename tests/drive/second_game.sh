#!/usr/bin/env bash
# A second game on the data folder of a running one is refused with a clear message.
set -euo pipefail
# The driver's own environment (the sanitizer build's) follows its path, for it alone.
drive=$1
shift
run() { env "$@" "$drive" --data "$data"; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
environment=("$@")
coproc first { run "${environment[@]}" 2>/dev/null; }
echo "wait 0.1" >&"${first[1]}"
read -r answer <&"${first[0]}"
[ "$answer" = ok ] || { echo "the first game answered: $answer"; exit 1; }
second=$(echo "wait 0.1" | run "${environment[@]}" 2>/dev/null || true)
echo "quit" >&"${first[1]}"
wait "$first_PID" || true
case "$second" in
  "error Another game is already running on the data folder"*) echo "refused: $second" ;;
  *) echo "the second game answered: $second"; exit 1 ;;
esac
