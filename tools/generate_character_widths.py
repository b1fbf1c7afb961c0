#!/usr/bin/env python3
"""Writes src/text/character_widths.inc, the program's character-width table.

The table gives every code point the columns that glibc's wcwidth gives it in
a UTF-8 locale, worked out by glibc's own rules from the Unicode Character
Database as Debian's unicode-data package installs it (/usr/share/unicode):
UnicodeData.txt (general categories), EastAsianWidth.txt (Wide and Fullwidth)
and PropList.txt (Prepended_Concatenation_Mark). The rules, first match wins:

  -1  unassigned (noncharacters too), surrogates, controls but NUL, and the
      line and paragraph separators U+2028 and U+2029;
   0  NUL; U+1160..U+11FF and U+D7B0..U+D7FF, the Hangul medial vowels and
      final consonants, which join the syllable before them;
   1  U+00AD SOFT HYPHEN, shown as a hyphen, and the prepended concatenation
      marks (U+0600..U+0605 and the like), which are drawn;
   0  nonspacing and enclosing marks (Mn, Me) and format characters (Cf);
   2  East Asian Wide and Fullwidth, and, as glibc chooses, U+3248..U+324F
      (Ambiguous) and U+4DC0..U+4DFF (the Yijing hexagrams, Neutral);
   1  everything else, private use included.

Default_Ignorable_Code_Point is not used, as glibc does not use it: U+3164
HANGUL FILLER takes a column, U+115F HANGUL CHOSEONG FILLER two.

The table is a list of runs: run(first, width) says that every code point from
first up to the next run's first takes width columns. Its header names the
Unicode version of the data. The same data gives the same bytes, so the
committed file can be checked against a fresh one made from a database of
that version (the generated test); to move the table to the version
installed, run it on purpose:

  tools/generate_character_widths.py --output src/text/character_widths.inc

--print-version prints the version of the database alone.
"""

import argparse
import pathlib
import re
import sys

LAST_CODE_POINT = 0x10FFFF
RUNS_PER_LINE = 4


def data_lines(path):
    """The fields of each data line of a UCD file, comments and blanks dropped."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [field.strip() for field in line.split(";")]


def code_points(field):
    """The code points of a field such as 0041 or 0041..005A."""
    first, _, last = field.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


def file_version(path, pattern):
    with open(path, encoding="utf-8") as f:
        match = re.search(pattern, f.read(4096))
    if not match:
        sys.exit(f"{path}: no Unicode version found")
    return match.group(1)


def unicode_version(ucd):
    """The version that all the files read are of; UnicodeData.txt names none,
    the database's ReadMe.txt does."""
    versions = {
        "ReadMe.txt": file_version(
            ucd / "ReadMe.txt", r"for Version (\d+\.\d+\.\d+) of the Unicode"),
        "EastAsianWidth.txt": file_version(
            ucd / "EastAsianWidth.txt", r"^# EastAsianWidth-(\d+\.\d+\.\d+)\.txt"),
        "PropList.txt": file_version(
            ucd / "PropList.txt", r"^# PropList-(\d+\.\d+\.\d+)\.txt"),
    }
    if len(set(versions.values())) != 1:
        sys.exit(f"{ucd}: the files are of different versions: {versions}")
    return versions["ReadMe.txt"]


def general_categories(ucd):
    """Each assigned code point's general category; ranges such as
    <CJK Ideograph, First>..<..., Last> filled in."""
    categories = {}
    first = None
    for fields in data_lines(ucd / "UnicodeData.txt"):
        code_point, name, category = int(fields[0], 16), fields[1], fields[2]
        if name.endswith(", First>"):
            first = code_point
            continue
        start = first if name.endswith(", Last>") else code_point
        for each in range(start, code_point + 1):
            categories[each] = category
        first = None
    return categories


def widths(ucd):
    categories = general_categories(ucd)
    wide = set()
    for fields in data_lines(ucd / "EastAsianWidth.txt"):
        if fields[1] in ("W", "F"):
            wide.update(code_points(fields[0]))
    wide.update(range(0x3248, 0x3250), range(0x4DC0, 0x4E00))
    prepended = set()
    for fields in data_lines(ucd / "PropList.txt"):
        if fields[1] == "Prepended_Concatenation_Mark":
            prepended.update(code_points(fields[0]))

    def width(code_point):
        category = categories.get(code_point, "Cn")
        if code_point == 0:
            return 0
        if category in ("Cn", "Cs", "Cc", "Zl", "Zp"):
            return -1
        if 0x1160 <= code_point <= 0x11FF or 0xD7B0 <= code_point <= 0xD7FF:
            return 0
        if code_point == 0x00AD or code_point in prepended:
            return 1
        if category in ("Mn", "Me", "Cf"):
            return 0
        return 2 if code_point in wide else 1

    return [width(code_point) for code_point in range(LAST_CODE_POINT + 1)]


def table(version, all_widths):
    runs = [(code_point, width) for code_point, width in enumerate(all_widths)
            if code_point == 0 or width != all_widths[code_point - 1]]
    lines = [
        f"// Generated from the Unicode Character Database {version} (Debian's",
        "// unicode-data) by",
        "//   tools/generate_character_widths.py --output src/text/character_widths.inc",
        "// Do not edit: change the generator and run it again.",
        "//",
        "// The columns that each code point takes at a terminal, for",
        "// text/character_width.cpp: run(first, width) says that every code point",
        "// from first up to the next run's first takes width columns, -1 if it is",
        f"// not printable. {len(runs)} runs.",
    ]
    entries = [f"run(0x{code_point:06X}, {width})," for code_point, width in runs]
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
    if args.print_version:
        print(unicode_version(args.ucd))
        return
    if args.output is None:
        parser.error("--output is required")
    text = table(unicode_version(args.ucd), widths(args.ucd))
    args.output.write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main()
