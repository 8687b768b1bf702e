#!/usr/bin/env python3
"""A new player plays on through playtest, looking after each level at what comes with the next
one: nothing for the first ten levels, then the starter pack, bought online (its goods arrive) and
left by its close button offline (the price says the store needs the internet, and nothing is
charged); online, later, an advert between levels,
closed by its button. No error may be logged."""
import json
import subprocess
import sys

playtest, mode = sys.argv[1], sys.argv[2]
offline = mode == "offline"
levels = 12 if offline else 30

lines = ["wait 3", "click Accept", "wait 25"]
labels = []
for level in range(1, levels + 1):
    lines += ["play 1", "wait 2", "click Next", "wait 3", "state"]
    labels.append(level)
    if level == 10 and offline:
        # Offline the price says that the store needs the internet; the player agrees and closes.
        lines += ["click Offer", "wait 2", "state", "click Accept", "wait 1", "click Close", "wait 2", "state"]
        labels += ["tried", "closed"]
    elif level == 10:
        lines += ["click Offer", "wait 2", "click Buy", "wait 3", "state"]
        labels += ["bought"]
args = [playtest, "--seed", "5"] + (["--offline"] if offline else [])
run = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True, timeout=1500)
states = dict(zip(labels, [json.loads(l) for l in run.stdout.splitlines() if l.startswith("{")]))
failures = []
if run.returncode != 0:
    failures.append(f"playtest exited {run.returncode}: {run.stderr[-2000:]}")
if len(states) != len(labels):
    failures.append(f"{len(states)} states for {len(labels)} looks")


def advert(state):
    return "SIMULATED" in state["texts"]


def coins(label):
    return states.get(label, {}).get("balances", {}).get("Coins")


by_level = [states[level] for level in range(1, levels + 1) if level in states]
for level, state in enumerate(by_level[:9], 1):
    if state["popups"] or advert(state):
        failures.append(f"after level {level}: {state['popups']}, advert {advert(state)}")
starter = [level for level, s in enumerate(by_level, 1) if "starter_pack" in s["popups"]]
if starter != [10]:
    failures.append(f"the starter pack came after levels {starter}, not after level 10 alone")
if offline:
    # The no-connection message lies over the starter pack, which waits under it.
    if coins("tried") != coins(10) or "Message" not in states.get("tried", {}).get("popups", []):
        failures.append(f"offline, the starter pack charged or left: {coins(10)} -> {coins('tried')}, {states.get('tried', {}).get('popups')}")
    if states.get("closed", {}).get("popups") != []:
        failures.append("the starter pack did not close by its button")
elif coins("bought") is None or coins(10) is None or coins("bought") != coins(10) + 1500:
    failures.append(f"buying the starter pack gave {coins(10)} -> {coins('bought')} coins")
adverts = [level for level, s in enumerate(by_level, 1) if advert(s)]
if offline and adverts:
    failures.append(f"adverts offline after levels {adverts}")
if not offline and (not adverts or adverts[0] <= 10):
    failures.append(f"adverts between levels after levels {adverts}")

for failure in failures:
    print("FAIL:", failure)
print(f"{mode}: starter pack after levels {starter}, adverts after levels {adverts}")
sys.exit(1 if failures else 0)
