#!/bin/sh
# The game's processor use while it shows a still main screen and while it is minimised, for a
# returning player, in the real window on a virtual X display.
#   tools/idle/idle-cpu.sh [BUILD_DIR] [SECONDS]
set -eu
build=${1:-build/release}
seconds=${2:-30}
bin="$build/bin"
work=$(mktemp -d)
game=; wm=; xvfb=
trap 'kill $game $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

# A returning player: consent given and the first level played, so the next start opens the main screen.
printf 'wait 3\nclick Accept\nplay 1\nwait 2\n' | "$bin/playtest" --data-dir "$work/data" --offline >/dev/null

display=":$(( 90 + $$ % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
# A window manager, so that the window can be minimised.
DISPLAY=$display twm >/dev/null 2>&1 &
wm=$!
DISPLAY=$display "${IDLE_GAME:-$bin/glyphweave}" --data-dir "$work/data" --offline --size 540x960 &
game=$!
sleep 8

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
measure() {
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    echo "$1: $(( after - before )) ticks of CPU in ${seconds} s; $(awk -v t=$(( after - before )) -v s="$seconds" -v h="$hz" 'BEGIN { printf "%.2f", 100 * t / h / s }') % of a core"
}
measure "still main screen"
[ -z "${IDLE_SCREENSHOT:-}" ] || DISPLAY=$display import -window root "$IDLE_SCREENSHOT"
DISPLAY=$display xdotool search --sync --pid "$game" --name Glyphweave windowminimize
sleep 2
measure "minimised"
