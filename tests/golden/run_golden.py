#!/usr/bin/env python3
"""Runs one golden-file scenario against the real program.

The scenario's input file is the program's whole standard input; its standard
output must equal the expected file byte for byte, its standard error must be
empty, and it must exit with status 0 within the time limit. With --valgrind the program runs under
memcheck, and any memory error or leak of any kind fails the scenario. With
--emulator (repeated for each word of its command) the emulator runs it: wine
runs a Windows build, which must give the very same bytes.
"""

import argparse
import difflib
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import program_command, under_valgrind  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--input", required=True)
    parser.add_argument("--expected", required=True)
    parser.add_argument("--valgrind")
    parser.add_argument("--emulator", action="append")
    parser.add_argument("--timeout", type=float, default=120)
    args = parser.parse_args()

    command = program_command(args.program, args.emulator)
    if args.valgrind:
        command = under_valgrind(args.valgrind, command)

    with open(args.input, "rb") as stdin, open(args.expected, "rb") as f:
        expected = f.read()
        try:
            run = subprocess.run(command, stdin=stdin, capture_output=True,
                                 timeout=args.timeout)
        except subprocess.TimeoutExpired:
            print(f"FAIL: no exit within {args.timeout} s (a loop?)")
            return 1

    failed = False
    if run.returncode != 0:
        print(f"FAIL: exit status {run.returncode}, expected 0")
        failed = True
    if run.stderr:  # the program itself never writes there
        print("FAIL: standard error (a sanitizer or valgrind report?):")
        print(run.stderr.decode("utf-8", "backslashreplace"))
        failed = True
    if run.stdout != expected:
        print("FAIL: standard output differs (- expected, + actual):")
        diff = difflib.unified_diff(
            [repr(line) for line in expected.splitlines(keepends=True)],
            [repr(line) for line in run.stdout.splitlines(keepends=True)],
            lineterm="", n=2)
        for line in diff:
            print(line)
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
