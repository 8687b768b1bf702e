#!/usr/bin/env sh
# A new player's first start, and the first start after the player asked to be forgotten, put no
# warning on the terminal: nothing asks for the word game's singletons before the scene that holds
# them has loaded, the player looking on included.
set -eu
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
printf '%s\n' 'play 1' 'wait 2' 'click Back' 'wait 2' 'click Settings' 'wait 2' 'click ForgetMeButton' 'wait 2' \
    'click Accept' 'wait 6' |
    "$1" --seed 3 --data-dir "$folder/data" >"$folder/out" 2>"$folder/err" || { cat "$folder/err"; exit 1; }
# Forget-me cannot reach the player's cloud copies; without them the next start is a new player's.
rm -rf "$folder/data/cloud"
printf '%s\n' 'play 1' 'state' |
    "$1" --seed 3 --data-dir "$folder/data" >"$folder/out" 2>>"$folder/err" || { cat "$folder/err"; exit 1; }
cat "$folder/err"
if grep -q '^warning:' "$folder/err"; then echo "a warning was logged"; exit 1; fi
# Forgotten, the player started as new and played the first level again.
tail -n 1 "$folder/out" | grep -q '"level":1,' || { echo "the first level was not played again"; cat "$folder/out"; exit 1; }
