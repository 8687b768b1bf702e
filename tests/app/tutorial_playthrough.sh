#!/usr/bin/env sh
# A new player is taught by doing: on level 1 only the wheel answers (a tap on the hint button
# reveals nothing and spends nothing), spelling a word ends the lesson, and `play` follows the
# hint and shuffle lessons on levels 2 and 3. Leaving the level mid-lesson leaves the lesson behind
# with it, and it is there again on coming back. Started again over the same data, the game shows
# no lesson. No error may be logged in either run.
set -eu
data=$(mktemp -d /tmp/tutorial-playthrough-XXXXXX)
trap 'rm -rf "$data"' EXIT
first=$(printf 'wait 3\nclick Accept\nwait 25\nclick Play\nwait 2\nstate\nclick Hint\nwait 1\nstate\nback\nwait 1\nstate\nclick Play\nwait 2\nstate\nplay 3\n' |
        "$1" --seed 5 --data-dir "$data")
echo "$first"
lesson=$(echo "$first" | sed -n 1p)
tapped=$(echo "$first" | sed -n 2p)
left=$(echo "$first" | sed -n 3p)
back=$(echo "$first" | sed -n 4p)
case "$left" in
  *'"screen":"main"'*'Slide your finger'*) echo "the lesson stays over the main screen"; exit 1 ;;
  *'"screen":"main"'*) ;;
  *) echo "the back key did not leave the level"; exit 1 ;;
esac
case "$back" in
  *'Slide your finger across the letters'*) ;;
  *) echo "the lesson is not there again on coming back"; exit 1 ;;
esac
case "$lesson" in
  *'Slide your finger across the letters'*) ;;
  *) echo "level 1 shows no lesson"; exit 1 ;;
esac
case "$(echo "$lesson" | sed 's/.*"buttons"://')" in
  *'"Hint"'*|*'"Shuffle"'*) echo "the hint or shuffle button answers during the first lesson"; exit 1 ;;
esac
case "$tapped" in
  *'"Hint":3'*) ;;
  *) echo "a tap on the blocked hint button spent a hint"; exit 1 ;;
esac
again=$(printf 'wait 20\nclick Play\nwait 2\nstate\n' | "$1" --seed 5 --data-dir "$data")
echo "$again"
case "$again" in
  *'Slide your finger'*|*'Stuck? Tap the bulb'*|*'Tap to mix the letters'*) echo "a lesson came back after a restart"; exit 1 ;;
  *'"level":4'*) exit 0 ;;
  *) echo "the second run is not on level 4"; exit 1 ;;
esac
