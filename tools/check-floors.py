#!/usr/bin/env python3
"""Fails when a source folder includes from a floor above it or from a folder beside it."""
import pathlib
import re
import sys

FLOORS = {
    "base": 1,
    "platform": 2,
    "engine": 3, "desktop": 3,
    "framework": 4, "datalake": 4, "sandbox": 4,
    "ui": 5,
    "economy": 6, "analytics": 6, "support": 6,
    "ads": 7,
    "game": 8,
    "app": 9,
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def main(src: pathlib.Path) -> int:
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in FLOORS:
            faults.append(f"{path}: folder '{folder}' has no floor")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1).split("/")[0]
            if target not in FLOORS or target == folder:
                continue
            if FLOORS[target] >= FLOORS[folder]:
                where = "beside" if FLOORS[target] == FLOORS[folder] else "above"
                faults.append(f"{path}:{number}: includes {match.group(1)} from a floor {where} it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
