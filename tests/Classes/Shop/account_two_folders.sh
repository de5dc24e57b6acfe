#!/usr/bin/env bash
# An account made on one data folder and signed into on another: the second folder takes the
# first one's progress, keeps it after a restart, and the dialog's error texts show on the way.
set -euo pipefail
drive=$1
server=$2
work=$(mktemp -d)
address=127.0.$((RANDOM % 200 + 20)).$((RANDOM % 200 + 20))
"$server" --listen "$address" --data "$work/server" 2>"$work/server.log" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
email="player$RANDOM@example.com"

# Plays the commands on a data folder; prints the answers.
play() {
    local folder=$1
    shift
    printf '%s\n' "$@" quit | "$drive" --data "$work/$folder" --server "$address" 2>>"$work/$folder.log"
}
expect() {
    grep -q -- "$2" <<<"$1" || { echo "expected \"$2\" in: $1"; exit 1; }
}
openAccountDialog=("set WheelBonusTime 2000000000" "until MainMenuScene 30" "wait 1.5" "tap close" "wait 0.5" "tap settings" "wait 0.5" "tap settings" "wait 0.5" "tap Signup" "wait 0.5")

first=$(play first "${openAccountDialog[@]}" "tap signup_page" "wait 0.5" \
    "tap signup" "wait 0.3" "tree" "tap close" "wait 0.3" \
    "tap signup_email" "type $email" "tap signup" "wait 0.3" "tree" "tap close" "wait 0.3" \
    "tap signup_password" "type secret1" "tap signup" "wait 0.3" "tree" "tap close" "wait 0.3" \
    "tap signup_login" "type Marigold" "tap signup_password_again" "type secret2" "tap signup" "wait 0.3" "tree" \
    "tap close")
expect "$first" "Invalid Email address!"
expect "$first" "Empty password!"
expect "$first" "Passwords are not equal!"
# The second launch offers the sign-up by itself over the social connect offer; both are closed
# (a close that finds nothing is answered with an error and changes nothing), and the settings
# route opens the dialog.
fixed=$(play first "set WheelBonusTime 2000000000" "until MainMenuScene 30" "wait 1.5" "tap close" "wait 0.5" "tap close" "wait 0.5" "tap settings" "wait 0.5" "tap settings" "wait 0.5" "tap Signup" "wait 0.5" \
    "tap signup_page" "wait 0.5" "tap signup_email" "type $email" "tap signup_password" "type secret1" \
    "tap signup_password_again" "type secret1" "tap signup_login" "type Marigold" "tap signup" "wait 1" "tree" \
    "set UserCoins 777777" "set UserExperience 125" "wait 5" "get UserEmail" "get isAlreadySignin")
expect "$fixed" "Succesfuly! Now you can use that data to login on other devices."
expect "$fixed" "ok $email"

# Typing adds to a field, so each attempt that needs another text runs on a folder of its own.
other=$(play second "${openAccountDialog[@]}" "get UserCoins" "tap signin_page" "wait 0.5" \
    "tap signin" "wait 0.3" "tree" "tap close" "wait 0.3" \
    "tap signin_email" "type $email" "tap signin" "wait 0.3" "tree" "tap close" "wait 0.3" \
    "tap signin_password" "type wrong99" "tap signin" "wait 1" "tree")
expect "$other" "ok 20000"
expect "$other" "Invalid Email!"
expect "$other" "Empty password!"
expect "$other" "Invalid Email or Password."
unknown=$(play fourth "${openAccountDialog[@]}" "tap signin_page" "wait 0.5" "tap signin_email" \
    "type nobody$RANDOM@example.com" "tap signin_password" "type secret1" "tap signin" "wait 1" "tree")
# The server answers an unknown address as a wrong password, so as not to tell which exist.
expect "$unknown" "Invalid Email or Password."

signedIn=$(play third "${openAccountDialog[@]}" "tap signin_page" "wait 0.5" "tap signin_email" "type $email" \
    "tap signin_password" "type secret1" "tap signin" "wait 3" "get UserCoins" "get UserName")
restarted=$(play third "until MainMenuScene 30" "get UserCoins" "get isAlreadySignin")
expect "$signedIn" "ok 777777"
expect "$signedIn" "ok Marigold"
expect "$restarted" "ok 777777"
expect "$restarted" "ok 1"
echo "signed up on one folder, signed in on another, kept after a restart"
