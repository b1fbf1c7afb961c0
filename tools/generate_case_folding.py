#!/usr/bin/env python3
"""Writes src/text/case_folding.inc, the program's case-folding table.

The table maps every code point that has a simple case folding to it, as the
Unicode Character Database's CaseFolding.txt gives it (Debian's unicode-data
installs it in /usr/share/unicode): the mappings of status C (common to the
simple and the full folding) and S (simple only). Those of status F (full
folding, one code point to several) and T (Turkic) are left out, so that a
character always folds to one character.

The table is a list of runs: fold(first, last, step, delta) says that first,
first + step, ... up to last each fold to themselves plus delta. The same
data gives the same bytes, so the committed file can be checked against a
fresh one:

  tools/generate_case_folding.py --output src/text/case_folding.inc

--print-version prints the version of the database's CaseFolding.txt alone.
"""

import argparse
import pathlib
import re
import sys

RUNS_PER_LINE = 2


def foldings(path):
    """The simple foldings, code point to code point, in order."""
    mapped = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            code, status, mapping = [field.strip() for field in line.split(";")[:3]]
            if status in ("C", "S"):
                mapped[int(code, 16)] = int(mapping, 16)
    return sorted(mapped.items())


def unicode_version(path):
    with open(path, encoding="utf-8") as f:
        match = re.match(r"# CaseFolding-(\d+\.\d+\.\d+)\.txt", f.readline())
    if not match:
        sys.exit(f"{path}: no Unicode version found")
    return match.group(1)


def runs(pairs):
    """The foldings gathered into runs of one step and one delta."""
    gathered = []
    for code, target in pairs:
        delta = target - code
        if gathered:
            first, last, step, run_delta = gathered[-1]
            if run_delta == delta and (
                    (first == last and code - last in (1, 2)) or
                    (first != last and code - last == step)):
                gathered[-1] = (first, code, code - first if first == last else step,
                                delta)
                continue
        gathered.append((code, code, 1, delta))
    return gathered


def table(version, all_runs):
    lines = [
        f"// Generated from the Unicode Character Database {version} (Debian's",
        "// unicode-data) by",
        "//   tools/generate_case_folding.py --output src/text/case_folding.inc",
        "// Do not edit: change the generator and run it again.",
        "//",
        "// The simple case folding of CaseFolding.txt (statuses C and S), for",
        "// text/case_folding.cpp: fold(first, last, step, delta) says that first,",
        "// first + step, ... up to last each fold to themselves plus delta.",
        f"// {len(all_runs)} runs.",
    ]
    entries = [f"fold(0x{first:06X}, 0x{last:06X}, {step}, {delta}),"
               for first, last, step, delta in all_runs]
    for start in range(0, len(entries), RUNS_PER_LINE):
        lines.append(" ".join(entries[start:start + RUNS_PER_LINE]))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ucd", type=pathlib.Path,
                        default=pathlib.Path("/usr/share/unicode"),
                        help="the Unicode Character Database's folder")
    parser.add_argument("--output", type=pathlib.Path)
    parser.add_argument("--print-version", action="store_true",
                        help="print the database's Unicode version, write nothing")
    args = parser.parse_args()
    path = args.ucd / "CaseFolding.txt"
    if args.print_version:
        print(unicode_version(path))
        return
    if args.output is None:
        parser.error("--output is required")
    text = table(unicode_version(path), runs(foldings(path)))
    args.output.write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main()
