#!/usr/bin/env python3
"""Plays the shipped game with `playtest` over data folders of its own and looks at what the
outside services' stand-ins kept there, as a player's later runs (or another device) would meet it.

  buttons  a tapped button reaches the analytics stand-ins' journals under its name
  cloud    the save's cloud copies are written, and a fresh data folder that holds only them (as a
           new device signed in to the same account) starts from their progress, not from nothing
  offers   an offer of the simulated offer wall, completed once, is done in the next run as well

Usage: stand_ins_across_runs.py PLAYTEST CASE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

START = "wait 3\nclick Accept\nwait 25\n"


def play(playtest, folder, script):
    run = subprocess.run([playtest, "--data-dir", folder, "--seed", "3"], input=script, capture_output=True,
                         text=True, timeout=300)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        raise SystemExit(f"playtest exited {run.returncode}")
    return [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]


def journal_lines(folder):
    lines = []
    sandbox = os.path.join(folder, "sandbox")
    for name in sorted(os.listdir(sandbox)):
        if name.endswith(".jsonl"):
            with open(os.path.join(sandbox, name), encoding="utf-8") as f:
                lines += [(name, json.loads(line)) for line in f if line.strip()]
    return lines


def buttons(playtest, folder):
    play(playtest, folder, START + "click Settings\nwait 2\nclick Close\nwait 2\n")
    taps = [(name, entry) for name, entry in journal_lines(folder) if "vx_btn_click" in json.dumps(entry)]
    named = [name for name, entry in taps if '"pr_content_id": "Settings"' in json.dumps(entry)]
    print(f"{len(taps)} button taps in the journals, {len(named)} of them of Settings: {sorted(set(named))}")
    return 0 if named else 1


def cloud(playtest, folder):
    played = play(playtest, folder, START + "play 2\nwait 2\nstate\n")
    level = played[-1]["balances"]["Level"]
    copies = [os.path.join(folder, "cloud", "saved-games", "saveDataKey"), os.path.join(folder, "cloud", "key-value.json")]
    failed = level < 2
    for copy in copies:
        if not os.path.exists(copy) or "Currencies" not in open(copy, encoding="utf-8").read():
            print(f"no cloud copy of the save at {copy}")
            failed = True
    fresh = tempfile.mkdtemp(prefix="glyphweave-fresh-")
    try:
        shutil.copytree(os.path.join(folder, "cloud"), os.path.join(fresh, "cloud"))
        shown = play(playtest, fresh, START + "state\n")[-1]
        print(f"played to level {level}; a fresh folder with only the cloud copies shows level "
              f"{shown['balances'].get('Level')} and {[t for t in shown['texts'] if t.startswith('Play level')]}")
        if shown["balances"].get("Level") != level or f"Play level {level + 1}" not in shown["texts"]:
            failed = True
        # The copy chosen is the one written locally from then on.
        with open(os.path.join(fresh, "save.json"), encoding="utf-8") as f:
            if "Currencies" not in f.read():
                print("the fresh folder's own save was not written")
                failed = True
    finally:
        shutil.rmtree(fresh, ignore_errors=True)
    return 1 if failed else 0


def offers(playtest, folder):
    first = play(playtest, folder, START + "click OfferWallButton\nwait 3\nclick Complete\nwait 1\nclick Close\n"
                                           "wait 3\nstate\n")[-1]
    again = play(playtest, folder, "wait 25\nclick OfferWallButton\nwait 3\nstate\nclick Close\nwait 3\nstate\n")
    print(f"coins after the offer {first['balances']['Coins']}, in the next run {again[-1]['balances']['Coins']}; "
          f"the wall's buttons there: {again[0]['buttons']}")
    done = "Complete" not in again[0]["buttons"] and "Done" in again[0]["texts"]
    return 0 if done and again[-1]["balances"]["Coins"] == first["balances"]["Coins"] else 1


def main():
    playtest, case = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="glyphweave-stand-ins-")
    try:
        return {"buttons": buttons, "cloud": cloud, "offers": offers}[case](playtest, folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
