#!/usr/bin/env bash
# The real binary in a real X window, played with the mouse as a person would: agree to the terms,
# tap Play, drag a word across the wheel, and see it on the board; after a quit the save holds it.
# Leaves the last screenshot at $2 for people to look at.
set -euo pipefail
binary=$1
shot=${2:-$(mktemp --suffix=.png)}
work=$(mktemp -d)
game=""
trap 'kill "$game" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 540x960x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

"$binary" --data-dir "$work/data" --size 540x960 --offline --seed 5 &
game=$!

look() { import -window root "$shot"; }
# Red, green and blue at a point of the last screenshot, as three numbers.
pixel() { convert "$shot" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
near() {  # near X Y R G B: the point is within a few steps of that colour
  read -r r g b < <(pixel "$1" "$2")
  [ $(( (r - $3) * (r - $3) + (g - $4) * (g - $4) + (b - $5) * (b - $5) )) -lt 300 ]
}
# Waits up to 60 s for the colour at a point, then a moment more for the screen to settle.
await() {
  for _ in $(seq 120); do
    kill -0 "$game" 2>/dev/null || { echo "the game ended while waiting for: $6"; exit 1; }
    look
    if near "$1" "$2" "$3" "$4" "$5"; then sleep 1; return 0; fi
    sleep 0.5
  done
  echo "gave up waiting for: $6"
  exit 1
}
# The share of dark pixels on the board: the letters of found words.
ink() { convert "$shot" -crop 300x300+120+110 -colorspace gray -threshold 40% -format "%[fx:int(1000*(1-mean))]" info:; }

await 140 800 224 122 95 "the consent popup's agree button"
xdotool mousemove 270 800 click 1
await 120 590 224 122 95 "the main screen's Play button"
xdotool mousemove 270 610 click 1
# A new player's level 1 opens with its first lesson: the board dimmed under the lesson's card.
await 48 470 255 248 240 "level 1 with its first lesson"
look
before=$(ink)

# The wheel's three letters sit at its top, lower left and lower right; which letter is where
# depends on the shuffle, so try each order until one of them spells a word.
wheel=("270 637" "175 802" "365 802")
found=0
for order in "0 1 2" "0 2 1" "1 0 2" "1 2 0" "2 0 1" "2 1 0"; do
  read -r a b c <<<"$order"
  xdotool mousemove ${wheel[$a]} mousedown 1 sleep 0.1 \
          mousemove ${wheel[$b]} sleep 0.1 mousemove ${wheel[$c]} sleep 0.1 mouseup 1
  sleep 1.5
  look
  if [ "$(ink)" -gt $((before + 10)) ]; then found=1; break; fi
done
[ "$found" -eq 1 ] || { echo "no drag across the wheel put a word on the board"; exit 1; }

kill -TERM "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
wait "$game" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "the game exited with $status"; exit 1; }
grep -Eq '"found_words": ?\["(HOW|WHO)"\]' "$work/data/save.json" ||
  { echo "the save does not hold the word on the board"; exit 1; }
echo "a word dragged on the wheel stands on the board and in the save"
