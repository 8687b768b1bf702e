#!/usr/bin/env python3
"""Plays the shipped game with the file of level 2 damaged, as a player: after level 1 the game says
in a popup that the level can't open, and its button leads to level 3, from the level's end as from
the main screen's Play. The game logs one error for the file however often it is tried, and the
board never shows empty.

Usage: damaged_level.py PLAYTEST BUILD_ASSETS SOURCE_ASSETS
"""
import json
import os
import subprocess
import sys
import tempfile

SCRIPT = """
play 1
wait 2
state
click Next
wait 2
state
click Accept
wait 2
state
back
wait 2
click Play
wait 2
state
click Accept
wait 2
state
"""


def link_tree(folders, into):
    """Links every file of the folders into one, the first folder's file winning, as the game layers them."""
    for folder in map(os.path.abspath, folders):
        for root, _, files in os.walk(folder):
            relative = os.path.relpath(root, folder)
            os.makedirs(os.path.join(into, relative), exist_ok=True)
            for name in files:
                target = os.path.join(into, relative, name)
                if not os.path.lexists(target):
                    os.symlink(os.path.join(root, name), target)


def main():
    playtest, build_assets, source_assets = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        assets = os.path.join(work, "assets")
        link_tree([build_assets, source_assets], assets)
        damaged = os.path.join(assets, "levels", "0002.json")
        os.remove(damaged)
        with open(damaged, "w", encoding="utf-8") as f:
            f.write('{"id": "0002", "type": 0, "letters": "TE')
        run = subprocess.run([playtest, "--seed", "4", "--data-dir", os.path.join(work, "data")], input=SCRIPT,
                             capture_output=True, text=True, timeout=600,
                             env={**os.environ, "GLYPHWEAVE_ASSETS": assets})
    sys.stderr.write(run.stderr)
    states = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    failures = []
    if len(states) != 5:
        failures.append(f"{len(states)} state lines for 5")
        states += [{"screen": None, "popups": [], "level": None, "texts": []}] * 5
    ended, told, after, told_again, played = states[:5]

    def expect(what, seen, wanted):
        if seen != wanted:
            failures.append(f"{what}: {seen!r}, expected {wanted!r}")

    expect("after level 1", (ended["level"], "LevelCompleted" in ended["popups"]), (1, True))
    for when, state in (("at the level's end", told), ("from the main screen", told_again)):
        expect(f"told {when}", state["popups"], ["Message"])
        expect(f"the popup's title {when}", "Level can't open" in state["texts"], True)
    # The board of level 1 stays behind the popup; from the main screen, the main screen does.
    expect("behind the popup at the level's end", (told["screen"], told["level"]), ("game", 1))
    expect("behind the popup from the main screen", told_again["screen"], "main")
    for when, state in (("after the level's end", after), ("after the main screen", played)):
        expect(f"playing {when}", (state["screen"], state["level"], state["popups"]), ("game", 3, []))
    errors = [line for line in run.stderr.splitlines() if line.startswith("error:")]
    expect("error lines", len(errors), 1)
    if errors and "levels/0002.json" not in errors[0]:
        failures.append(f"the error does not name the file: {errors[0]}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
