#!/usr/bin/env python3
"""Checks an installed tree's copyright file with Debian's own parser: it reads as the
machine-readable format, every licence named has its text, and every installed file falls
under a paragraph of it. The file's paths are those of the package (usr/...).

Usage: check-copyright.py <prefix>   (the tree holding bin/, lib/ and share/)
"""
import sys
import warnings
from pathlib import Path

from debian import copyright


def main(prefix):
    root = Path(prefix)
    warnings.simplefilter("error")
    with open(root / "share/doc/zvklocal/copyright", encoding="utf-8") as f:
        parsed = copyright.Copyright(f, strict=True)
    problems = []
    texts = {p.license.synopsis for p in parsed.all_license_paragraphs()}
    for paragraph in parsed.all_files_paragraphs():
        name = paragraph.license.synopsis
        if not paragraph.license.text and name not in texts:
            problems.append(f"licence {name} of {' '.join(paragraph.files)} has no text")
        if not paragraph.copyright:
            problems.append(f"{' '.join(paragraph.files)} names no copyright holder")
    for file in sorted(p for p in root.rglob("*") if not p.is_dir()):
        packaged = "usr/" + file.relative_to(root).as_posix()
        if parsed.find_files_paragraph(packaged) is None:
            problems.append(f"{packaged} falls under no paragraph")
    for problem in problems:
        print("check-copyright:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
