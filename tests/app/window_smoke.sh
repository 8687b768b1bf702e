#!/usr/bin/env bash
# The real binary under Xvfb: it opens its window, draws something that is not one flat colour,
# quits cleanly on SIGTERM, and tells the terminal nothing that our own data causes. Leaves the
# screenshot at $2 for people to look at.
set -euo pipefail
binary=$1
shot=${2:-$(mktemp --suffix=.png)}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

"$binary" --data-dir "$work/data" --size 720x1280 --offline 2>"$work/terminal" &
game=$!
sleep 4
kill -0 "$game" || { echo "the game ended before it was asked to"; exit 1; }
import -window root "$shot"
colours=$(convert "$shot" -format %k info:)
kill -TERM "$game"
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game" 2>/dev/null; then
  echo "the game did not quit within 5 s of SIGTERM"
  kill -KILL "$game"
  exit 1
fi
wait "$game" && status=0 || status=$?
echo "exit status $status, $colours colours on screen"
[ "$status" -eq 0 ] || exit 1
[ "$colours" -gt "${MIN_COLOURS:-1}" ] || { echo "the window shows one flat colour"; exit 1; }
# Offline, the store cannot start; and without a settings file the remote values lack the
# project's record. Anything else on the terminal is ours to mend.
unexpected=$(grep -v -e 'IAPManager: Initializion failed! Reason: PurchasingUnavailable' \
                     -e "ProjectConfig: Load ServiceWithConfig failed: can't find var project_config" "$work/terminal" || true)
[ -z "$unexpected" ] || { echo "the terminal showed:"; echo "$unexpected"; exit 1; }
