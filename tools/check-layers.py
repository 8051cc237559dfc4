#!/usr/bin/env python3
"""Fails when a file below SRC includes from its own row or a higher one of SRC/layers.txt."""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'\s*#\s*include\s*(["<])([^">]+)')


def violations(src):
    lines = [line for line in (src / "layers.txt").read_text().splitlines() if line[:1].isalpha()]
    rows = {folder: row for row, line in enumerate(lines) for folder in line.split()}
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp")):
        folder = path.relative_to(src).parts[0]
        if folder not in rows:
            yield f"{path}: '{folder}' is not in layers.txt"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or re.fullmatch(r"moc_\w+\.cpp|\w+\.moc", match[2]):
                continue
            target = match[2].split("/")[0]
            if ".." in match[2] or (match[1] == '"' and target not in rows):
                yield f"{path}:{number}: includes start at src/"
            elif target in rows and target != folder and rows[target] >= rows[folder]:
                yield f"{path}:{number}: '{folder}' may not include from '{target}'"


if __name__ == "__main__":
    sys.exit("\n".join(violations(Path(sys.argv[1]))) or 0)
