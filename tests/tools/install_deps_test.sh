#!/usr/bin/env bash
# tools/install-deps for a package that is not installed: a user without root or sudo is told the
# one command to run as root; with root (or sudo) apt's own output reaches the screen. apt itself
# is a stand-in here, so that nothing is installed and no network is needed.
set -euo pipefail
tools=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/tools" "$work/plain" "$work/fake"
cp "$tools/install-deps" "$tools/packages.txt" "$work/tools/"
fake=brassmarigol-no-such-package
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The commands the script uses, and no sudo among them.
for tool in bash env grep sed cat id dirname dpkg-query apt-get apt-cache npm; do
  found=$(command -v "$tool" || true)
  [ -n "$found" ] && ln -s "$found" "$work/plain/$tool"
done

# 1. Not root and no sudo: the script's own message with the command for root, and no apt call.
run_as_user=()
if [ "$(id -u)" -eq 0 ]; then
  run_as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
status=0
output=$("${run_as_user[@]}" env -i PATH="$work/plain" INSTALL_DEPS_EXTRA="$fake" \
  "$work/plain/bash" "$work/tools/install-deps" 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "without sudo the script ended with $status"
expected="su -c 'apt-get update && env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $fake'"
grep -qF -- "$expected" <<<"$output" || fail "no command for root in: $output"
grep -q "command not found" <<<"$output" && fail "a missing command showed: $output"

# 2. As root (or through sudo): the package lists are updated because they do not know the
# package, and apt's progress lines are shown as apt prints them.
cat >"$work/fake/apt-get" <<'APT'
#!/bin/sh
echo "apt-get $*" >>"$(dirname "$0")/calls"
case "$1" in
update) echo "Get:1 http://deb.example stable InRelease [151 kB]" ;;
*) for last; do :; done; echo "Setting up $last (1.0) ..." ;;
esac
APT
cat >"$work/fake/apt-cache" <<'APT'
#!/bin/sh
exit 100
APT
cat >"$work/fake/sudo" <<'SUDO'
#!/bin/sh
exec "$@"
SUDO
chmod +x "$work/fake/apt-get" "$work/fake/apt-cache" "$work/fake/sudo"
for tool in "$work/plain"/*; do
  name=$(basename "$tool")
  [ -e "$work/fake/$name" ] || ln -s "$(readlink "$tool")" "$work/fake/$name"
done
status=0
output=$(env -i PATH="$work/fake" INSTALL_DEPS_EXTRA="$fake" \
  "$work/fake/bash" "$work/tools/install-deps" 2>&1) || status=$?
[ "$status" -eq 0 ] || fail "installing ended with $status: $output"
grep -qF "Get:1 http://deb.example stable InRelease" <<<"$output" || fail "no update progress in: $output"
grep -qF "Setting up $fake" <<<"$output" || fail "no install progress in: $output"
calls=$(cat "$work/fake/calls")
[ "$(head -1 <<<"$calls")" = "apt-get update" ] || fail "the lists were not updated first: $calls"
grep -qF -- "--no-install-recommends $fake" <<<"$calls" || fail "the package was not installed: $calls"

[ "$failures" -eq 0 ]
