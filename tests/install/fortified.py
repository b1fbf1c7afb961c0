#!/usr/bin/env python3
"""Says whether every source of the program in a build was compiled with
_FORTIFY_SOURCE at level 2 or more, as the compiler reads the build's
compile_commands.json: each source's own command is run again with -dM -E,
which prints the macros defined at its end, and its #define _FORTIFY_SOURCE
gives the level (none: 0). So every spelling counts as the compiler takes
it: Debian's -D_FORTIFY_SOURCE=2, Arch's -Wp,-D_FORTIFY_SOURCE=3, Fedora's
-Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3, a level that the compiler sets
itself (Ubuntu's g++ when optimising), a -U after any of them.

The program's binary cannot show this itself: the C library's checked
functions (__read_chk, __memcpy_chk) are called only where a size is not
known when compiling, and every size that the program gives a fortified
call is, so its binary imports none of them whether fortify is on or not.

Usage: fortified.py BUILD_DIR [LEVEL]: with LEVEL, each must be at exactly
that level. Exits 1, naming the first source that is not, or 0."""
import concurrent.futures
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys

DEFINED = re.compile(r"^#define _FORTIFY_SOURCE (\d+)\s*$", re.M)
# What a command does with its output, which -dM -E replaces: the object
# file, the dependency file and its targets.
WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
ALONE = {"-c", "-MD", "-MMD"}


def preprocessing(arguments):
    """The compile command's arguments made to print its macros instead."""
    kept = []
    words = iter(arguments)
    for word in words:
        if word in WITH_VALUE:
            next(words, None)
        elif word not in ALONE:
            kept.append(word)
    # At the end, where a launcher before the compiler (ccache) leaves them
    # to it.
    return kept + ["-dM", "-E"]


def level_of(entry):
    """The _FORTIFY_SOURCE level that the compiler reads for one source, or
    the text of its failure."""
    arguments = entry.get("arguments") or shlex.split(entry["command"])
    run = subprocess.run(preprocessing(arguments), cwd=entry["directory"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                         stdin=subprocess.DEVNULL, text=True, check=False)
    if run.returncode != 0:
        return f"{shlex.join(arguments[:1])} -dM -E failed: {run.stderr.strip()}"
    found = DEFINED.search(run.stdout)
    return int(found.group(1)) if found else 0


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
    with concurrent.futures.ThreadPoolExecutor(
            max_workers=len(os.sched_getaffinity(0))) as pool:
        levels = list(pool.map(level_of, sources))
    for entry, level in zip(sources, levels):
        if isinstance(level, str):
            print(f"FAIL: {entry['file']}: {level}")
            return 1
        if level < 2 or (wanted is not None and level != wanted):
            print(f"FAIL: {entry['file']} is compiled with _FORTIFY_SOURCE at "
                  f"level {level}" + (f", not {wanted}" if wanted else ""))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
