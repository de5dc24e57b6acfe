#!/usr/bin/env bash
# Plays the game's library in Java processes of its own, with the JNI checks on, against the
# services run as their own program. The checks report misuse as "WARNING" or "FATAL" lines and
# still exit 0, so the output is read as well.
# Usage: run-game-in-jvm.sh JAVA JAR GAME_LIBRARY RESOURCE_FOLDER CASINO_SERVER
set -uo pipefail
java=$1 jar=$2 game=$3 resources=$4 server=$5

# A library built with AddressSanitizer needs its runtime loaded before the machine's own
# libraries; the machine handles its own segmentation faults and leaks by design.
runtime=$(ldd "$game" | awk '/libasan\.so/ {print $3}')
if [ -n "$runtime" ]; then
  export LD_PRELOAD=$runtime
  export ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1
fi

# No display and no driver named: the library must find by itself that it draws offscreen.
unset SDL_VIDEODRIVER DISPLAY WAYLAND_DISPLAY
# The software renderer keeps to two threads on a shared machine.
export LP_NUM_THREADS=2

work=$(mktemp -d)
output=$(mktemp)
trap 'rm -rf "$work" "$output"' EXIT
"$java" -cp "$jar" jnitest.GameTest "$java" "$jar" "$game" "$resources" "$server" "$work" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if grep -E 'WARNING|FATAL' "$output" >/dev/null; then
  echo "the JNI checks reported misuse:" >&2
  grep -E 'WARNING|FATAL' "$output" >&2
  exit 1
fi
if ! grep -F 'engine: no display; drawing offscreen' "$output" >/dev/null; then
  echo "the library did not draw offscreen without a display" >&2
  exit 1
fi
exit "$status"
