#!/usr/bin/env python3
"""Hostile and outsized input, generated here rather than kept as files.

- End of input at every distinct prompt of the program, on a collection that
  holds a CD with a song and a DVD with an actor: the program leaves the
  terminal on a fresh line and exits with status 0, releasing everything.
- A title of 1 MiB is stored, listed whole, and found again by its key.
- A script of a hundred thousand menu answers ends with the exact output.

With --valgrind every run is also checked by memcheck for memory errors and
leaks of any kind; in a sanitizer build the sanitizers' own reports (on
standard error) fail the run. With --emulator (repeated for each word of its
command) the emulator runs the program: wine runs a Windows build.
"""

import argparse
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import CD_MENU, MENU, program_command, under_valgrind  # noqa: E402

# A CD with a song and a DVD with an actor, then back at the main menu.
COLLECTION = [b"1", b"1", b"A", b"T", b"60", b"4", b"A", b"T", b"S", b"5", b"0",
              b"2", b"1", b"F", b"2000", b"90", b"4", b"F", b"2000", b"N", b"R",
              b"0"]

# For each distinct prompt: the answers that lead there from the main menu.
PROMPTS = [
    (b"Option: ", []),                                       # main menu
    (b"Option: ", [b"1"]),                                   # CD submenu
    (b"Option: ", [b"2"]),                                   # DVD submenu
    (b"Artist: ", [b"1", b"1"]),
    (b"CD Title: ", [b"1", b"1", b"B"]),
    (b"Length (in seconds): ", [b"1", b"1", b"B", b"U"]),
    (b"Updated Artist: ", [b"1", b"3", b"A", b"T"]),
    (b"Updated Title: ", [b"1", b"3", b"A", b"T", b"A2"]),
    (b"Updated Length: ", [b"1", b"3", b"A", b"T", b"A2", b"T2"]),
    (b"Song Title: ", [b"1", b"4", b"A", b"T"]),
    (b"Song Length: ", [b"1", b"4", b"A", b"T", b"S2"]),
    (b"Song Title (to Remove): ", [b"1", b"5", b"A", b"T"]),
    (b"DVD Title: ", [b"2", b"1"]),
    (b"Year: ", [b"2", b"1", b"G"]),
    (b"Length (in seconds): ", [b"2", b"1", b"G", b"2001"]),
    (b"Updated Title: ", [b"2", b"3", b"F", b"2000"]),
    (b"Updated Year: ", [b"2", b"3", b"F", b"2000", b"F2"]),
    (b"Updated Length: ", [b"2", b"3", b"F", b"2000", b"F2", b"2002"]),
    (b"Actor Name: ", [b"2", b"4", b"F", b"2000"]),
    (b"Actor Role: ", [b"2", b"4", b"F", b"2000", b"M"]),
    (b"Actor Name (to Remove): ", [b"2", b"5", b"F", b"2000"]),
]


def lines(answers):
    return b"".join(answer + b"\n" for answer in answers)


class Runner:
    def __init__(self, command, valgrind):
        self.command = command
        if valgrind:
            self.command = under_valgrind(valgrind, self.command)
        self.failures = 0

    def run(self, name, stdin, check):
        try:
            done = subprocess.run(self.command, input=stdin, capture_output=True,
                                  timeout=300)
        except subprocess.TimeoutExpired:
            return self.report(name, "no exit within 300 s")
        if done.returncode != 0:
            return self.report(name, f"exit status {done.returncode}\n"
                               + done.stderr.decode("utf-8", "replace"))
        if done.stderr:
            return self.report(name, done.stderr.decode("utf-8", "replace"))
        problem = check(done.stdout)
        if problem:
            return self.report(name, problem)
        print(f"ok: {name}")

    def report(self, name, problem):
        self.failures += 1
        print(f"FAIL: {name}: {problem}")


def end_of_input_everywhere(runner):
    for prompt, path in PROMPTS:
        def check(out, prompt=prompt):
            if not out.endswith(prompt + b"\n"):
                return f"output ends with {out[-80:]!r}"
            return None
        runner.run(f"end of input at {prompt.decode()!r} after {path}",
                   lines(COLLECTION + path), check)
        # The same answers again with the last one lacking its line end: it
        # still counts, so the program waits at the prompt that follows.
        if path:
            partial = lines(COLLECTION + path)[:-1]
            runner.run(f"last answer without line end before {prompt.decode()!r}",
                       partial, check)


def huge_title(runner):
    title = b"x" * (1024 * 1024)
    script = lines([b"1", b"1", b"A", title, b"60", b"0", b"3",
                    b"1", b"2", b"A", title, b"0", b"3", b"0"])
    row = b"A" + b" " * 14 + title + b"60" + b" " * 8 + b"--" + b" " * 13 + b"--" + b" " * 13 + b"\n"

    def check(out):
        if out.count(row) != 1:
            return "the listing does not hold the whole title exactly once"
        if b"Ok: CD added.\n" not in out or b"Ok: CD removed.\n" not in out:
            return "the CD was not added and then removed by its key"
        return None
    runner.run("a title of 1 MiB", script, check)


def many_answers(runner):
    visits = 50_000
    script = b"1\n0\n" * visits + b"0\n"
    expected = (MENU + CD_MENU) * visits + MENU

    def check(out):
        if out != expected:
            return f"output differs ({len(out)} bytes, expected {len(expected)})"
        return None
    runner.run("a hundred thousand menu answers", script, check)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--valgrind")
    parser.add_argument("--emulator", action="append")
    args = parser.parse_args()
    runner = Runner(program_command(args.program, args.emulator), args.valgrind)
    end_of_input_everywhere(runner)
    huge_title(runner)
    many_answers(runner)
    return 1 if runner.failures else 0


if __name__ == "__main__":
    sys.exit(main())
