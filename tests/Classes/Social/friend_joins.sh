#!/usr/bin/env bash
# Two games against one server: the first connects its social account and invites a friend, the
# second game logs in as that friend, and the first collects the gift for him exactly once.
set -euo pipefail
drive=$1
server=$2
work=$(mktemp -d)
address="127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))"
"$server" --listen "$address" --data "$work/server" 2>"$work/server.log" &
server_pid=$!
first_pid=""
cleanup() {
  for pid in $first_pid $server_pid; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Sends a command to the first game and checks the answer: the expected text, or that text followed
# by more unless "exact" is given.
ask() {
  local game=$1 command=$2 expected=$3 answer
  echo "$command" >&"${first[1]}"
  read -r answer <&"${first[0]}"
  case "$answer" in
    "$expected") ;;
    "$expected "*) [ "${4:-}" != exact ] || { echo "$game game, '$command': got '$answer'"; exit 1; } ;;
    *) echo "$game game, '$command': expected '$expected', got '$answer'"; exit 1 ;;
  esac
}

for _ in $(seq 100); do
  curl -s "http://$address:12347/social/users" >/dev/null 2>&1 && break
  sleep 0.1
done

coproc first { "$drive" --data "$work/first" --server "$address" 2>"$work/first.log"; }
first_pid=$first_PID
# The daily wheel of a first visit would cover the connect popup.
ask first "set WheelBonusTime 2000000000" ok
ask first "until MainMenuScene 30" ok
ask first "wait 1.5" ok
# The connect popup of the first main menu: connect, and the social login stand-in logs in.
ask first "tap fb_connect" ok
ask first "wait 1" ok
ask first "host complete" ok
ask first "wait 3" ok
ask first "get UserCoins" "ok 120000"
ask first "get FBUserID" "ok 10000000001"
# Invite the friends who do not play yet.
ask first "tap invite_friends" ok
ask first "wait 0.5" ok
ask first "host complete" ok
ask first "wait 2" ok
ask first "tap collect" "error"

# The second game needs no conversation: its answers are checked once it has ended.
second_answers=$(printf '%s\n' "set WheelBonusTime 2000000000" "until MainMenuScene 30" "wait 1.5" "tap fb_connect" "wait 1" "host complete" \
  "wait 3" "get FBUserID" "quit" | "$drive" --data "$work/second" --server "$address" 2>"$work/second.log")
expected_second=$(printf '%s\n' ok ok ok ok ok ok ok "ok 10000000002")
[ "$second_answers" = "$expected_second" ] || { echo "second game answered: $second_answers"; exit 1; }

# The first game closes the screen and the reward's message beneath it, opens the screen again
# and finds its friend with a gift.
ask first "tap close" ok
ask first "wait 1" ok
ask first "tap close" ok
ask first "wait 1" ok
ask first "tap profile" ok
ask first "wait 1" ok
ask first "tap tab1" ok
ask first "wait 2" ok
ask first "shot ${SHOT_DIR:-$work}/friend_joined.png" ok
ask first "tap collect" ok
ask first "wait 0.5" ok
ask first "get UserCoins" "ok 130000"
ask first "tap collect_all" ok
ask first "wait 0.5" ok
ask first "get UserCoins" "ok 130000"
ask first "missing" ok exact
echo quit >&"${first[1]}"
wait "$first_pid" || true
first_pid=""
echo "the friend joined and the gift was collected once"
