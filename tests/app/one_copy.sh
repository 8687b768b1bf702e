#!/usr/bin/env bash
# A second copy of the game on a data folder that one copy plays in says so in one line, exits
# non-zero and writes nothing; the first copy goes on and keeps its progress. Once it has ended,
# the folder is free again. Usage: one_copy.sh PLAYTEST GLYPHWEAVE
set -euo pipefail
playtest=$1 game=$2
data=$(mktemp -d /tmp/one-copy-XXXXXX)
fifo=$data.in
mkfifo "$fifo"
trap 'exec 3>&-; rm -rf "$data" "$fifo" "$data.out"' EXIT
line="Glyphweave is already running with this data folder."

"$playtest" --seed 3 --data-dir "$data" < "$fifo" > "$data.out" &
first=$!
exec 3> "$fifo"
printf 'wait 3\nclick Accept\nwait 25\nplay 1\nstate\n' >&3
for _ in $(seq 600); do grep -q '"level"' "$data.out" 2>/dev/null && break; sleep 0.5; done
grep -q '"level"' "$data.out" || { echo "the first copy did not play"; exit 1; }
listing() { (cd "$data" && find . -type f -exec sha256sum {} + | sort); }
before=$(listing)

for second in "$playtest" "$game"; do
  set +e
  said=$(printf 'play 1\n' | "$second" --data-dir "$data" 2>&1)
  code=$?
  set -e
  [ "$code" -ne 0 ] || { echo "$second started beside the first copy"; exit 1; }
  [ "$said" = "$line" ] || { echo "$second said: $said"; exit 1; }
done
[ "$(listing)" = "$before" ] || { echo "a second copy changed the data folder"; exit 1; }

printf 'play 1\nstate\n' >&3
exec 3>&-
wait "$first" || { echo "the first copy failed"; exit 1; }
grep -q '"Level":2' "$data.out" || { echo "the first copy lost its progress"; cat "$data.out"; exit 1; }
again=$(printf 'wait 2\nstate\n' | "$playtest" --data-dir "$data")
case "$again" in
  *'"Level":2'*) echo "passed" ;;
  *) echo "the folder did not open again after the first copy ended: $again"; exit 1 ;;
esac
