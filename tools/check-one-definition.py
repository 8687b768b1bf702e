#!/usr/bin/env python3
"""Fails when two object files of the given static libraries define the same strong symbol.

The linker takes the first definition it meets in an archive and never looks at the second, so a
function defined twice links without a word and the program runs whichever copy came first.
"""
import collections
import subprocess
import sys

STRONG = set("TDBR")  # text, data, zero-filled data, read-only data; weak and unique ones may repeat


def definitions(library: str):
    listing = subprocess.run(["nm", "--defined-only", "--extern-only", "-A", library],
                             check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        # "lib.a:member.o:0000000000000000 T _ZN…"
        fields = line.split()
        if len(fields) == 3 and fields[1] in STRONG:
            yield fields[2], fields[0].rpartition(":")[0]


def main(libraries) -> int:
    places = collections.defaultdict(list)
    for library in libraries:
        for symbol, where in definitions(library):
            places[symbol].append(where)
    repeated = {symbol: where for symbol, where in places.items() if len(where) > 1}
    for symbol, where in sorted(repeated.items()):
        name = subprocess.run(["c++filt", symbol], capture_output=True, text=True).stdout.strip() or symbol
        print(f"{name} is defined {len(where)} times: " + ", ".join(where))
    return 1 if repeated else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
