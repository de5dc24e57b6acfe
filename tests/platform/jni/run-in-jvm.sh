#!/usr/bin/env bash
# Runs the native tests inside a Java virtual machine with its JNI checks on. The checks report
# misuse as "WARNING" or "FATAL" lines and still exit 0, so the output is read as well.
# Usage: run-in-jvm.sh JAVA JAR GAME_LIBRARY TEST_LIBRARY APPLICATION_JAR [TEST_OPTIONS...]
set -uo pipefail
java=$1 jar=$2 game=$3 tests=$4 application=$5
shift 5

# A library built with AddressSanitizer needs its runtime loaded before the machine's own
# libraries; the machine handles its own segmentation faults and leaks by design.
runtime=$(ldd "$tests" | awk '/libasan\.so/ {print $3}')
if [ -n "$runtime" ]; then
  export LD_PRELOAD=$runtime
  export ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:abort_on_error=1
fi

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"$java" -Xcheck:jni -cp "$jar" jnitest.Main "$game" "$tests" "$application" "$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
if grep -E 'WARNING|FATAL' "$output" >/dev/null; then
  echo "the JNI checks reported misuse:" >&2
  grep -E 'WARNING|FATAL' "$output" >&2
  exit 1
fi
exit "$status"
