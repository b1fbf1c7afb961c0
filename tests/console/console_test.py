#!/usr/bin/env python3
"""Drives the Windows program at wine's console, as a person at a keyboard.

wine runs the program in a pseudo-terminal, which wine's console takes for
its screen and keyboard, as a Windows console is in cmd or Windows Terminal.
The console does not pass the program's bytes through: it draws its own
screen buffer on the terminal with cursor moves and erases of its own. So
what is judged is the screen, as pyte (Debian's python3-pyte) renders it
from what the terminal receives, cell by cell: a wide character takes two.

Each answer is typed only once its prompt stands at the cursor, after a
line end written since the last keys, and once wine's console reads the
terminal. Enter is CR, as a terminal sends it. wine sees Ctrl-C as the
signal of the terminal's own line discipline and hands it to the program
at the next Enter, so it is typed as Ctrl-C, then Enter half a second
later, as a person would: an Enter typed at once can reach the program
before the Ctrl-C does. Ctrl-Z is left to reach the console as a key (the
terminal's suspend character is turned off, as `stty susp undef` does);
wine takes Escape twice for one ESC character. The terminal's character
set is UTF-8 (LANG=C.UTF-8), which wine maps its console to.

A missing or misplaced prompt, or a program that stops answering, makes a
check time out. Every session must leave standard error empty.
"""

import argparse
import fcntl
import os
import pathlib
import pty
import select
import struct
import subprocess
import sys
import termios
import time

import pyte
from wcwidth import wcwidth

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # nothing of the imports into the source tree
sys.path.insert(0, str(HERE.parent / "terminal"))
from terminal_test import (CheckFailed, check, controlling_terminal,  # noqa: E402
                           run_checks)
from program_text import CD_MENU, DVD_MENU, MENU, program_command  # noqa: E402

TIMEOUT = 10.0
COLUMNS = 100
LINES = 60
CTRL_C = b"\x03"
CTRL_Z = b"\x1a"
ENTER = b"\r"
CD_COLUMNS = (15, 15, 10, 15, 15)
DVD_COLUMNS = (15, 10, 5, 15, 15)


class Console:
    """The program under wine at a pseudo-terminal of COLUMNS by LINES, and
    the screen that the terminal shows."""

    def __init__(self, command):
        self.master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[6][termios.VSUSP] = b"\0"  # Ctrl-Z typed reaches wine
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", LINES, COLUMNS, 0, 0))
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm")
        self.process = subprocess.Popen(
            command, stdin=slave, stdout=slave, stderr=subprocess.PIPE,
            close_fds=True, start_new_session=True,
            preexec_fn=controlling_terminal, env=env)
        os.close(slave)
        self.screen = pyte.Screen(COLUMNS, LINES)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.mark = None  # where the output stood when keys were last typed

    def _read(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return False
        ready, _, _ = select.select([self.master], [], [], remaining)
        if not ready:
            return False
        try:
            chunk = os.read(self.master, 4096)
        except OSError:  # the program has ended and closed the terminal
            return False
        if not chunk:
            return False
        self.output += chunk
        self.stream.feed(chunk)
        return True

    def row(self, y):
        """Screen row y as a string, without its trailing blanks."""
        line = self.screen.buffer[y]
        return "".join(line[x].data for x in range(COLUMNS)).rstrip(" ")

    def cells(self, y):
        """Screen row y, one string a cell: a wide character's second cell
        is empty."""
        line = self.screen.buffer[y]
        return [line[x].data for x in range(COLUMNS)]

    def shows(self, text):
        """Whether the screen ends at the cursor with text (bytes), its last
        line being the cursor's row up to the cursor, and something was
        written on a new line since the last keys were typed."""
        if self.mark is not None and b"\n" not in self.output[self.mark:]:
            return False
        *above, last = text.decode().split("\n")
        y, x = self.screen.cursor.y, self.screen.cursor.x
        line = self.screen.buffer[y]
        if "".join(line[column].data for column in range(x)) != last:
            return False
        if len(above) > y:
            return False
        return all(self.row(y - len(above) + n) == wanted
                   for n, wanted in enumerate(above))

    def wait_for(self, text, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while not self.shows(text):
            if not self._read(deadline):
                raise CheckFailed(f"never showed {text!r}; the screen:\n"
                                  + self.picture())

    def picture(self):
        rows = [self.row(y) for y in range(LINES)]
        while rows and not rows[-1]:
            rows.pop()
        return "\n".join(f"  |{row}" for row in rows[-30:])

    def type(self, keys):
        """Types keys once wine's console reads the terminal: it switches the
        terminal out of canonical mode only when the program first reads,
        and keys typed before that are the line discipline's."""
        deadline = time.monotonic() + TIMEOUT
        while termios.tcgetattr(self.master)[3] & termios.ICANON:
            check(time.monotonic() < deadline, "wine's console never reads")
            self._read(min(deadline, time.monotonic() + 0.01))
        self.mark = len(self.output)
        os.write(self.master, keys)

    def answer(self, prompt, text):
        self.wait_for(prompt)
        self.type(text + ENTER)

    def finish(self):
        """Reads the terminal until the program has ended; returns its exit
        status after checking that standard error is empty."""
        deadline = time.monotonic() + TIMEOUT
        while self._read(deadline):
            pass
        try:
            status = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            raise CheckFailed("the program never ended; the screen:\n"
                              + self.picture()) from None
        errors = self.process.stderr.read()
        check(errors == b"", f"standard error {errors!r}")
        return status

    def leave(self):
        """Leaves from the main menu, which must be waiting, with 0."""
        self.answer(MENU, b"0")
        status = self.finish()
        check(status == 0, f"exit status {status}")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stderr.close()
        os.close(self.master)


def session(program, emulator, run):
    """Runs run(console) in a session of its own, which it ends however run
    ends."""
    console = Console(program_command(program, emulator))
    try:
        run(console)
    finally:
        console.close()


def cells_of(text):
    """text as the cells of a screen row: two for a wide character, the
    second empty; a combining character joins the cell before it."""
    cells = []
    for character in text:
        width = wcwidth(character)
        if width == 0 and cells:
            cells[-1] += character
        else:
            cells.append(character)
            if width == 2:
                cells.append("")
    return cells


def listing_rows(collection):
    """The listing of collection as the screen must show it, one list of
    cells a row, each value padded to its column by the cells it takes;
    collection holds ("cd", artist, title, length, [(song, length)]) and
    ("dvd", title, year, length, [(name, role)])."""
    def row(values, widths):
        cells = []
        for value, width in zip(values, widths):
            value_cells = cells_of(str(value))
            cells += value_cells + [" "] * max(0, width - len(value_cells))
        return cells
    cds = [row(("Artist", "CD Name", "Length", "Song Title", "Song Length"),
               CD_COLUMNS)]
    dvds = [row(("Title", "Length", "Year", "Actor", "Role"), DVD_COLUMNS)]
    for kind, *entry in collection:
        if kind == "cd":
            artist, title, length, songs = entry
            first = songs[0] if songs else ("--", "--")
            cds.append(row((artist, title, length) + tuple(first), CD_COLUMNS))
            cds += [row(("", "", "") + tuple(song), CD_COLUMNS) for song in songs[1:]]
        else:
            title, year, length, actors = entry
            first = actors[0] if actors else ("--", "--")
            dvds.append(row((title, length, year) + tuple(first), DVD_COLUMNS))
            dvds += [row(("", "", "") + tuple(actor), DVD_COLUMNS)
                     for actor in actors[1:]]
    return [cells_of("CDs")] + cds + [[]] + [cells_of("DVDs")] + dvds


def type_collection(console, collection):
    """Adds each entry of collection (as listing_rows takes it) from the
    main menu, which must be waiting, and comes back to it; each add must
    say Ok."""
    for kind, *entry in collection:
        if kind == "cd":
            artist, title, length, songs = entry
            key = [(b"Artist: ", artist.encode()), (b"CD Title: ", title.encode())]
            console.answer(MENU, b"1")
            console.answer(CD_MENU, b"1")
            for prompt, text in key + [(b"Length (in seconds): ", b"%d" % length)]:
                console.answer(prompt, text)
            console.wait_for(b"Ok: CD added.\n" + CD_MENU)
            for song, song_length in songs:
                console.type(b"4" + ENTER)
                for prompt, text in key + [(b"Song Title: ", song.encode()),
                                           (b"Song Length: ", b"%d" % song_length)]:
                    console.answer(prompt, text)
                console.wait_for(b"Ok: Song added.\n" + CD_MENU)
            console.type(b"0" + ENTER)
        else:
            title, year, length, actors = entry
            key = [(b"DVD Title: ", title.encode()), (b"Year: ", b"%d" % year)]
            console.answer(MENU, b"2")
            console.answer(DVD_MENU, b"1")
            for prompt, text in key + [(b"Length (in seconds): ", b"%d" % length)]:
                console.answer(prompt, text)
            console.wait_for(b"Ok: DVD added.\n" + DVD_MENU)
            for name, role in actors:
                console.type(b"4" + ENTER)
                for prompt, text in key + [(b"Actor Name: ", name.encode()),
                                           (b"Actor Role: ", role.encode())]:
                    console.answer(prompt, text)
                console.wait_for(b"Ok: Actor added.\n" + DVD_MENU)
            console.type(b"0" + ENTER)


def check_listing(console, collection):
    """Chooses the listing at the main menu, which must be waiting: the rows
    between the answer and the menu shown again must be collection's, every
    cell of them."""
    console.answer(MENU, b"3")
    console.wait_for(MENU)
    expected = listing_rows(collection)
    top = console.screen.cursor.y - MENU.count(b"\n") - len(expected)
    check(top >= 1 and console.row(top - 1) == "Option: 3",
          "the listing does not follow its answer:\n" + console.picture())
    for n, wanted in enumerate(expected):
        shown = console.cells(top + n)
        wanted = wanted + [" "] * (COLUMNS - len(wanted))
        check(shown == wanted,
              f"listing row {n + 1}: {''.join(shown).rstrip()!r}, expected "
              f"{''.join(wanted).rstrip()!r} (cells {shown[:72]!r})")


# A CD with a song and a DVD with an actor, as the README's example.
EXAMPLE = [
    ("cd", "The Quartet", "Night Lines", 2710, [("Opening", 305), ("Blue Hour", 412)]),
    ("dvd", "Harbour", 1998, 6300, [("First Actor", "Captain")]),
]


def adds_and_a_listing(console):
    type_collection(console, EXAMPLE)
    check_listing(console, EXAMPLE)
    console.leave()


def ctrl_c_inside_an_operation(console):
    """Ctrl-C, then Enter, at a prompt inside an operation, at once and
    after part of an answer: the submenu again, on a line of its own after
    the prompt's, nothing of the operation done, the collection kept."""
    type_collection(console, EXAMPLE[:1])
    console.answer(MENU, b"1")
    for before in (b"", b"Half"):
        console.answer(CD_MENU, b"1")
        console.answer(b"Artist: ", b"Other")
        console.wait_for(b"CD Title: ")
        console.type(before + CTRL_C)
        time.sleep(0.5)  # Enter as a person types it: after wine has seen Ctrl-C
        console.type(ENTER)
        console.wait_for(CD_MENU)
        menu_top = console.screen.cursor.y - CD_MENU.count(b"\n")
        shown = [console.row(y) for y in range(menu_top - 2, menu_top)]
        check(shown[0].startswith("CD Title:") and shown[1] == "",
              f"after Ctrl-C with {before!r} typed:\n" + console.picture())
    console.answer(CD_MENU, b"0")
    check_listing(console, EXAMPLE[:1])
    console.leave()


def controls_shown_in_the_listing(console):
    """An escape sequence that would turn the text red, and BEL, typed in
    texts: the listing shows them as ^[ and ^G, and the screen stays
    uncoloured."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.answer(b"Artist: ", b"\x1b\x1b[31mRed")  # Escape twice: one ESC
    console.answer(b"CD Title: ", b"Bell\x07Ring")
    console.answer(b"Length (in seconds): ", b"60")
    console.answer(CD_MENU, b"0")
    check_listing(console, [("cd", "^[[31mRed", "Bell^GRing", 60, [])])
    coloured = [(y, x) for y in range(LINES) for x in range(COLUMNS)
                if console.screen.buffer[y][x].fg != "default"]
    check(not coloured, f"coloured cells at {coloured[:5]}")
    console.leave()


def ctrl_z_line(console, answers, prompt):
    """A line of Ctrl-Z alone at prompt, after answers: the input has ended,
    status 0, and nothing is shown after the prompt's line."""
    for wanted, text in answers:
        console.answer(wanted, text)
    console.wait_for(prompt)
    prompt_row = console.screen.cursor.y
    console.type(CTRL_Z + ENTER)
    status = console.finish()
    check(status == 0, f"exit status {status} after Ctrl-Z at {prompt!r}")
    after = [console.row(y) for y in range(prompt_row + 1, LINES)]
    check(not any(after), "shown after the end of input:\n" + console.picture())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", action="append", required=True)
    args = parser.parse_args()

    def case(run, *arguments):
        return lambda: session(args.program, args.emulator,
                               lambda console: run(console, *arguments))
    checks = [
        ("adds and a listing, leave with 0", case(adds_and_a_listing)),
        ("Ctrl-C inside an operation", case(ctrl_c_inside_an_operation)),
        ("control characters shown in the listing",
         case(controls_shown_in_the_listing)),
        ("a line of Ctrl-Z at the main menu", case(ctrl_z_line, [], MENU)),
        ("a line of Ctrl-Z inside an operation",
         case(ctrl_z_line, [(MENU, b"2"), (DVD_MENU, b"1"),
                            (b"DVD Title: ", b"Harbour")], b"Year: ")),
    ]
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
