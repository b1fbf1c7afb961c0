#!/usr/bin/env python3
"""Judges a canary: a test runner pointed at a wrong program or a wrong
expectation, which must fail as it fails when one of its checks finds a
fault. The canary passes only when the runner
- exits with a status other than 0, and not by a signal;
- prints a report line of its own (by default one that starts with
  "FAIL: "; --report names another form, such as GoogleTest's), and one
  such line matches --expect, the fault that was planted;
- prints no Python traceback (a runner that crashes, or cannot find a file
  it was given, has checked nothing).
Anything else, a runner that passes above all, fails the canary, with the
runner's output.

  expect_failure.py [--report REGEX] --expect REGEX -- COMMAND...
"""

import argparse
import re
import subprocess
import sys

TRACEBACK = "Traceback (most recent call last):"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--report", default=r"^FAIL: ",
                        help="how a line of the runner's report of a failed "
                             "check starts (a regular expression)")
    parser.add_argument("--expect", required=True,
                        help="what one of those lines must say (a regular "
                             "expression): the planted fault")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()

    run = subprocess.run(args.command, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    output = run.stdout.decode("utf-8", "backslashreplace")
    reports = [line for line in output.splitlines()
               if re.search(args.report, line)]
    problems = []
    if run.returncode == 0:
        problems.append("the runner passed")
    elif run.returncode < 0:
        problems.append(f"the runner was killed by signal {-run.returncode}")
    if not reports:
        problems.append(f"no report line ({args.report!r})")
    elif not any(re.search(args.expect, line) for line in reports):
        problems.append(f"no report line says {args.expect!r}")
    if TRACEBACK in output:
        problems.append("a Python traceback")
    if problems:
        print(output, end="" if output.endswith("\n") else "\n")
        for problem in problems:
            print(f"CANARY FAILED: {problem} "
                  f"(exit status {run.returncode})")
        return 1
    found = next(line for line in reports if re.search(args.expect, line))
    print(f"ok: the runner failed (exit status {run.returncode}): {found}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
