#!/usr/bin/env python3
"""Runs a playtest script and checks what each `state` line shows against the `#expect` lines
that follow that `state` in the script.

An expectation is a list of words: `Coins=465` (a balance), `popup=Shop` (a popup is open),
`nopopup=Shop` (it is not), `text="$0.99"` (a text is on screen), `notext=...`, `match=REGEX` (a text
on screen matches it whole), `nomatch=REGEX`, `button=Hint` (a button of that name can be tapped),
`nobutton=...`.
Usage: check_playtest.py PLAYTEST SCRIPT [playtest options...]
"""
import json
import re
import shlex
import subprocess
import sys


def expectations(script):
    checks, current = [], None
    for raw in script.splitlines():
        line = raw.strip()
        if line == "state":
            current = []
            checks.append(current)
        elif line.startswith("#expect") and current is not None:
            current.extend(shlex.split(line[len("#expect"):]))
    return checks


def check(state, words):
    failures = []
    for word in words:
        key, _, value = word.partition("=")
        if key == "popup" and value not in state["popups"]:
            failures.append(f"no popup {value} in {state['popups']}")
        elif key == "nopopup" and value in state["popups"]:
            failures.append(f"popup {value} is open")
        elif key == "text" and value not in state["texts"]:
            failures.append(f"no text {value!r}")
        elif key == "notext" and value in state["texts"]:
            failures.append(f"text {value!r} is shown")
        elif key == "match" and not any(re.fullmatch(value, text) for text in state["texts"]):
            failures.append(f"no text matches {value!r}")
        elif key == "nomatch" and any(re.fullmatch(value, text) for text in state["texts"]):
            failures.append(f"a text matches {value!r}")
        elif key == "button" and value not in state["buttons"]:
            failures.append(f"no button {value}")
        elif key == "nobutton" and value in state["buttons"]:
            failures.append(f"button {value} can be tapped")
        elif key not in ("popup", "nopopup", "text", "notext", "match", "nomatch", "button", "nobutton"):
            shown = state["balances"].get(key)
            if shown != int(value):
                failures.append(f"{key} is {shown}, expected {value}")
    return failures


def main():
    playtest, script_path, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    run = subprocess.run([playtest, *options], input=script, capture_output=True, text=True, timeout=600)
    sys.stderr.write(run.stderr)
    states = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    checks = expectations(script)
    failed = run.returncode != 0
    if len(states) != len(checks):
        print(f"{len(states)} state lines for {len(checks)} state commands")
        failed = True
    for number, (state, words) in enumerate(zip(states, checks), start=1):
        for failure in check(state, words):
            print(f"state {number}: {failure}")
            failed = True
    print(f"{len(checks)} states checked, playtest exit {run.returncode}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
