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
terminal. Enter is CR, as a terminal sends it. Ctrl-Z is left to reach the
console as a key (the terminal's suspend character is turned off, as
`stty susp undef` does); wine takes Escape twice for one ESC character.
The terminal's character set is UTF-8 (LANG=C.UTF-8), which wine maps its
console to.

--term says how the answers are edited. With xterm (or any TERM but dumb)
the program edits them itself, reading the console's keys: Ctrl-C reaches
it at once, and a control goes into a text after Ctrl-V. With dumb the
console's own line mode edits them: wine hands Ctrl-C to the program at
the next Enter, so it is typed as Ctrl-C, then Enter half a second later,
as a person would (an Enter typed at once can reach the program before the
Ctrl-C does), and a control typed goes into the text as it is.

Where standard output is a file, with the console still standard input,
each prompt is awaited in the file, which must hold the texts typed in
UTF-8. Where standard input is a pipe, its answers are written at once,
and the screen is judged once the program has ended.

A missing or misplaced prompt, or a program that stops answering, makes a
check time out. Every session must leave standard error empty.
"""

import argparse
import fcntl
import os
import pathlib
import pty
import struct
import subprocess
import sys
import tempfile
import termios
import time

import pyte
from wcwidth import wcwidth

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # nothing of the imports into the source tree
sys.path.insert(0, str(HERE.parent / "terminal"))
from terminal_test import (CheckFailed, check, controlling_terminal,  # noqa: E402
                           read_chunk, run_checks)
from program_text import CD_MENU, DVD_MENU, MENU, program_command  # noqa: E402

TIMEOUT = 10.0
COLUMNS = 100
LINES = 60
CTRL_C = b"\x03"
CTRL_V = b"\x16"
CTRL_Z = b"\x1a"
ENTER = b"\r"
CD_COLUMNS = (15, 15, 10, 15, 15)
DVD_COLUMNS = (15, 10, 5, 15, 15)


def output_controlling_terminal():
    """In the child, in its new session: makes standard output, the
    terminal, the controlling terminal where standard input is not."""
    fcntl.ioctl(1, termios.TIOCSCTTY, 0)


class Console:
    """The program under wine at a pseudo-terminal of COLUMNS by LINES, and
    the screen that the terminal shows."""

    def __init__(self, command, stdin=None, stdout=None, listed_to=None,
                 term="xterm"):
        """stdin and stdout: the program's, where not the terminal;
        listed_to: the file that stdout writes, where prompts are then
        awaited; term: TERM."""
        self.master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[6][termios.VSUSP] = b"\0"  # Ctrl-Z typed reaches wine
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        fcntl.ioctl(slave, termios.TIOCSWINSZ,
                    struct.pack("HHHH", LINES, COLUMNS, 0, 0))
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM=term)
        self.process = subprocess.Popen(
            command, stdin=slave if stdin is None else stdin,
            stdout=slave if stdout is None else stdout, stderr=subprocess.PIPE,
            close_fds=True, start_new_session=True,
            preexec_fn=controlling_terminal if stdin is None
            else output_controlling_terminal, env=env)
        os.close(slave)
        self.screen = pyte.Screen(COLUMNS, LINES)
        self.stream = pyte.ByteStream(self.screen)
        self.output = b""
        self.mark = None  # where the output stood when keys were last typed
        self.listed_to = listed_to
        self.listed_mark = 0

    def _read(self, deadline):
        chunk = read_chunk(self.master, deadline)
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
        written on a new line since the last keys were typed. Where
        standard output is a file: whether what it was written since the
        last keys ends with text."""
        if self.listed_to is not None:
            return self.listed_to.read_bytes()[self.listed_mark:].endswith(text)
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
        """Waits until the screen shows text; a program that has ended,
        once all it wrote is read, shows nothing more."""
        deadline = time.monotonic() + timeout
        while not self.shows(text):
            ended = self.process.poll() is not None
            slice_end = time.monotonic() if ended else min(deadline, time.monotonic() + 0.05)
            if not self._read(slice_end) and (ended or time.monotonic() >= deadline):
                raise CheckFailed(f"never showed {text!r}; the screen:\n"
                                  + self.picture())

    def wait_for_line(self, text, timeout=TIMEOUT):
        """Waits until the cursor's row shows text (bytes) up to the cursor,
        as an answer being edited shows it."""
        deadline = time.monotonic() + timeout
        wanted = text.decode()
        while self.cursor_line() != wanted:
            if not self._read(min(deadline, time.monotonic() + 0.05)) and \
                    time.monotonic() >= deadline:
                raise CheckFailed(f"the line never showed {wanted!r} before "
                                  f"the cursor, but {self.cursor_line()!r}; "
                                  "the screen:\n" + self.picture())

    def cursor_line(self):
        """The cursor's row up to the cursor."""
        y, x = self.screen.cursor.y, self.screen.cursor.x
        return "".join(self.screen.buffer[y][column].data for column in range(x))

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
            check(self.process.poll() is None,
                  "wine's console never reads: the program has ended")
            self._read(min(deadline, time.monotonic() + 0.01))
        self.mark = len(self.output)
        if self.listed_to is not None:
            self.listed_mark = self.listed_to.stat().st_size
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


def session(program, emulator, run, **streams):
    """Runs run(console) in a session of its own, which it ends however run
    ends; streams are the Console's arguments."""
    console = Console(program_command(program, emulator), **streams)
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


def listing_table(collection):
    """The listing of collection, one list a line of (text, column width):
    a title is one text of width 0. collection holds ("cd", artist, title,
    length, [(song, length)]) and ("dvd", title, year, length, [(name,
    role)])."""
    cds = [list(zip(("Artist", "CD Name", "Length", "Song Title", "Song Length"),
                    CD_COLUMNS))]
    dvds = [list(zip(("Title", "Length", "Year", "Actor", "Role"), DVD_COLUMNS))]
    for kind, *entry in collection:
        if kind == "cd":
            artist, title, length, songs = entry
            first = songs[0] if songs else ("--", "--")
            cds.append(list(zip((artist, title, length) + tuple(first), CD_COLUMNS)))
            cds += [list(zip(("", "", "") + tuple(song), CD_COLUMNS))
                    for song in songs[1:]]
        else:
            title, year, length, actors = entry
            first = actors[0] if actors else ("--", "--")
            dvds.append(list(zip((title, length, year) + tuple(first), DVD_COLUMNS)))
            dvds += [list(zip(("", "", "") + tuple(actor), DVD_COLUMNS))
                     for actor in actors[1:]]
    return [[("CDs", 0)]] + cds + [[]] + [[("DVDs", 0)]] + dvds


def listing_rows(collection):
    """The listing as the screen must show it: one list of cells a line,
    each value padded to its column by the cells it takes, a line longer
    than the screen wrapped onto the next rows."""
    rows = []
    for line in listing_table(collection):
        cells = []
        for value, width in line:
            value_cells = cells_of(str(value))
            cells += value_cells + [" "] * max(0, width - len(value_cells))
        rows += [cells[start:start + COLUMNS]
                 for start in range(0, max(len(cells), 1), COLUMNS)]
    return rows


def listing_bytes(collection):
    """The listing as a file gets it: every value padded by its bytes."""
    return b"".join(
        b"".join(str(value).encode() + b" " * max(0, width - len(str(value).encode()))
                 for value, width in line) + b"\n"
        for line in listing_table(collection))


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


def same_cells(shown, wanted):
    """Whether a row shows the cells wanted. wine 8 keeps a character beyond
    U+FFFF as its two UTF-16 units, each drawn as U+FFFD in a cell of its
    own: the two cells that the character takes, so its place is checked
    here, and its bytes where standard output is a file."""
    if len(shown) != len(wanted):
        return False
    x = 0
    while x < len(wanted):
        cell = wanted[x]
        if len(cell) == 1 and ord(cell) > 0xFFFF:
            if shown[x:x + 2] not in ([cell, ""], ["\ufffd", "\ufffd"]):
                return False
            x += 2
        else:
            if shown[x] != cell:
                return False
            x += 1
    return True


def check_rows(console, top, collection, skip=0):
    """The screen's rows from top on must show collection's listing, every
    cell of it, but for its first skip rows."""
    for n, wanted in enumerate(listing_rows(collection)[skip:]):
        shown = console.cells(top + n)
        wanted = wanted + [" "] * (COLUMNS - len(wanted))
        check(same_cells(shown, wanted),
              f"listing row {n + 1}: {''.join(shown).rstrip()!r}, expected "
              f"{''.join(wanted).rstrip()!r} (cells {shown[:72]!r})")


def check_listing(console, collection):
    """Chooses the listing at the main menu, which must be waiting: the rows
    between the answer and the menu shown again must be collection's."""
    console.answer(MENU, b"3")
    console.wait_for(MENU)
    top = (console.screen.cursor.y - MENU.count(b"\n")
           - len(listing_rows(collection)))
    check(top >= 1 and console.row(top - 1) == "Option: 3",
          "the listing does not follow its answer:\n" + console.picture())
    check_rows(console, top, collection)


# A CD with a song and a DVD with an actor, as the README's example.
EXAMPLE = [
    ("cd", "The Quartet", "Night Lines", 2710, [("Opening", 305), ("Blue Hour", 412)]),
    ("dvd", "Harbour", 1998, 6300, [("First Actor", "Captain")]),
]


def adds_and_a_listing(console):
    type_collection(console, EXAMPLE)
    check_listing(console, EXAMPLE)
    console.leave()


def ctrl_c_inside_an_operation(console, editing):
    """Ctrl-C at a prompt inside an operation, at once and after part of an
    answer: the submenu again, nothing of the operation done, the collection
    kept. Where the program edits, at once, the half answer shown with ^C
    after it and the submenu on the next line; in the console's line mode,
    at the Enter typed after it, the submenu on a line of its own after the
    prompt's."""
    type_collection(console, EXAMPLE[:1])
    console.answer(MENU, b"1")
    for before in (b"", b"Half"):
        console.answer(CD_MENU, b"1")
        console.answer(b"Artist: ", b"Other")
        console.wait_for(b"CD Title: ")
        if editing:
            # Typed and shown first: Ctrl-C drops what is typed ahead.
            console.type(before)
            console.wait_for_line(b"CD Title: " + before)
        console.type(before + CTRL_C if not editing else CTRL_C)
        if not editing:
            time.sleep(0.5)  # Enter as a person types it: after wine has seen Ctrl-C
            console.type(ENTER)
        console.wait_for(CD_MENU)
        menu_top = console.screen.cursor.y - CD_MENU.count(b"\n")
        if editing:
            shown = [console.row(menu_top - 1)]
            fine = shown == ["CD Title: " + before.decode() + "^C"]
        else:
            shown = [console.row(y) for y in range(menu_top - 2, menu_top)]
            fine = shown[0].startswith("CD Title:") and shown[1] == ""
        check(fine, f"after Ctrl-C with {before!r} typed:\n" + console.picture())
    console.answer(CD_MENU, b"0")
    check_listing(console, EXAMPLE[:1])
    console.leave()


def controls_shown_in_the_listing(console, editing):
    """An escape sequence that would turn the text red, and BEL, typed in
    texts (after Ctrl-V where the program edits): the listing shows them as
    ^[ and ^G, and the screen stays uncoloured."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    if editing:
        # Escape alone, which wine takes for the key once no byte follows
        # it: twice it is Alt-Escape.
        console.wait_for(b"Artist: ")
        console.type(CTRL_V + b"\x1b")
        console.wait_for_line(b"Artist: ^[")
        console.type(b"[31mRed" + ENTER)
        console.answer(b"CD Title: ", b"Bell" + CTRL_V + b"\x07Ring")
    else:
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


# Texts in several scripts, typed at the console: CJK and Hangul take two
# cells a character, as the emoji does (which wine 8 draws as two U+FFFD:
# see same_cells); a value of 16 cells, one more than its column, pushes
# the rest of its row on.
SCRIPTS = [
    ("cd", "坂本龍一", "Sigur Rós", 3000, [("아이유", 240), ("🎸 Solo", 60)]),
    ("cd", "Björk", "坂本龍一坂本龍一", 2400, [("Jóga", 305)]),
    ("dvd", "아이유", 2008, 5400, [("Björk", "🎸")]),
]


def texts_in_several_scripts(console):
    type_collection(console, SCRIPTS)
    check_listing(console, SCRIPTS)
    console.leave()


def typed_at_the_console_listed_to_a_file(console):
    """The same texts typed at the console, standard output a file, where
    prompts are awaited: the file holds them in UTF-8, an emoji's two
    UTF-16 units, read one at a time, joined into its one character, and
    the listing padded by bytes, as on a pipe."""
    type_collection(console, SCRIPTS)
    console.answer(MENU, b"3")
    console.wait_for(MENU)
    console.leave()
    written = console.listed_to.read_bytes()
    expected = listing_bytes(SCRIPTS) + MENU
    check(written.endswith(expected),
          f"the file ends with {written[-len(expected):]!r}, expected {expected!r}")


# From a pipe, bytes that are no UTF-8 (a lone C2 after a whole character,
# a cut emoji, FF) and a text of 4,200 bytes, longer than the program's
# output buffer, which cuts one of its characters: each shown in its
# visible form, and each character whole, as the console gets it in
# UTF-16 from UTF-8. The long text's characters take one cell each, since
# wine 8's console counts one for every character, and redraws a row that
# it takes for shorter than the screen does wrongly. One more row starts
# with 4,093 bytes of those and a letter, so that the buffer's end cuts
# the emoji after them after its first three bytes.
LONG = "€" * 1400
CUT_EMOJI = ["€" * 1364 + "a🎸!"]
PIPED = (b"1\n1\n" + LONG.encode() + b"\nBj\xc3\xb6rk\n1\n"
         b"4\n" + LONG.encode() + b"\nBj\xc3\xb6rk\nCaf\xc3\xa9\xc2\n2\n"
         b"1\n\xf0\x9f\x8e\n\xf0\x9f\x8e\xb8\xff\n3\n"
         + b"".join(b"1\n%s\nCut\n%d\n" % (artist.encode(), 4 + n)
                    for n, artist in enumerate(CUT_EMOJI))
         + b"0\n3\n0\n")
PIPED_SHOWN = [
    ("cd", LONG, "Björk", 1, [("CaféM-B", 2)]),
    ("cd", "M-pM-^_M-^N", "🎸M-^?", 3, []),
] + [("cd", artist, "Cut", 4 + n, []) for n, artist in enumerate(CUT_EMOJI)]


def piped_to_the_console(console):
    console.process.stdin.write(PIPED)
    console.process.stdin.close()
    status = console.finish()
    check(status == 0, f"exit status {status}")
    # Nothing echoes the answers, so the listing starts on the prompt's row.
    tops = [y for y in range(LINES) if console.row(y) == "Option: CDs"]
    check(len(tops) == 1, "no listing on the screen:\n" + console.picture())
    check_rows(console, tops[0] + 1, PIPED_SHOWN, skip=1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", action="append", required=True)
    parser.add_argument("--first", action="store_true",
                        help="run the first check alone (the canary's run)")
    parser.add_argument("--term", default="xterm",
                        help="TERM: xterm (the program edits the answers) or "
                        "dumb (the console's own line mode)")
    args = parser.parse_args()
    editing = args.term != "dumb"

    def case(run, *arguments):
        return lambda: session(args.program, args.emulator,
                               lambda console: run(console, *arguments),
                               term=args.term)

    def listed_to_a_file():
        # In the build folder, where ctest runs this.
        with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
            listed_to = pathlib.Path(folder) / "listing"
            with open(listed_to, "wb") as output:
                session(args.program, args.emulator,
                        typed_at_the_console_listed_to_a_file,
                        stdout=output, listed_to=listed_to, term=args.term)
    checks = [
        ("adds and a listing, leave with 0", case(adds_and_a_listing)),
        ("Ctrl-C inside an operation",
         case(ctrl_c_inside_an_operation, editing)),
        ("control characters shown in the listing",
         case(controls_shown_in_the_listing, editing)),
        ("a line of Ctrl-Z at the main menu", case(ctrl_z_line, [], MENU)),
        ("a line of Ctrl-Z inside an operation",
         case(ctrl_z_line, [(MENU, b"2"), (DVD_MENU, b"1"),
                            (b"DVD Title: ", b"Harbour")], b"Year: ")),
        ("texts in several scripts", case(texts_in_several_scripts)),
        ("texts in several scripts typed at the console, listed to a file",
         listed_to_a_file),
        ("bytes from a pipe, listed at the console",
         lambda: session(args.program, args.emulator, piped_to_the_console,
                         stdin=subprocess.PIPE, term=args.term)),
    ]
    return run_checks(checks[:1] if args.first else checks)


if __name__ == "__main__":
    sys.exit(main())
