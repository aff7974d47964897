#!/usr/bin/env python3
"""Holds the tree's quoted includes to the direction HACKING.md draws.

    platform/  <-  game/  <-  features/ (in FEATURE_ORDER)  <-  app/  <-  tools/, board/

A file may include its own floor and the floors below it; a feature the
features before it in FEATURE_ORDER; platform/ nothing above it. The three
entry points (game/main.cpp, winmain.cpp, webmain.cpp) are the only files of
game/ that hand over to app/. Besides the direction, no two folders may
include each other through any chain, and no files beyond a header and its
own source may: a header and its source count as one.

Usage: scripts/check_includes.py [--known FILE] [ROOT]   (exit 1 and one line a fault)

With --known, the faults listed in FILE (one a line, as this script prints
them; # starts a comment) are the tree's known debts: only a fault not
listed fails, and so does a listed one that is gone, so that the list only
ever shrinks.
"""
import os
import re
import sys

# The features, lowest first: each may include the ones before it.
FEATURE_ORDER = ["stage_check", "replay", "scores", "packs", "editor", "settings"]
ENTRY_POINTS = {"game/main.cpp", "game/winmain.cpp", "game/webmain.cpp"}
CHECKED = ["platform", "game", "features", "app", "tools", "board"]
SOURCE = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def floor_of(path):
    """The floor's rank and name of a file, by its path from the root."""
    if path in ENTRY_POINTS:
        return 4, "the entry points"
    top = path.split("/")[0]
    if top == "platform":
        return 0, "platform/"
    if top == "game":
        return 1, "game/"
    if top == "features":
        name = path.split("/")[1]
        return 2 + FEATURE_ORDER.index(name) / len(FEATURE_ORDER), "features/" + name + "/"
    if top == "app":
        return 3, "app/"
    return 5, top + "/"


def sources(root):
    for top in CHECKED:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith(SOURCE):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    """The tree's files that `path` includes; generated and system headers are left out."""
    with open(os.path.join(root, path), encoding="utf-8") as text:
        for name in INCLUDE.findall(text.read()):
            for candidate in (name, os.path.join(os.path.dirname(path), name)):
                candidate = os.path.normpath(candidate).replace(os.sep, "/")
                if os.path.isfile(os.path.join(root, candidate)):
                    yield candidate
                    break


def cycles(graph):
    """The strongly connected groups of more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for target in edges:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(graph.get(target, ())))))
                    advanced = True
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def known_faults(path):
    with open(path, encoding="utf-8") as text:
        return [line.strip() for line in text if line.strip() and not line.startswith("#")]


def main():
    args = sys.argv[1:]
    known = None
    if len(args) >= 2 and args[0] == "--known":
        known = known_faults(args[1])
        args = args[2:]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    faults = []
    folders, pairs = {}, {}
    for path in sources(root):
        rank, floor = floor_of(path)
        pair = os.path.splitext(path)[0]
        for target in includes(root, path):
            target_rank, target_floor = floor_of(target)
            if target_rank > rank:
                faults.append(f"{path}: includes {target}: {floor} may not include {target_floor}")
            source_folder, target_folder = os.path.dirname(path), os.path.dirname(target)
            if source_folder != target_folder and path not in ENTRY_POINTS:
                folders.setdefault(source_folder, set()).add(target_folder)
            target_pair = os.path.splitext(target)[0]
            if target_pair != pair:
                pairs.setdefault(pair, set()).add(target_pair)
    for group in cycles(folders):
        faults.append("folders that include each other: " + ", ".join(g + "/" for g in group))
    for group in cycles(pairs):
        faults.append("files that include each other: " + ", ".join(group))
    if known is not None:
        paid = [fault for fault in known if fault not in faults]
        faults = [fault for fault in faults if fault not in known]
        for fault in paid:
            print(f"gone, so take it off the known list: {fault}")
        if paid and not faults:
            return 1
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include faults (the direction is drawn in HACKING.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
