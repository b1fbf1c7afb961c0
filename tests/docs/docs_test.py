#!/usr/bin/env python3
"""Runs the commands that the README and the manual page tell a user to paste,
taken from their text, against the real program, and checks that they do what
the text around them says: the README's example session, byte for byte, its
answers taken from it, the manual's example, the README's pipe example,
the journal recipe that keeps a collection from one run to the next (the
same line in both documents), and, where rlwrap is installed, the README's
rlwrap line at a pseudo-terminal; where it is not, the run exits with
SKIPPED (program_text) unless a check failed.

The manual's example is taken from the page as groff renders it, indentation
included, since that is what a reader copies. Every run must exit with status
0 and leave standard error empty.
"""

import argparse
import fcntl
import os
import pathlib
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import SKIPPED  # noqa: E402


class Docs:
    def __init__(self, source, program, groff):
        self.source = pathlib.Path(source)
        self.program = pathlib.Path(program).resolve()
        self.groff = groff
        self.failures = []
        self.skipped = []

    def fail(self, text):
        self.failures.append(text)

    def skip(self, what):
        self.skipped.append(what)

    def readme(self):
        return (self.source / "README.md").read_text()

    def manual(self):
        """The manual page as a terminal shows it, without bold or underline."""
        return subprocess.run(
            [self.groff, "-man", "-Tascii", "-P-cbou",
             str(self.source / "doc" / "media-collection.1")],
            check=True, capture_output=True, text=True).stdout

    def run_shell(self, what, command, cwd, stdin=b""):
        """Runs command in sh, with the program first on PATH as
        media-collection."""
        env = dict(os.environ, PATH=f"{cwd}/bin:{os.environ['PATH']}",
                   LANG="C")
        run = subprocess.run(["sh", "-c", command], cwd=cwd, env=env,
                             input=stdin, capture_output=True, timeout=60)
        if run.returncode != 0:
            self.fail(f"{what}: exit status {run.returncode}, expected 0")
        if run.stderr:
            self.fail(f"{what}: standard error: {run.stderr!r}")
        return run.stdout


def indented_block(text, after):
    """The lines indented below the line that ends with after, up to the next
    blank line, as the reader sees them."""
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.rstrip().endswith(after))
    block = []
    for line in lines[start + 1:]:
        if not line.strip():
            if block:
                break
            continue
        block.append(line)
    return block


def fenced_blocks(markdown, heading):
    """The fenced blocks of the README section with this heading."""
    section = markdown.split(f"\n## {heading}\n", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"```[a-z]*\n(.*?)```", section, re.S)


def expanded_session(readme, block):
    """The README's example session as the terminal shows it: each "..."
    after a submenu's first line the rest of that submenu up to its prompt,
    as it was shown the first time, and each line of a table padded with
    blanks to the width that the README gives it."""
    widths = re.search(r"full width \((\d+)\s+columns for CDs, (\d+) for DVDs",
                       readme)
    if widths is None:
        return None
    cd_width, dvd_width = (int(width) for width in widths.groups())
    lines = block.split("\n")
    shown = []
    cut = None  # what a "..." stands for
    table = None  # the width of the table being shown
    for n, line in enumerate(lines):
        if line == "...":
            if cut is None or not shown or shown[-1] != "SUBMENU":
                return None
            shown += cut
            continue
        if line == "SUBMENU" and n + 1 < len(lines) and lines[n + 1] != "...":
            end = next((k for k in range(n + 1, len(lines))
                        if lines[k].startswith("Option:")), n + 1)
            cut = lines[n + 1:end]
        if table is not None and line in ("", "MENU"):
            table = None
        shown.append(line if table is None else line.ljust(table))
        if line in ("CDs", "DVDs"):
            table = cd_width if line == "CDs" else dvd_width
    return "\n".join(shown).encode()


def where_they_part(expected, shown):
    """The line of the session where shown stops being a beginning of
    expected: its number, the README's line and the program's."""
    at = next((i for i, (a, b) in enumerate(zip(expected, shown)) if a != b),
              min(len(expected), len(shown)))
    start = expected.rfind(b"\n", 0, at) + 1
    number = expected.count(b"\n", 0, start) + 1

    def line(text):
        end = text.find(b"\n", start)
        return text[start:] if end == -1 else text[start:end]
    return number, line(expected), line(shown)


def check_readme_session(docs, work):
    """The README's example session, byte for byte, as a terminal shows it:
    the program's output with each answer echoed after its prompt. The
    answers are the session's own: a run of the answers found so far, its
    input ending at the next prompt, shows that prompt, and the rest of the
    session's line is the next answer."""
    readme = docs.readme()
    blocks = fenced_blocks(readme, "Example session")
    expected = expanded_session(readme, blocks[0]) if blocks else None
    if expected is None:
        docs.fail("README: no example session, or one whose \"...\" follows "
                  "no submenu's first line, or no table widths given")
        return
    answers = []
    shown = b""  # the session so far, as the program has shown it
    written = b""  # what the program has written so far
    for _ in range(expected.count(b"\n") + 1):
        run = subprocess.run([docs.program], input=b"".join(answers), cwd=work,
                             env=dict(os.environ, LC_ALL="C"),
                             capture_output=True, timeout=60)
        if run.returncode != 0 or run.stderr:
            docs.fail(f"README session: after {len(answers)} answers, exit "
                      f"status {run.returncode}, standard error {run.stderr!r}")
            return
        if not run.stdout.startswith(written):
            docs.fail(f"README session: with {len(answers)} answers, the "
                      "program's output begins otherwise than with one fewer")
            return
        if len(shown) == len(expected):
            if run.stdout != written:
                docs.fail("README session: the program goes on where the "
                          f"session ends: {run.stdout[len(written):]!r}")
            return
        if not run.stdout.endswith(b"\n"):
            line = shown.count(b"\n") + 1
            docs.fail(f"README session: the program ends at line {line}, "
                      "where the session goes on")
            return
        # Its input ended at a prompt: the line end written then is no
        # part of the session.
        shown += run.stdout[len(written):-1]
        written = run.stdout[:-1]
        if not expected.startswith(shown):
            number, wanted, got = where_they_part(expected, shown)
            docs.fail(f"README session, line {number} with each \"...\" "
                      f"expanded: the README shows {wanted!r}, the program "
                      f"{got!r}")
            return
        end = expected.find(b"\n", len(shown))
        if end == -1:
            docs.fail("README session: it ends where the program waits for "
                      "an answer")
            return
        answers.append(expected[len(shown):end + 1])
        shown = expected[:end + 1]
    docs.fail("README session: more answers than the session has lines")


def check_manual_example(docs, work):
    page = docs.manual()
    command = "\n".join(indented_block(page, "of printf:"))
    expected = [line.strip() for line in indented_block(page, "which begins:")]
    if not command or not expected:
        docs.fail("manual: EXAMPLES has no command or no listing")
        return
    out = docs.run_shell("manual example", command, work).decode()
    # Whole lines, as the page shows them, but for the blanks that pad them
    # to their table's width.
    listed = [line.rstrip() for line in out.splitlines()]
    if not any(listed[i:i + len(expected)] == expected
               for i in range(len(listed))):
        docs.fail(f"manual example: the lines {expected!r} are not in its output")


def release_build(docs, work):
    """The program where the README's build puts it, below work, where the
    README's commands run."""
    release = work / "build" / "release"
    release.mkdir(parents=True, exist_ok=True)
    (release / "media-collection").symlink_to(docs.program)


def check_readme_pipe_example(docs, work):
    command, shown = fenced_blocks(docs.readme(), "Through a pipe")[:2]
    release_build(docs, work)
    out = docs.run_shell("README pipe example", command, work)
    if shown.encode() not in out:
        docs.fail(f"README pipe example: {shown!r} is not in its output")
    if not out.endswith(b"Option: "):
        docs.fail("README pipe example: the output does not end at the prompt")


def recipe_line(text):
    """The journal recipe: the one line of text that pipes a replay and tee
    into the program."""
    found = re.findall(r"^ *(\{ cat .*tee -a .*\| media-collection) *$", text, re.M)
    return found[0] if len(found) == 1 else None


# Two evenings at the keyboard: a CD with a song and a DVD, then another CD
# and the listing. Each ends with the end of input, as Ctrl-D ends it.
FIRST_EVENING = (b"1\n1\nThe Quartet\nNight Lines\n2710\n"
                 b"4\nThe Quartet\nNight Lines\nOpening\n305\n0\n"
                 b"2\n1\nHarbour\n1998\n6300\n0\n")
SECOND_EVENING = b"1\n1\nSecond Band\nDay Lines\n1800\n0\n3\n"
LISTING = (b"Option: CDs\n"
           b"Artist         CD Name        Length    Song Title     Song Length    \n"
           b"The Quartet    Night Lines    2710      Opening        305            \n"
           b"Second Band    Day Lines      1800      --             --             \n"
           b"\n"
           b"DVDs\n"
           b"Title          Length    Year Actor          Role           \n"
           b"Harbour        6300      1998 --             --             \n")


def check_journal_recipe(docs, work):
    readme = fenced_blocks(docs.readme(), "Keeping a collection between runs")
    recipe = recipe_line(readme[0]) if readme else None
    if recipe is None:
        docs.fail("README: no journal recipe in its section")
        return
    if recipe_line(docs.manual()) != recipe:
        docs.fail(f"manual: its journal recipe is not the README's {recipe!r}")
    docs.run_shell("journal, first run", recipe, work, FIRST_EVENING)
    second = docs.run_shell("journal, second run", recipe, work, SECOND_EVENING)
    kept = (work / "answers.txt").read_bytes()
    if kept != FIRST_EVENING + SECOND_EVENING:
        docs.fail(f"journal: answers.txt holds {kept!r}, not the typed answers")
    if second.count(LISTING) != 1:
        docs.fail("journal: the second run does not list all three entries")
    # A replay rebuilds what the answers built: the second run is one run of
    # both evenings' answers.
    whole = subprocess.run([docs.program], input=FIRST_EVENING + SECOND_EVENING,
                           capture_output=True).stdout
    if second != whole:
        docs.fail("journal: the second run differs from one run of every answer")


def check_readme_rlwrap(docs, work):
    """The README's rlwrap line at a pseudo-terminal, in a folder that holds
    the README's build: the left arrow edits an answer, and Ctrl-D leaves
    with status 0. rlwrap is the user's to install, so without it the check
    is skipped, even where every test must run."""
    blocks = fenced_blocks(docs.readme(), "Line editing and history")
    command = blocks[0].strip() if blocks else ""
    if not command.startswith("rlwrap "):
        docs.fail("README: no rlwrap line in its section")
        return
    if shutil.which("rlwrap") is None:
        docs.skip("the README's rlwrap line (rlwrap is not installed)")
        return
    release_build(docs, work)
    master, slave = pty.openpty()
    # rlwrap needs the terminal's size, which a new pseudo-terminal lacks.
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    # Right after the README's build, as the line is written: no
    # media-collection on PATH.
    env = dict(os.environ, LC_ALL="C", TERM="xterm")
    process = subprocess.Popen(
        ["sh", "-c", command], cwd=work, env=env, stdin=slave, stdout=slave,
        stderr=slave, start_new_session=True,
        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    os.close(slave)
    screen = b""

    def shown(text):
        nonlocal screen
        deadline = time.monotonic() + 10
        while text not in screen:
            ready, _, _ = select.select([master], [], [],
                                        max(0, deadline - time.monotonic()))
            try:
                chunk = os.read(master, 4096) if ready else b""
            except OSError:  # the program has ended and closed the terminal
                chunk = b""
            if not chunk:
                return False
            screen += chunk
        screen = screen[screen.index(text) + len(text):]
        return True

    left = b"\x1b[D"
    steps = [(b"Option: ", b"1\r"), (b"Option: ", b"1\r"),
             (b"Artist: ", b"Abd" + left + b"c\r"), (b"CD Title: ", b"T\r"),
             (b"Length (in seconds): ", b"5\r"), (b"Option: ", b"0\r"),
             (b"Option: ", b"3\r"), (b"Abcd           T  ", b""),
             (b"Option: ", b"\x04")]
    try:
        for wanted, keys in steps:
            if not shown(wanted):
                docs.fail(f"README rlwrap line: never showed {wanted!r}")
                return
            os.write(master, keys)
        status = process.wait(timeout=10)
        if status != 0:
            docs.fail(f"README rlwrap line: exit status {status}, expected 0")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--groff", required=True)
    args = parser.parse_args()

    docs = Docs(args.source, args.program, args.groff)
    for check in (check_readme_session, check_manual_example,
                  check_readme_pipe_example,
                  check_journal_recipe, check_readme_rlwrap):
        with tempfile.TemporaryDirectory() as folder:
            work = pathlib.Path(folder)
            (work / "bin").mkdir()
            (work / "bin" / "media-collection").symlink_to(docs.program)
            check(docs, work)
    for what in docs.skipped:
        print("skipped:", what)
    for failure in docs.failures:
        print("FAIL:", failure)
    if docs.failures:
        return 1
    return SKIPPED if docs.skipped else 0


if __name__ == "__main__":
    sys.exit(main())
