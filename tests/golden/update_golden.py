#!/usr/bin/env python3
"""Rewrites golden expectations from the real program, for a message changed
on purpose: each NAME.out named (every one, when none is named) becomes what
the program writes for NAME.in, and the change is shown as a diff, line by
line as the golden runner shows a failure (each line's repr, so that blanks
and control bytes show). Read the diff before keeping it: every line in it
must be one that the change meant.

  update_golden.py --program build/gcc/media-collection [NAME ...]

Nothing is written for a scenario whose run does not end as a golden run must
(status 0, standard error empty): its expectation is not the program's to
give, and the script fails. It is a tool for the one who changes the program,
never a test: no test runs it.
"""

import argparse
import difflib
import pathlib
import subprocess
import sys

GOLDEN = pathlib.Path(__file__).resolve().parent


def shown_diff(name, old, new):
    return difflib.unified_diff(
        [repr(line) for line in old.splitlines(keepends=True)],
        [repr(line) for line in new.splitlines(keepends=True)],
        fromfile=f"tests/golden/{name}.out", tofile="the program's output",
        lineterm="", n=2)


def main():
    parser = argparse.ArgumentParser(
        description="Rewrite tests/golden/NAME.out from the program's output "
                    "on NAME.in, and show what changed.")
    parser.add_argument("--program", required=True,
                        help="the built program, e.g. build/gcc/media-collection")
    parser.add_argument("names", nargs="*", metavar="NAME",
                        help="the scenarios to rewrite (default: all)")
    args = parser.parse_args()

    if not pathlib.Path(args.program).is_file():
        parser.error(f"no program {args.program} (build it first)")
    names = args.names or sorted(path.stem for path in GOLDEN.glob("*.in"))
    missing = [name for name in names if not (GOLDEN / f"{name}.in").is_file()]
    if missing:
        parser.error("no such scenario: " + ", ".join(missing))

    changed, refused = [], []
    for name in names:
        with open(GOLDEN / f"{name}.in", "rb") as stdin:
            run = subprocess.run([args.program], stdin=stdin,
                                 capture_output=True, timeout=120)
        if run.returncode != 0 or run.stderr:
            refused.append(name)
            print(f"not written: {name}: exit status {run.returncode}, "
                  f"standard error {run.stderr!r}")
            continue
        expected = GOLDEN / f"{name}.out"
        old = expected.read_bytes() if expected.exists() else b""
        if run.stdout == old:
            continue
        for line in shown_diff(name, old, run.stdout):
            print(line)
        expected.write_bytes(run.stdout)
        changed.append(name)
    print(f"rewritten: {len(changed)} of {len(names)}"
          + (f" ({', '.join(changed)})" if changed else ""))
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main())
