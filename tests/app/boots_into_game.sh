#!/usr/bin/env sh
# The entry scene loads its services, asks for consent, and once it is given hands over to scene 1
# with no error logged: the loading screen's tagline is gone and playtest exits cleanly.
set -eu
state=$(printf 'wait 1\nclick Accept\nwait 3\nstate\n' | "$1" --seed 3)
echo "$state"
case "$state" in
  *'a calm game of words'*) echo "still on the loading screen"; exit 1 ;;
  *'"texts":['*) exit 0 ;;
  *) echo "no state line"; exit 1 ;;
esac
