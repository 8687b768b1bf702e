#!/usr/bin/env bash
# The test tool ends on SIGTERM or SIGINT as the game does: whether it waits for the next line of
# its script or runs a long command, it stops, quits the game as a player would, and exits with
# 128 plus the signal's number; the progress played so far is on disk for the next start.
# Usage: playtest_signal.sh PLAYTEST
set -euo pipefail
playtest=$1
work=$(mktemp -d /tmp/playtest-signal-XXXXXX)
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT

# SIGNAL NUMBER LAST-COMMAND: plays one level, sends the last command and then the signal.
stop() {
  local signal=$1 number=$2 last=$3 data="$work/$1-${3// /_}"
  mkfifo "$data.in"
  "$playtest" --seed 5 --data-dir "$data" < "$data.in" > "$data.out" 2> "$data.err" &
  local run=$!
  exec 3> "$data.in"
  printf 'wait 3\nclick Accept\nwait 25\nplay 1\nstate\n' >&3
  for _ in $(seq 600); do grep -q '"level"' "$data.out" 2>/dev/null && break; sleep 0.5; done
  grep -q '"level"' "$data.out" || { echo "$signal: the game did not play"; cat "$data.err"; exit 1; }
  [ -z "$last" ] || printf '%s\n' "$last" >&3
  sleep 1
  kill "-$signal" "$run"
  for _ in $(seq 120); do kill -0 "$run" 2>/dev/null || break; sleep 0.5; done
  if kill -0 "$run" 2>/dev/null; then
    kill -KILL "$run"
    echo "$signal during '$last': the run went on"
    exit 1
  fi
  set +e
  wait "$run"
  local code=$?
  set -e
  exec 3>&-
  [ "$code" -eq $((128 + number)) ] || { echo "$signal during '$last': exit $code"; cat "$data.err"; exit 1; }
  local again
  again=$(printf 'wait 2\nstate\n' | "$playtest" --data-dir "$data")
  grep -Eq '"Level":[1-9]' <<< "$again" || { echo "$signal during '$last': the next start lost the level: $again"; exit 1; }
}

stop TERM 15 ""
stop INT 2 ""
stop TERM 15 "wait 100000"
stop INT 2 "monkey 1000000"
echo "passed"
