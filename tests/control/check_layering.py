#!/usr/bin/env python3
"""Checks the include graph of the control's areas.

Each folder of control/ is an area with a floor. A file may include files of its own area, of
areas on a lower floor and of areas beside it on the same floor, never of a higher floor; and no
two areas may include each other, directly or round a longer loop. Prints every offending include
and every loop, and exits 1 when there is one.
"""
import os
import re
import sys

# Floors from the bottom up. control/res (resource ids) lies under everything; a file in
# control/ itself lies over everything unless FILE_AREAS places it.
FLOORS = [
    ["res"],
    ["base"],
    ["drawing", "text"],
    ["objects", "shapes", "formula"],
    ["exchange"],
    ["document"],
    ["widgets"],
    ["sidepane", "symbols", "tools"],
    ["shell"],
    [""],
]

# Includes that still break the order and are being taken out on other branches. Each entry is
# (including file, included file), both relative to the tree. Empty this list as they go.
KNOWN_EXCEPTIONS = {
}

# Files outside the area folders that belong to an area.
# The composition root (SetUpControl) is started by the control's application and lies on
# the top floor with it.
FILE_AREAS = {
    "control/ControlSetup.h": "shell",
    "control/ControlSetup.cpp": "shell",
    "control/StandardUserPort.h": "shell",
    "control/StandardUserPort.cpp": "shell",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"(control/[^"]+)"', re.M)


def area_of(path):
    if path in FILE_AREAS:
        return FILE_AREAS[path]
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else ""


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    root = os.path.abspath(root)
    floor = {area: level for level, areas in enumerate(FLOORS) for area in areas}
    edges = {}
    faults = []
    used_exceptions = set()
    for folder, _, files in os.walk(os.path.join(root, "control")):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inl")):
                continue
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            source = area_of(path)
            if source not in floor:
                faults.append(f"{path}: the area '{source}' has no floor in the layering")
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                target = area_of(included)
                if target == source:
                    continue
                if (path, included) in KNOWN_EXCEPTIONS:
                    used_exceptions.add((path, included))
                    continue
                if target not in floor:
                    faults.append(f"{path}: includes {included} of the unknown area '{target}'")
                    continue
                edges.setdefault(source, {}).setdefault(target, []).append(f"{path} -> {included}")
                if floor[target] > floor[source]:
                    faults.append(f"{path}: '{source}' includes {included} of the higher area '{target}'")
    for stale in sorted(set(KNOWN_EXCEPTIONS) - used_exceptions):
        faults.append(f"{stale[0]} no longer includes {stale[1]}: take it off the known exceptions")

    # Loops between areas: the strongly connected parts of the area graph with more than one area.
    index, low, stack, on_stack, loops = {}, {}, [], set(), []

    def visit(area):
        index[area] = low[area] = len(index)
        stack.append(area)
        on_stack.add(area)
        for nxt in edges.get(area, {}):
            if nxt not in index:
                visit(nxt)
                low[area] = min(low[area], low[nxt])
            elif nxt in on_stack:
                low[area] = min(low[area], index[nxt])
        if low[area] == index[area]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == area:
                    break
            if len(part) > 1:
                loops.append(sorted(part))

    for area in sorted(edges):
        if area not in index:
            visit(area)
    for part in loops:
        faults.append("the areas " + ", ".join(repr(a) for a in part) + " include each other:")
        for a in part:
            for b in part:
                for line in edges.get(a, {}).get(b, [])[:3]:
                    faults.append("    " + line)

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
