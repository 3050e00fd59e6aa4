#!/usr/bin/env python3
"""Checks that every include line keeps to the layers of the tree.

Layers, each using only those below it: base -> platform -> core -> designer, addin.
wxWidgets headers belong to the window adapter (platform/wxhost) and the views (files in
a folder named "views" under designer/ or addin/). Test helpers (testsupport/ and
the testing/ folders) belong to tests, benchmarks and fuzzers only.

Usage: check-layers.py [tree]   (default: the tree this script lives in)
Prints one line per offending include and exits 1 when there is any.
"""

import os
import re
import sys

# What each top folder may include, by top folder.
ALLOWED = {
    "base": {"base"},
    "platform": {"base", "platform"},
    "core": {"base", "platform", "core"},
    "designer": {"base", "platform", "core", "designer"},
    "addin": {"base", "platform", "core", "addin"},
    "addin-setup": {"base", "addin-setup"},
    "packaging": {"base", "platform", "core", "packaging", "testsupport"},
    "bench": {"base", "platform", "core", "designer", "bench", "testsupport"},
    "fuzz": {"base", "platform", "core", "designer", "fuzz", "testsupport"},
    "testsupport": {"base", "platform", "testsupport"},
}
# The demonstration windows and the dialog gallery under testsupport/demos open the
# designer's windows, so they see the layers the designer does; their views use wx.
DEMOS = "testsupport/demos/"
DEMOS_ALLOWED = {"base", "platform", "core", "designer", "testsupport"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def is_test_code(path):
    name = os.path.basename(path)
    parts = path.split("/")
    return name.endswith("Test.cpp") or "testing" in parts or parts[0] in ("bench", "fuzz", "testsupport")


def may_use_wx(path):
    parts = path.split("/")
    return (path.startswith("platform/wxhost/") or (parts[0] in ("designer", "addin") and "views" in parts[:-1])
            or (path.startswith(DEMOS) and "views" in parts[:-1]))


def problems_of(path, lines):
    top = path.split("/")[0]
    allowed = DEMOS_ALLOWED if path.startswith(DEMOS) else ALLOWED.get(top)
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, target = match.groups()
        where = f"{path}:{number}: {line.strip()}"
        if target.startswith("wx/") or target == "wx.h":
            if not may_use_wx(path):
                yield f"{where}: wxWidgets outside platform/wxhost and the views"
            continue
        if bracket != '"':
            continue
        if target.startswith("../") or "/../" in target:
            yield f"{where}: climbs folders; name the file from the top of the tree"
            continue
        first = target.split("/")[0]
        if first not in ALLOWED or "/" not in target:
            continue
        if first == "testsupport" or "/testing/" in target:
            if not is_test_code(path):
                yield f"{where}: test helpers in product code"
            if first == "testsupport":
                continue
        if allowed is not None and first not in allowed:
            yield f"{where}: {top}/ may not include {first}/"


def source_files(tree):
    for folder, dirs, files in os.walk(tree):
        rel = os.path.relpath(folder, tree)
        if rel == ".":
            dirs[:] = [d for d in dirs if d in ALLOWED]
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "node_modules"]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.normpath(os.path.join(rel, name))


def main():
    tree = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    found = []
    for path in sorted(source_files(tree)):
        with open(os.path.join(tree, path), encoding="utf-8", errors="replace") as f:
            found.extend(problems_of(path.replace(os.sep, "/"), f.read().splitlines()))
    for problem in found:
        print(problem)
    if found:
        print(f"check-layers: {len(found)} include(s) break the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
