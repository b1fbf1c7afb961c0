#!/usr/bin/env python3
"""Says whether every source of the program in a build was compiled with
_FORTIFY_SOURCE at level 2 or more, as the build's compile_commands.json
gives its commands: the last -D or -U of the macro on each command counts.

The program's binary cannot show this itself: the C library's checked
functions (__read_chk, __memcpy_chk) are called only where a size is not
known when compiling, and every size that the program gives a fortified
call is, so its binary imports none of them whether fortify is on or not.

Usage: fortified.py BUILD_DIR [LEVEL]: with LEVEL, each must be at exactly
that level. Exits 1, naming the first source that is not, or 0."""
import json
import pathlib
import re
import shlex
import sys

MACRO = re.compile(r"^-([DU])_FORTIFY_SOURCE(?:=(\d+))?$")


def level_of(command):
    level = 0
    for word in shlex.split(command):
        found = MACRO.match(word)
        if found:
            level = int(found.group(2) or 1) if found.group(1) == "D" else 0
    return level


def main():
    build = pathlib.Path(sys.argv[1])
    wanted = int(sys.argv[2]) if len(sys.argv) > 2 else None
    cache = (build / "CMakeCache.txt").read_text()
    home = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M)
    product = pathlib.Path(home.group(1)).resolve() / "src"
    commands = json.loads((build / "compile_commands.json").read_text())
    sources = [entry for entry in commands
               if product in pathlib.Path(entry["directory"], entry["file"])
               .resolve().parents]
    if not sources:
        print(f"FAIL: {build}/compile_commands.json names no source of src/")
        return 1
    for entry in sources:
        level = level_of(entry.get("command") or shlex.join(entry["arguments"]))
        if level < 2 or (wanted is not None and level != wanted):
            print(f"FAIL: {entry['file']} is compiled with _FORTIFY_SOURCE at "
                  f"level {level}" + (f", not {wanted}" if wanted else ""))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
