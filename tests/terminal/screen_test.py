#!/usr/bin/env python3
"""What the screen shows, as a terminal renders the program's bytes: pyte
(Debian's python3-pyte) renders them here, cell by cell, at a pseudo-terminal
that is the program's controlling terminal, 80 columns by 24 rows, so that
a drawing that puts the right bytes in the wrong cells is seen. Every check
runs in the C locale and in C.UTF-8.

- A resize, narrower and wider, with an answer of two rows and the cursor
  at its end: the prompt and the answer drawn again from the prompt's own
  row at the new width, nothing left of the old drawing; Ctrl-A and a key
  then land where they must, at that width.
- The program's own stop and fg (SIGTSTP, then SIGCONT, nothing written
  between them), the cursor inside the half answer: with the editor, the
  prompt and the half answer on a fresh row below the old one, the cursor
  where it was in the answer, and the next key typed there; in the
  terminal's canonical mode (TERM=dumb), the prompt alone on a fresh row,
  the terminal's half line dropped. The editor's bracketed paste is reset
  at the stop and set again at fg.
- The program's own stop with whole lines typed during it, in the
  terminal's own modes: taken as they stand, with no prompt drawn again
  in canonical mode and the prompt drawn again with the editor.
- A stop and a continue that are not the program's own (SIGSTOP and
  SIGCONT), and SIGCONT every 100 ms, as cpulimit sends it, while an
  answer is typed: no prompt drawn again, and the answer stored is the
  one that the screen shows, GONE then Kept making GONEKept.

Each answer is typed once its prompt is shown at the cursor. Every run must
end with status 0 and leave standard error empty.
"""

import argparse
import fcntl
import os
import signal
import struct
import sys
import termios
import threading
import time

import pyte

from terminal_test import (SIDE_BY_SIDE, TIMEOUT, Terminal, check,  # same folder
                           controlling_terminal, run_checks, stopped_and_continued,
                           stopped_by_itself)
from reliability_test import settled, stop  # same folder
from program_text import CD_MENU, MENU  # put on the path by it

COLUMNS, LINES = 80, 24
LEFT = b"\x1b[D"
LOCALES = ("C", "C.UTF-8")


def sized():
    """In the child: the controlling terminal, COLUMNS by LINES."""
    controlling_terminal()
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", LINES, COLUMNS, 0, 0))


class Screen(Terminal):
    """A Terminal whose bytes pyte also renders, on a screen of the
    terminal's size."""

    def __init__(self, term, locale):
        env = {name: value for name, value in os.environ.items() if name != "TERM"}
        env.update(TERM=term, LC_ALL=locale)
        super().__init__(None, preexec=sized, command=[PROGRAM], env=env)
        self.rendered = pyte.Screen(COLUMNS, LINES)
        self.stream = pyte.ByteStream(self.rendered)

    def _add(self, text):
        self.stream.feed(text)
        super()._add(text)

    def resize(self, columns):
        """The terminal made columns wide, as a terminal's window is (by
        the master, as a terminal emulator does): pyte, like xterm, keeps
        each row's cells, cut at the new width."""
        self.rendered.resize(LINES, columns)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ,
                    struct.pack("HHHH", LINES, columns, 0, 0))

    def rows(self):
        """The screen's rows, without their trailing blanks, to the last
        that is not blank or holds the cursor."""
        rows = [line.rstrip(" ") for line in self.rendered.display]
        while len(rows) > self.cursor()[0] + 1 and not rows[-1]:
            rows.pop()
        return rows

    def cursor(self):
        return self.rendered.cursor.y, self.rendered.cursor.x

    def settle(self):
        """Waits until the program sleeps, having written nothing for a
        while, and renders all that it wrote."""
        settled(self.process)
        while self._read(time.monotonic() + 0.1):
            pass

    def picture(self):
        return "\n".join(f"  |{row}" for row in self.rows()[-LINES:])


def at_artist(t):
    """From the start: Add at the CD submenu, its first prompt waiting."""
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")


def stored(t, artist):
    """At "CD Title: ": the CD added and listed; its artist must be artist;
    then the run is left."""
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    row = artist.ljust(15) + b"T" + b" " * 14 + b"5  "
    check(b"\n" + row in t.since_typed(), f"listing {t.since_typed()!r}, not {artist!r}")
    t.leave()


ANSWER = "".join(chr(ord("a") + n % 26) for n in range(100))  # two rows at 80
PROMPT = "Artist: "


def wrapped(text, columns):
    """text's rows on a screen columns wide."""
    return [text[at:at + columns] for at in range(0, len(text), columns)]


def resized(locale, columns):
    """PROMPT and a 100-character answer, two rows at 80 columns, then the
    terminal made columns wide: the prompt's row and the rows below it
    show the prompt and the answer at that width, the cursor at its end;
    Ctrl-A and X then put X first, drawn there too."""
    t = Screen("xterm", locale)
    at_artist(t)
    t.type(ANSWER.encode())
    t.wait_until_shown(ANSWER[-10:].encode())
    t.settle()
    top = t.cursor()[0] - 1  # the prompt's row
    t.resize(columns)
    t.settle()
    rows = wrapped(PROMPT + ANSWER, columns)
    check(t.rows()[top:] == rows and t.cursor() == (top + len(rows) - 1, len(rows[-1])),
          f"at {columns} columns, the cursor at {t.cursor()}:\n{t.picture()}")
    t.type(b"\x01X")
    t.settle()
    rows = wrapped(PROMPT + "X" + ANSWER, columns)
    check(t.rows()[top:] == rows and t.cursor() == (top, len(PROMPT) + 1),
          f"Ctrl-A and X at {columns} columns, the cursor at {t.cursor()}:\n{t.picture()}")
    t.type(b"\r")
    stored(t, ("X" + ANSWER).encode())


def own_stop(locale, term):
    """half typed at "Artist: ", the cursor moved back onto its f where the
    program edits, then SIGTSTP and SIGCONT, as Ctrl-Z and fg, with
    nothing written between: the old row stays, and the next row shows
    the prompt again."""
    t = Screen(term, locale)
    at_artist(t)
    # The terminal's own line editing has no Left: it would echo ^[[D.
    t.type(b"half" + (b"" if term == "dumb" else LEFT))
    t.wait_until_shown(b"half")
    t.settle()
    top = t.cursor()[0]
    stopped_from = len(t.paste_modes)
    stopped_and_continued(t.process)
    t.settle()
    # The terminal's bracketed paste goes with the editor's modes: reset at
    # the stop, set again at fg.
    pasting = [mode for _, mode in t.paste_modes[stopped_from:]]
    check(pasting == ([] if term == "dumb" else [b"l", b"h"]),
          f"TERM={term}: the paste mode at the stop and fg: {pasting}")
    if term == "dumb":  # the terminal's half line is dropped with it
        rows, cursor, typed, artist = ["Artist: half", "Artist:"], 8, b"X\r", b"X"
    else:
        rows, cursor, typed, artist = ["Artist: half"] * 2, 11, b"X\r", b"halXf"
    check(t.rows()[top:] == rows and t.cursor() == (top + 1, cursor),
          f"TERM={term}: after the stop, the cursor at {t.cursor()}:\n{t.picture()}")
    t.type(typed)
    t.wait_for(b"CD Title: ")
    check(t.rows()[top + 1:top + 2] == [f"Artist: {artist.decode()}"],
          f"TERM={term}: the answer shown:\n{t.picture()}")
    stored(t, artist)


def own_stop_typed_ahead(locale, term):
    """GONE typed at "Artist: ", the program's own stop (SIGTSTP, then
    SIGSTOP to hold it stopped), Kept, the title and the length typed as
    whole lines meanwhile, echoed by the terminal in its own modes, then
    SIGCONT: they are taken as they stand, GONEKept stored. In canonical
    mode no prompt is drawn again, since the terminal kept the line; the
    editor draws the prompt and GONE again, and takes the lines as
    typed."""
    t = Screen(term, locale)
    at_artist(t)
    t.type(b"GONE")
    t.wait_until_shown(b"GONE")
    t.settle()
    stopped_by_itself(t.process)
    stop(t.process)
    t.type(b"Kept\rT\r5\r")
    # The terminal takes what is typed a moment later: its echo shows it
    # taken in its own modes, before the program takes them back.
    t.wait_until_shown(b"Kept\nT\n5\n")
    t.process.send_signal(signal.SIGCONT)
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    t.settle()
    echoed = ["Artist: GONEKept", "T", "5"]
    if term == "dumb":
        rows = echoed + ["CD Title: Length (in seconds): Ok: CD added."]
    else:
        # The drawing starts a row of its own, always, below the echo's.
        rows = echoed + ["", "Artist: GONEKept", "CD Title: T", "Length (in seconds): 5",
                         "Ok: CD added."]
    submenu = CD_MENU.count(b"\n") + 1
    check(t.rows()[-submenu - len(rows):-submenu] == rows,
          f"TERM={term}: after SIGCONT:\n{t.picture()}")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(b"\nGONEKept       T              5  " in t.since_typed(), f"listing {t.since_typed()!r}")
    t.leave()


def stopped_by_another(locale, term):
    """GONE typed at "Artist: ", then SIGSTOP and SIGCONT: no prompt drawn
    again; Kept and Enter make GONEKept, as the row shows."""
    t = Screen(term, locale)
    at_artist(t)
    t.type(b"GONE")
    t.wait_until_shown(b"GONE")
    t.settle()
    top = t.cursor()[0]
    stop(t.process)
    t.process.send_signal(signal.SIGCONT)
    t.settle()
    check(t.rows()[top:] == ["Artist: GONE"] and t.cursor() == (top, 12),
          f"TERM={term}: after SIGSTOP and SIGCONT:\n{t.picture()}")
    t.type(b"Kept\r")
    t.wait_for(b"CD Title: ")
    check(t.rows()[top:top + 1] == ["Artist: GONEKept"],
          f"TERM={term}: the answer shown:\n{t.picture()}")
    stored(t, b"GONEKept")


def throttled(locale, term):
    """SIGCONT every 100 ms while GONE and then Kept are typed a key at a
    time, 30 ms apart: no prompt drawn again, GONEKept stored."""
    t = Screen(term, locale)
    at_artist(t)
    top = t.cursor()[0]
    done = threading.Event()

    def throttle():
        while not done.wait(0.1):
            t.process.send_signal(signal.SIGCONT)
    sender = threading.Thread(target=throttle)
    sender.start()
    try:
        for key in b"GONEKept":
            t.type(bytes([key]))
            t._read(time.monotonic() + 0.03)
        t.settle()
    finally:
        done.set()
        sender.join()
    check(t.rows()[top:] == ["Artist: GONEKept"] and t.cursor() == (top, 16),
          f"TERM={term}: while throttled:\n{t.picture()}")
    t.type(b"\r")
    t.wait_for(b"CD Title: ")
    stored(t, b"GONEKept")


def main():
    global PROGRAM
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    PROGRAM = parser.parse_args().program
    checks = []
    for locale in LOCALES:
        checks += [(f"{locale}: a resize to {columns} columns: drawn at that width",
                    lambda case=(locale, columns): resized(*case)) for columns in (60, 120)]
        for term in ("xterm", "dumb"):
            checks += [
                (f"{locale}, TERM={term}: the program's own stop: the prompt on a fresh row",
                 lambda case=(locale, term): own_stop(*case)),
                (f"{locale}, TERM={term}: the program's own stop, lines typed meanwhile: "
                 "taken as they stand",
                 lambda case=(locale, term): own_stop_typed_ahead(*case)),
                (f"{locale}, TERM={term}: SIGSTOP and SIGCONT: no prompt, GONEKept",
                 lambda case=(locale, term): stopped_by_another(*case)),
                (f"{locale}, TERM={term}: SIGCONT every 100 ms: no prompt, GONEKept",
                 lambda case=(locale, term): throttled(*case)),
            ]
    return run_checks(checks, SIDE_BY_SIDE)


if __name__ == "__main__":
    sys.exit(main())
