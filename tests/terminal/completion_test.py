#!/usr/bin/env python3
"""Tab's completion at a pseudo-terminal where the program edits the
answers (TERM=xterm), end to end: the keys typed are prefixes and Tabs, and
each check is judged by what the program answers, by the listing
afterwards, and where it draws more than a line, by the screen that pyte
(Debian's python3-pyte) renders from what the terminal received.

- Delete, Update, Remove Song and Remove Actor with keys completed by Tab
  alone, each title and year offered from the entry just named, each song
  and actor from the entry found (in C.UTF-8 and in C).
- After an update and a delete, a second Tab lists the keys that the
  collection holds now, each once: the new ones, none that is gone.
- Letter case: the same case first; elsewhere case ignored, for ASCII in
  every locale and for every letter in C.UTF-8, the answer taking the
  candidate's bytes.
- The prompts that name nothing the collection holds complete nothing.
- The second Tab's list in columns as wide as the matches are shown, filled
  down, and cut where the screen is too small for it, with how many were
  left out.
- Update's answers start from the entry's current values: Enter keeps one,
  typing goes on after it, Ctrl-U clears it.
- Ctrl-C draws ^C after the abandoned answer, wherever the cursor stood,
  and the menu comes on a line of its own.
- Ctrl-V Tab puts a tab in the answer; where the terminal edits the answer
  (TERM=dumb), and on a pipe, a Tab is a byte of the answer like any other
  and Update starts from nothing.

The checks run side by side, each in its own session. Every session must
leave standard error empty and end with status 0.
"""

import argparse
import fcntl
import functools
import struct
import subprocess
import sys
import termios
import time
import unicodedata

import pyte

sys.dont_write_bytecode = True  # nothing of the imports into the source tree
from terminal_test import (CTRL_C, SIDE_BY_SIDE, TIMEOUT, CheckFailed, Terminal,  # same folder
                           check, controlling_terminal, run_checks)
from editor_test import CTRL_V, HOME, LEFT, with_term  # same folder
from program_text import CD_MENU, DVD_MENU, MENU  # put on the path by them

TAB, ENTER, CTRL_U = b"\t", b"\r", b"\x15"
MENUS = (MENU, CD_MENU, DVD_MENU)
CD_HEADER = b"Artist         CD Name        Length    Song Title     Song Length    \n"
DVD_HEADER = b"Title          Length    Year Actor          Role           \n"


class Session(Terminal):
    """The program at a terminal of columns by rows, in locale, whose
    screen pyte renders too from every byte that the terminal receives."""

    def __init__(self, program, locale="C.UTF-8", columns=80, rows=24, term="xterm"):
        self.rendered = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.rendered)

        def sized():
            controlling_terminal()
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        super().__init__(None, preexec=sized, command=[program],
                         env=dict(with_term(term), LC_ALL=locale))

    def _add(self, text):
        self.stream.feed(text)
        super()._add(text)


def reach(t, prompt):
    """Waits until what was written since the last keys ends with prompt;
    fails at once where a menu comes first (the operation ended early)."""
    deadline = time.monotonic() + TIMEOUT
    while not t.since_typed().endswith(prompt):
        check(not t.since_typed().endswith(MENUS),
              f"a menu came, not {prompt!r}: {t.since_typed()[-300:]!r}")
        check(t._read(deadline),
              f"never showed {prompt!r}; screen ends with {t.screen[-300:]!r}")


def operate(t, menu, choice, steps, result):
    """At menu, choice; then each (prompt, keys) of steps, the keys typed
    once the prompt is shown. The operation must end with the line result,
    then menu again."""
    t.wait_for(menu)
    t.type(choice + ENTER)
    for prompt, keys in steps:
        reach(t, prompt)
        t.type(keys)
    t.wait_for(menu)
    check(t.since_typed().endswith(b"\n" + result + b"\n" + menu),
          f"{choice!r} then {steps!r}: {t.since_typed()[-400:]!r}")


def cd_answers(artist, title, length, songs=()):
    """At the CD submenu: the answers that add a CD and its songs, and how
    many "Ok: " lines they bring."""
    answers = [b"1", artist, title, length]
    for song, song_length in songs:
        answers += [b"4", artist, title, song, song_length]
    return answers, 1 + len(songs)


def dvd_answers(title, year, length, actors=()):
    answers = [b"1", title, year, length]
    for name, role in actors:
        answers += [b"4", title, year, name, role]
    return answers, 1 + len(actors)


def fill(t, cds=(), dvds=()):
    """From the main menu: the CDs and the DVDs added, their answers typed
    ahead all at once; back at the main menu."""
    answers, oks = [b"1"], 0
    for entries, make, back in ((cds, cd_answers, [b"0", b"2"]), (dvds, dvd_answers, [b"0"])):
        for entry in entries:
            more, count = make(*entry)
            answers += more
            oks += count
        answers += back
    t.wait_for(MENU)
    t.type(b"".join(answer + b"\n" for answer in answers))
    deadline = time.monotonic() + 3 * TIMEOUT
    while t.since_typed().count(b"Ok: ") < oks or not t.since_typed().endswith(MENU):
        check(t._read(deadline), f"the collection was never filled: {t.screen[-300:]!r}")
    check(b"Error" not in t.since_typed(), f"filling: {t.since_typed()[-300:]!r}")


def listed(t):
    """From the main menu: the listing's two tables, as the terminal shows
    them."""
    t.answer(MENU, b"3")
    t.wait_until_shown(b"\nDVDs\n")
    t.wait_for(MENU)
    shown = t.since_typed()
    start = shown.find(b"CDs\n")
    return shown[start:len(shown) - len(MENU)]


def padded(text, width, utf8):
    """text padded with blanks to width columns: in UTF-8 two for a wide
    character (East Asian Wide or Fullwidth) and one for any other of the
    texts here; one a byte elsewhere."""
    if utf8:
        columns = sum(2 if unicodedata.east_asian_width(character) in "WF" else 1
                      for character in text)
    else:
        columns = len(text.encode())
    return text + " " * (width - columns)


def cd_rows(artist, title, length, songs=(), utf8=True):
    """The listing's rows of a CD, the texts as the terminal shows them."""
    first = songs[0] if songs else ("--", "--")
    rows = [padded(artist, 15, utf8) + padded(title, 15, utf8) + padded(length, 10, utf8)
            + padded(first[0], 15, utf8) + padded(first[1], 15, utf8)]
    rows += [" " * 40 + padded(song, 15, utf8) + padded(song_length, 15, utf8)
             for song, song_length in songs[1:]]
    return "".join(row + "\n" for row in rows).encode()


def dvd_rows(title, length, year, actors=()):
    first = actors[0] if actors else ("--", "--")
    rows = [title.ljust(15) + length.ljust(10) + year.ljust(5) + first[0].ljust(15)
            + first[1].ljust(15)]
    rows += [" " * 30 + name.ljust(15) + role.ljust(15) for name, role in actors[1:]]
    return "".join(row + "\n" for row in rows).encode()


def tables(cds, dvds):
    return b"CDs\n" + CD_HEADER + b"".join(cds) + b"\nDVDs\n" + DVD_HEADER + b"".join(dvds)


def rendered(t):
    """The rendered rows down to the last that is not blank or holds the
    cursor, their blanks on the right dropped, and the cursor's row and
    column."""
    rows = [row.rstrip() for row in t.rendered.display]
    cursor = (t.rendered.cursor.y, t.rendered.cursor.x)
    last = max([cursor[0]] + [y for y, row in enumerate(rows) if row])
    return rows[:last + 1], cursor


def shows(t, wanted, cursor):
    rows, (y, x) = rendered(t)
    return ([row.rstrip() for row in wanted] == rows[-len(wanted):]
            and (y - len(rows) + len(wanted), x) == cursor)


def wait_shown(t, wanted, what, cursor=None):
    """Waits until the rendered screen ends with the rows wanted, the cursor
    at (row of wanted, column), by default right after the last of them."""
    cursor = cursor or (len(wanted) - 1, len(wanted[-1]))
    deadline = time.monotonic() + TIMEOUT
    while not shows(t, wanted, cursor):
        if not t._read(deadline):
            rows, (y, x) = rendered(t)
            raise CheckFailed(f"{what}: the screen ends with {rows[-len(wanted) - 2:]}, "
                              f"the cursor at row {y - len(rows) + len(wanted)}, column {x} "
                              f"of them; wanted {wanted}, the cursor at {cursor}")


# The collection that the operations by Tab start from.
TAB_CDS = [
    (b"Artist One", b"Blue Lines", b"100", [(b"Opening", b"10"), (b"Overture", b"20")]),
    (b"Artist One", b"Second Wind", b"300"),
    (b"Artist One", b"Third Time", b"350"),
    (b"Artist Two", b"Blue Hour", b"200", [(b"Overdrive", b"30"), (b"Undertow", b"40")]),
    (b"Artist Three", b"Deep Blue", b"400"),
]
TAB_DVDS = [
    (b"Harbour", b"1998", b"6300", [(b"First Actor", b"Captain"), (b"Second Actor", b"Pilot")]),
    (b"Harbour", b"2004", b"5000", [(b"Fiona Actor", b"Mate"), (b"Gil Actor", b"Cook")]),
    (b"Hamlet", b"2010", b"7000"),
]


def operations_by_tab(program, locale):
    """Every key completed by Tab from a prefix. Each prefix of a title, a
    year, a song or an actor completes whole only among the candidates of
    the entry just named: among all of them it would stop short, and the
    entry, the song or the actor would not be found."""
    t = Session(program, locale)
    fill(t, TAB_CDS, TAB_DVDS)
    t.answer(MENU, b"1")
    operate(t, CD_MENU, b"5", [(b"Artist: ", b"Artist Tw" + TAB + ENTER),
                               (b"CD Title: ", b"B" + TAB + ENTER),
                               (b"Song Title (to Remove): ", b"O" + TAB + ENTER)],
            b"Ok: Song removed.")
    operate(t, CD_MENU, b"2", [(b"Artist: ", b"Artist O" + TAB + ENTER),
                               (b"CD Title: ", b"B" + TAB + ENTER)],
            b"Ok: CD removed.")
    operate(t, CD_MENU, b"2", [(b"Artist: ", b"Artist Th" + TAB + ENTER),
                               (b"CD Title: ", b"D" + TAB + ENTER)],
            b"Ok: CD removed.")
    # The artist replaced; the title and the length kept by Enter.
    operate(t, CD_MENU, b"3", [(b"Artist: ", b"Artist Tw" + TAB + ENTER),
                               (b"CD Title: ", b"B" + TAB + ENTER),
                               (b"Updated Artist: Artist Two", CTRL_U + b"Artist Uno" + ENTER),
                               (b"Updated Title: Blue Hour", ENTER),
                               (b"Updated Length: 200", ENTER)],
            b"Ok: CD updated.")
    # The length alone, with the CD's own artist and title.
    operate(t, CD_MENU, b"3", [(b"Artist: ", b"Artist O" + TAB + ENTER),
                               (b"CD Title: ", b"S" + TAB + ENTER),
                               (b"Updated Artist: Artist One", ENTER),
                               (b"Updated Title: Second Wind", ENTER),
                               (b"Updated Length: 300", CTRL_U + b"99" + ENTER)],
            b"Ok: CD updated.")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"2")
    operate(t, DVD_MENU, b"5", [(b"DVD Title: ", b"H" + TAB + b"r" + TAB + ENTER),
                                (b"Year: ", b"2" + TAB + ENTER),
                                (b"Actor Name (to Remove): ", b"F" + TAB + ENTER)],
            b"Ok: Actor removed.")
    # The title and the year kept; the length typed on after its value.
    operate(t, DVD_MENU, b"3", [(b"DVD Title: ", b"Ham" + TAB + ENTER),
                                (b"Year: ", b"2" + TAB + ENTER),
                                (b"Updated Title: Hamlet", ENTER),
                                (b"Updated Year: 2010", ENTER),
                                (b"Updated Length: 7000", b"5" + ENTER)],
            b"Ok: DVD updated.")
    operate(t, DVD_MENU, b"2", [(b"DVD Title: ", b"Harb" + TAB + ENTER),
                                (b"Year: ", b"1" + TAB + ENTER)],
            b"Ok: DVD removed.")
    t.answer(DVD_MENU, b"0")
    utf8 = locale != "C"
    wanted = tables([cd_rows("Artist One", "Second Wind", "99", utf8=utf8),
                     cd_rows("Artist One", "Third Time", "350", utf8=utf8),
                     cd_rows("Artist Uno", "Blue Hour", "200", [("Undertow", "40")], utf8)],
                    [dvd_rows("Harbour", "5000", "2004", [("Gil Actor", "Cook")]),
                     dvd_rows("Hamlet", "70005", "2010")])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


def offered_after_changes(program):
    """Artist Two's one CD updated to Artist Uno and Artist Three's one CD
    deleted: "Artist " Tab Tab lists Artist One, once for its two CDs, and
    Artist Uno, whose CD Tab then completes. A Harbour deleted and Hamlet
    retitled Hamlet II: "Ha" Tab Tab lists Harbour and Hamlet II, and the
    years of Harbour, the ones left."""
    t = Session(program)
    fill(t, [(b"Artist One", b"Blue Lines", b"100"), (b"Artist One", b"Second Wind", b"300"),
             (b"Artist Two", b"Blue Hour", b"200"), (b"Artist Three", b"Deep Blue", b"400")],
         [(b"Harbour", b"1998", b"6300"), (b"Harbour", b"2004", b"5000"),
          (b"Harbour", b"2011", b"5500"), (b"Hamlet", b"2010", b"7000")])
    t.answer(MENU, b"1")
    operate(t, CD_MENU, b"3", [(b"Artist: ", b"Artist Two" + ENTER),
                               (b"CD Title: ", b"Blue Hour" + ENTER),
                               (b"Updated Artist: Artist Two", CTRL_U + b"Artist Uno" + ENTER),
                               (b"Updated Title: Blue Hour", ENTER),
                               (b"Updated Length: 200", ENTER)],
            b"Ok: CD updated.")
    operate(t, CD_MENU, b"2", [(b"Artist: ", b"Artist Three" + ENTER),
                               (b"CD Title: ", b"Deep Blue" + ENTER)],
            b"Ok: CD removed.")
    t.answer(CD_MENU, b"2")
    reach(t, b"Artist: ")
    t.type(b"Artist " + TAB + TAB)
    wait_shown(t, ["Artist: Artist ", "Artist One  Artist Uno", "Artist: Artist "],
               "Artist Tab Tab")
    t.type(b"U" + TAB + ENTER)
    reach(t, b"CD Title: ")
    t.type(TAB + ENTER)
    t.wait_for(CD_MENU)
    check(t.since_typed().endswith(b"\nOk: CD removed.\n" + CD_MENU),
          f"the updated CD by Tab: {t.since_typed()[-300:]!r}")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"2")
    operate(t, DVD_MENU, b"2", [(b"DVD Title: ", b"Harbour" + ENTER),
                                (b"Year: ", b"1998" + ENTER)],
            b"Ok: DVD removed.")
    operate(t, DVD_MENU, b"3", [(b"DVD Title: ", b"Hamlet" + ENTER), (b"Year: ", b"2010" + ENTER),
                                (b"Updated Title: Hamlet", b" II" + ENTER),
                                (b"Updated Year: 2010", ENTER),
                                (b"Updated Length: 7000", ENTER)],
            b"Ok: DVD updated.")
    t.answer(DVD_MENU, b"2")
    reach(t, b"DVD Title: ")
    t.type(b"Ha" + TAB + TAB)
    wait_shown(t, ["DVD Title: Ha", "Harbour    Hamlet II", "DVD Title: Ha"], "Ha Tab Tab")
    t.type(b"r" + TAB + ENTER)
    reach(t, b"Year: ")
    t.type(TAB + TAB)
    wait_shown(t, ["Year: 20", "2004  2011", "Year: 20"], "the years: Tab Tab")
    t.type(b"1" + TAB + ENTER)
    t.wait_for(DVD_MENU)
    check(t.since_typed().endswith(b"\nOk: DVD removed.\n" + DVD_MENU),
          f"Harbour 2011 by Tab: {t.since_typed()[-300:]!r}")
    t.answer(DVD_MENU, b"0")
    wanted = tables([cd_rows("Artist One", "Blue Lines", "100"),
                     cd_rows("Artist One", "Second Wind", "300")],
                    [dvd_rows("Harbour", "5000", "2004"), dvd_rows("Hamlet II", "7000", "2010")])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


# The artists that the letter case is tried against, and in each locale
# what is typed at Add's "Artist: " before Tab and Enter, and the artist
# that it must store.
CASE_ARTISTS = ["Artist Uno", "artist u2", "Élan Vital", "Мир Звука", "Σοφία"]
CASES = {
    "C.UTF-8": [
        ("artist u", "artist u2"),  # a match in the same case comes first
        ("artist un", "Artist Uno"),  # none in the same case: case ignored
        ("ARTIST UN", "Artist Uno"),
        ("élan", "Élan Vital"),
        ("ÉLAN V", "Élan Vital"),
        ("мир", "Мир Звука"),
        ("σοφ", "Σοφία"),
        ("Élan", "Élan Vital"),
    ],
    "C": [
        ("artist u", "artist u2"),
        ("artist un", "Artist Uno"),
        ("ARTIST UN", "Artist Uno"),
        ("élan", "élan"),  # beyond ASCII no letter has a case here
        ("Élan", "Élan Vital"),
    ],
}


def letter_case(program, locale):
    """Each case of the locale typed at Add's "Artist: ", then Tab: the CD
    added holds the artist that it completes to, in the candidate's bytes."""
    utf8 = locale != "C"
    # The C locale counts bytes: the Cyrillic artist would be too wide for
    # its column.
    artists = CASE_ARTISTS if utf8 else CASE_ARTISTS[:3]
    t = Session(program, locale)
    fill(t, [(artist.encode(), b"T", b"5") for artist in artists])
    t.answer(MENU, b"1")
    for n, (typed, _) in enumerate(CASES[locale]):
        operate(t, CD_MENU, b"1", [(b"Artist: ", typed.encode() + TAB + ENTER),
                                   (b"CD Title: ", b"C%d" % n + ENTER),
                                   (b"Length (in seconds): ", b"5" + ENTER)],
                b"Ok: CD added.")
    t.answer(CD_MENU, b"0")
    wanted = tables([cd_rows(artist, "T", "5", utf8=utf8) for artist in artists]
                    + [cd_rows(stored, f"C{n}", "5", utf8=utf8)
                       for n, (_, stored) in enumerate(CASES[locale])], [])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


def other_prompts(program):
    """Tab before each answer at the prompts that name nothing that the
    collection holds (at Add, the title and the year too): nothing
    completed, though each has a text of the collection to complete to."""
    t = Session(program)
    fill(t, [(b"Artist One", b"Blue Lines", b"100", [(b"Opening", b"10")])],
         [(b"Harbour", b"1998", b"6300", [(b"First Actor", b"Captain")])])
    t.answer(MENU, b"1")
    operate(t, CD_MENU, b"1", [(b"Artist: ", b"Artist On" + TAB + ENTER),
                               (b"CD Title: ", TAB + b"New" + ENTER),
                               (b"Length (in seconds): ", TAB + b"1" + ENTER)],
            b"Ok: CD added.")
    operate(t, CD_MENU, b"4", [(b"Artist: ", b"Artist One" + ENTER),
                               (b"CD Title: ", b"Blue Lines" + ENTER),
                               (b"Song Title: ", TAB + b"Closing" + ENTER),
                               (b"Song Length: ", TAB + b"11" + ENTER)],
            b"Ok: Song added.")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"2")
    operate(t, DVD_MENU, b"1", [(b"DVD Title: ", b"Harb" + TAB + ENTER),
                                (b"Year: ", TAB + b"2001" + ENTER),
                                (b"Length (in seconds): ", TAB + b"90" + ENTER)],
            b"Ok: DVD added.")
    operate(t, DVD_MENU, b"4", [(b"DVD Title: ", b"Harbour" + ENTER),
                                (b"Year: ", b"1998" + ENTER),
                                (b"Actor Name: ", TAB + b"Second" + ENTER),
                                (b"Actor Role: ", TAB + b"Mate" + ENTER)],
            b"Ok: Actor added.")
    t.answer(DVD_MENU, b"0")
    wanted = tables([cd_rows("Artist One", "Blue Lines", "100", [("Opening", "10"),
                                                                 ("Closing", "11")]),
                     cd_rows("Artist One", "New", "1")],
                    [dvd_rows("Harbour", "6300", "1998", [("First Actor", "Captain"),
                                                          ("Second", "Mate")]),
                     dvd_rows("Harbour", "90", "2001")])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


# The list of "Artist " Tab Tab among Artist 01 to Artist 30, at a screen
# of columns by rows: each column as wide as the widest match and two
# blanks, as many as fit before the last column, filled down; where the
# rows would not leave one for the prompt, as many as do, and a row that
# says how many were left out.
LISTS = [
    (80, 24, ["Artist 01  Artist 06  Artist 11  Artist 16  Artist 21  Artist 26",
              "Artist 02  Artist 07  Artist 12  Artist 17  Artist 22  Artist 27",
              "Artist 03  Artist 08  Artist 13  Artist 18  Artist 23  Artist 28",
              "Artist 04  Artist 09  Artist 14  Artist 19  Artist 24  Artist 29",
              "Artist 05  Artist 10  Artist 15  Artist 20  Artist 25  Artist 30"]),
    (40, 8, ["Artist 01  Artist 07  Artist 13",
             "Artist 02  Artist 08  Artist 14",
             "Artist 03  Artist 09  Artist 15",
             "Artist 04  Artist 10  Artist 16",
             "Artist 05  Artist 11  Artist 17",
             "Artist 06  Artist 12  Artist 18",
             "(12 more)"]),
]


def match_list(program, columns, rows, wanted):
    """The list under the line, then the prompt and the answer drawn again,
    the cursor at its end; the answer goes on from there."""
    t = Session(program, columns=columns, rows=rows)
    fill(t, [(b"Artist %02d" % n, b"Title", b"5") for n in range(1, 31)]
         + [(b"Band", b"Title", b"5")])
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"2")
    reach(t, b"Artist: ")
    t.type(b"A" + TAB)
    wait_shown(t, ["Artist: Artist "], "A Tab")
    t.type(TAB)
    # A list cut short fills the screen with the prompt under it: the line
    # that the list went below has scrolled away.
    above = ["Artist: Artist "] if len(wanted) + 2 <= rows else []
    wait_shown(t, above + wanted + ["Artist: Artist "], "A Tab Tab")
    t.type(b"07" + ENTER)
    reach(t, b"CD Title: ")
    t.type(TAB + ENTER)
    t.wait_for(CD_MENU)
    check(t.since_typed().endswith(b"Title\nOk: CD removed.\n" + CD_MENU),
          f"after the list: {t.since_typed()[-300:]!r}")
    t.answer(CD_MENU, b"0")
    t.leave()


def shown_widths(program):
    """The list's columns as wide as the screen shows the matches: 日本語
    takes 6 columns in 9 bytes, A^IBCDEF (a tab shown ^I) 8 in 7."""
    t = Session(program)
    fill(t, [("日本語".encode(), b"T", b"5"), (b"A" + CTRL_V + b"\tBCDEF", b"T", b"5"),
             (b"Zed", b"T", b"5")])
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"2")
    reach(t, b"Artist: ")
    t.type(TAB + TAB)
    wait_shown(t, ["Artist: ", "日本語    A^IBCDEF  Zed", "Artist: "], "Tab Tab")
    t.type(b"A" + TAB + ENTER)
    reach(t, b"CD Title: ")
    t.type(TAB + ENTER)
    t.wait_for(CD_MENU)
    t.answer(CD_MENU, b"0")
    wanted = tables([cd_rows("日本語", "T", "5"), cd_rows("Zed", "T", "5")], [])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


SUBMENU_ROWS = CD_MENU.decode().split("\n")

# Ctrl-C at a prompt of the CD submenu's choice (None: at the submenu's
# own), once the answers before it are given and the keys typed there are
# shown (the rows, the cursor's place in them); the rows that it must leave
# above the submenu. At 40 columns.
LONG = "x" * 40
CTRL_C_CASES = [
    ("nothing typed", b"2", [], b"Artist: ", b"", ["Artist: "], None, ["Artist: ^C"]),
    ("a half answer", b"1", [(b"Artist: ", b"Artist One" + ENTER)], b"CD Title: ", b"Half",
     ["CD Title: Half"], None, ["CD Title: Half^C"]),
    ("inside the value that Update starts from", b"3",
     [(b"Artist: ", b"Artist One" + ENTER), (b"CD Title: ", b"Blue Lines" + ENTER)],
     b"Updated Artist: Artist One", LEFT * 3, ["Updated Artist: Artist One"], (0, 23),
     ["Updated Artist: Artist One^C"]),
    ("at the start of an answer on two rows", b"1", [], b"Artist: ", LONG.encode() + HOME,
     ["Artist: " + LONG[:32], LONG[32:]], (0, 8), ["Artist: " + LONG[:32], LONG[32:] + "^C"]),
    ("at the submenu", None, [], CD_MENU, b"", ["Option: "], None, ["Option: ^C"]),
]


def ctrl_c(program):
    """Each case of CTRL_C_CASES, in turn: ^C after the whole answer, the
    submenu on the rows below; nothing changed."""
    t = Session(program, columns=40)
    fill(t, [(b"Artist One", b"Blue Lines", b"100")])
    t.answer(MENU, b"1")
    for what, choice, steps, prompt, keys, before, cursor, after in CTRL_C_CASES:
        t.wait_for(CD_MENU)
        if choice is not None:
            t.type(choice + ENTER)
        for answered_prompt, answer in steps:
            reach(t, answered_prompt)
            t.type(answer)
        reach(t, prompt)
        t.type(keys)
        wait_shown(t, before, f"{what}, before Ctrl-C", cursor)
        t.type(CTRL_C)
        wait_shown(t, after + SUBMENU_ROWS, f"{what}, Ctrl-C")
    t.wait_for(CD_MENU)
    t.answer(CD_MENU, b"0")
    wanted = tables([cd_rows("Artist One", "Blue Lines", "100")], [])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


def tab_quoted(program):
    """Ctrl-V Tab at Add's "Artist: ", where Tab alone would complete to
    Artist One: the tab stored, shown on the line and in the listing as ^I.
    Tab completes to that artist, tab and all, and Update starts from it."""
    t = Session(program)
    fill(t, [(b"Artist One", b"Blue Lines", b"100")])
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    reach(t, b"Artist: ")
    t.type(b"Artist" + CTRL_V + TAB + b"One")
    wait_shown(t, ["Artist: Artist^IOne"], "Ctrl-V Tab")
    t.type(ENTER)
    reach(t, b"CD Title: ")
    t.type(b"Tabbed" + ENTER)
    reach(t, b"Length (in seconds): ")
    t.type(b"5" + ENTER)
    operate(t, CD_MENU, b"3", [(b"Artist: ", b"Artist" + CTRL_V + TAB + TAB + ENTER),
                               (b"CD Title: ", TAB + ENTER),
                               (b"Updated Artist: Artist^IOne", ENTER),
                               (b"Updated Title: Tabbed", ENTER),
                               (b"Updated Length: 5", CTRL_U + b"99" + ENTER)],
            b"Ok: CD updated.")
    t.answer(CD_MENU, b"0")
    wanted = tables([cd_rows("Artist One", "Blue Lines", "100"),
                     cd_rows("Artist^IOne", "Tabbed", "99")], [])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


def canonical(program):
    """TERM=dumb, the terminal editing the answer: Tabs typed after a
    prefix of an artist and of a title stay bytes of the answers, which
    name the CD at Update; Update's prompts start from nothing, so Enter
    alone is an empty answer, refused."""
    t = Session(program, term="dumb")
    fill(t, [(b"Artist One", b"Blue Lines", b"100")])
    t.answer(MENU, b"1")
    operate(t, CD_MENU, b"1", [(b"Artist: ", b"Art\t\t" + ENTER), (b"CD Title: ", b"T\t" + ENTER),
                               (b"Length (in seconds): ", b"5" + ENTER)],
            b"Ok: CD added.")
    operate(t, CD_MENU, b"3", [(b"Artist: ", b"Art\t\t" + ENTER), (b"CD Title: ", b"T\t" + ENTER),
                               (b"Updated Artist: ", ENTER),
                               (b"Error: Please enter a value.\nUpdated Artist: ",
                                b"New\t" + ENTER),
                               (b"Updated Title: ", b"T2" + ENTER),
                               (b"Updated Length: ", b"7" + ENTER)],
            b"Ok: CD updated.")
    t.answer(CD_MENU, b"0")
    wanted = tables([cd_rows("Artist One", "Blue Lines", "100"), cd_rows("New^I", "T2", "7")], [])
    shown = listed(t)
    check(shown == wanted, f"listed {shown!r}, wanted {wanted!r}")
    t.leave()


def on_a_pipe(program):
    """The same on a pipe: a tab is a byte of the answer, written as it is
    in the listing; Update starts from nothing."""
    answers = b"1\n1\nArt\t\nT\n5\n3\nArt\t\nT\n\nBob\t\nT\n7\n0\n3\n0\n"
    run = subprocess.run([program], input=answers, capture_output=True, timeout=TIMEOUT,
                         env=with_term("xterm"))
    check(run.returncode == 0 and run.stderr == b"",
          f"status {run.returncode}, standard error {run.stderr!r}")
    check(b"Updated Artist: Error: Please enter a value.\nUpdated Artist: Updated Title: "
          in run.stdout, f"Update: {run.stdout[-700:]!r}")
    wanted = b"Option: " + tables([cd_rows("Bob\t", "T", "7", utf8=False)], []) + MENU
    check(wanted in run.stdout, f"listed {run.stdout[-700:]!r}, wanted {wanted!r}")


CHECKS = [
    ("Delete, Update, Remove Song, Remove Actor by Tab, C.UTF-8", operations_by_tab,
     ("C.UTF-8",)),
    ("Delete, Update, Remove Song, Remove Actor by Tab, C", operations_by_tab, ("C",)),
    ("after an update and a delete: the keys held now offered", offered_after_changes, ()),
    ("letter case, C.UTF-8", letter_case, ("C.UTF-8",)),
    ("letter case, C", letter_case, ("C",)),
    ("the other prompts: nothing completed", other_prompts, ()),
    ("Ctrl-C: ^C after the answer, the submenu below", ctrl_c, ()),
    ("Ctrl-V Tab: a tab in the answer", tab_quoted, ()),
    ("TERM=dumb: a Tab is a byte of the answer, Update starts empty", canonical, ()),
    ("a pipe: a Tab is a byte of the answer, Update starts empty", on_a_pipe, ()),
    ("the second Tab's list: columns as wide as the matches are shown", shown_widths, ()),
] + [(f"the second Tab's list at {columns}x{rows}", match_list, (columns, rows, wanted))
     for columns, rows, wanted in LISTS]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    checks = [(name, functools.partial(run, args.program, *arguments))
              for name, run, arguments in CHECKS]
    return run_checks(checks, side_by_side=SIDE_BY_SIDE)

if __name__ == "__main__":
    sys.exit(main())
