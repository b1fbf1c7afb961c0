#!/usr/bin/env python3
"""The program's line editor at wine's console, as a person at a keyboard.

wine turns what the pseudo-terminal gives it into the console's key events
(an arrow's escape sequence into the arrow's virtual key, Ctrl-U into
character 21), and the program turns them back into the bytes that xterm
sends, for its editor. So each key here is typed as a terminal sends it,
and what is judged is the screen that pyte renders (console_test.py says
how): the answer's row and the cursor after each key, the listing that the
answers make, the screen after Ctrl-C. A key is typed once the keys before
it are drawn.

Beside them: the console resized by a program of its own (console_host.exe)
while an answer is edited; 2,000 answers pasted at once, every one taken, in at most
2.5 times what the console's own line mode (TERM=dumb) takes for the same
paste, run by run alternated; and the console's modes, which the same
program reads before the program starts and after it ends, the same after
every ending that wine can give.
"""

import argparse
import os
import pathlib
import sys
import tempfile
import threading
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # nothing of the imports into the source tree
sys.path.insert(0, str(HERE))
from console_test import (CTRL_C, ENTER, EXAMPLE, TIMEOUT, Console,  # noqa: E402
                          cells_of, check_listing, same_cells, session,
                          type_collection)
from terminal_test import CheckFailed, check, run_checks  # noqa: E402
from program_text import CD_MENU, MENU, program_command  # noqa: E402

LEFT = b"\x1b[D"
RIGHT = b"\x1b[C"
UP = b"\x1b[A"
DOWN = b"\x1b[B"
HOME = b"\x1b[H"
END = b"\x1b[F"
DELETE = b"\x1b[3~"
BACKSPACE = b"\x7f"
CTRL_A = b"\x01"
CTRL_D = b"\x04"
CTRL_E = b"\x05"
CTRL_U = b"\x15"
CTRL_W = b"\x17"
CTRL_Z = b"\x1a"
CTRL_R = b"\x12"
CTRL_Y = b"\x19"
TAB = b"\t"
CTRL_LEFT = b"\x1b[1;5D"
CTRL_RIGHT = b"\x1b[1;5C"
ALT_LEFT = b"\x1b[1;3D"
ALT_B = b"\x1bb"
ALT_F = b"\x1bf"
ALT_BACKSPACE = b"\x1b\x7f"


def keys(console, typed, row, cursor, above=None):
    """Types typed and waits until the cursor's row shows row (without its
    trailing blanks) with the cursor at column cursor, and the row above it
    shows above where that is given, once something was drawn since."""
    console.type(typed)
    drawn_from = len(console.output)
    deadline = time.monotonic() + TIMEOUT
    while True:
        y, x = console.screen.cursor.y, console.screen.cursor.x
        if (len(console.output) > drawn_from and console.row(y) == row
                and x == cursor and (above is None or console.row(y - 1) == above)):
            return
        if not console._read(min(deadline, time.monotonic() + 0.05)) and \
                time.monotonic() >= deadline:
            raise CheckFailed(
                f"after {typed!r}: the row {console.row(y)!r}, the cursor at "
                f"column {x}; expected {row!r} at column {cursor}"
                + ("" if above is None else f" below {above!r}")
                + "; the screen:\n" + console.picture())


def the_editing_keys(console):
    """Left, Home, End, Backspace, Delete, Ctrl-A, Ctrl-E, Ctrl-W and
    Ctrl-U, each drawn as it is typed, and the answers that they leave
    kept, as the listing shows."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    keys(console, b"Quartet", "Artist: Quartet", 15)
    keys(console, LEFT + LEFT, "Artist: Quartet", 13)
    keys(console, b"XY", "Artist: QuartXYet", 15)
    keys(console, HOME, "Artist: QuartXYet", 8)
    keys(console, b"The ", "Artist: The QuartXYet", 12)
    keys(console, END + BACKSPACE, "Artist: The QuartXYe", 20)
    keys(console, CTRL_A + RIGHT + DELETE, "Artist: Te QuartXYe", 9)
    keys(console, CTRL_E + CTRL_W, "Artist: Te", 11)
    console.type(b"Band" + ENTER)
    console.wait_for(b"CD Title: ")
    keys(console, b"junk", "CD Title: junk", 14)
    keys(console, CTRL_U, "CD Title:", 10)
    console.type(b"Night" + ENTER)
    console.answer(b"Length (in seconds): ", b"60")
    console.answer(CD_MENU, b"0")
    check_listing(console, [("cd", "Te Band", "Night", 60, [])])
    console.leave()


def words(console):
    """Ctrl-Left and Alt-B back a word, Ctrl-Right and Alt-F on to a word's
    end, Alt-Left back again, Alt-Backspace cutting the word before the
    cursor and Ctrl-Y putting it back, as wine hands over each key."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    line = "Artist: The Night Lines"
    keys(console, b"The Night Lines", line, 23)
    keys(console, CTRL_LEFT, line, 18)
    keys(console, ALT_B, line, 12)
    keys(console, CTRL_RIGHT, line, 17)
    keys(console, ALT_F, line, 23)
    keys(console, ALT_BACKSPACE, "Artist: The Night", 18)
    keys(console, CTRL_Y, line, 23)
    keys(console, ALT_LEFT + ALT_LEFT + b"Blue ", "Artist: The Blue Night Lines", 17)
    console.type(ENTER)
    console.answer(b"CD Title: ", b"Words")
    console.answer(b"Length (in seconds): ", b"1")
    console.answer(CD_MENU, b"0")
    check_listing(console, [("cd", "The Blue Night Lines", "Words", 1, [])])
    console.leave()


def completion(console):
    """Tab completes an artist from the collection's (letter case ignored
    where none matches in case); twice, it lists the CD titles of that
    artist below the line, in the list's order, and draws the prompt and
    the answer again under them; a letter and Tab then complete the one."""
    collection = [("cd", "The Quartet", "Night Lines", 60, []),
                  ("cd", "The Quintet", "Day", 60, []),
                  ("cd", "The Quartet", "Blue Hour", 60, [])]
    type_collection(console, collection)
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"4")
    console.wait_for(b"Artist: ")
    keys(console, b"the qua", "Artist: the qua", 15)
    keys(console, TAB, "Artist: The Quartet", 19)
    console.type(ENTER)
    console.wait_for(b"CD Title: ")
    keys(console, TAB + TAB, "CD Title:", 10, above="Night Lines  Blue Hour")
    keys(console, b"B" + TAB, "CD Title: Blue Hour", 19)
    console.type(ENTER)
    console.answer(b"Song Title: ", b"Dawn")
    console.answer(b"Song Length: ", b"5")
    console.wait_for(b"Ok: Song added.\n" + CD_MENU)
    console.type(b"0" + ENTER)
    collection[2] = ("cd", "The Quartet", "Blue Hour", 60, [("Dawn", 5)])
    check_listing(console, collection)
    console.leave()


def history_per_prompt(console):
    """Up at Artist: offers the artist given there, not the menu's last
    choice; Down comes back to what was typed; Ctrl-R finds it by a part;
    Up at the length offers the length; at Option: the last choice made
    there."""
    type_collection(console, [("cd", "First", "One", 60, [])])
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    keys(console, b"Sec", "Artist: Sec", 11)
    keys(console, UP, "Artist: First", 13)
    keys(console, DOWN, "Artist: Sec", 11)
    keys(console, CTRL_U + CTRL_R + b"Fi",
         "(reverse-i-search)`Fi': First", 24)
    console.type(ENTER)
    console.answer(b"CD Title: ", b"Two")
    console.wait_for(b"Length (in seconds): ")
    keys(console, UP, "Length (in seconds): 60", 23)
    console.type(ENTER)
    console.wait_for(b"Ok: CD added.\n" + CD_MENU)
    keys(console, UP, "Option: 1", 9)
    console.type(CTRL_U + b"0" + ENTER)
    check_listing(console, [("cd", "First", "One", 60, []),
                            ("cd", "First", "Two", 60, [])])
    console.leave()


def update_starts_from_the_current_values(console):
    """At Update each answer starts from the value it changes, the cursor
    at its end: Enter keeps it, the editing keys change it."""
    type_collection(console, EXAMPLE[:1])
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"3")
    console.answer(b"Artist: ", b"The Quartet")
    console.answer(b"CD Title: ", b"Night Lines")
    console.wait_for(b"Updated Artist: The Quartet")
    console.type(ENTER)
    console.wait_for(b"Updated Title: Night Lines")
    keys(console, CTRL_U + b"Day Lines", "Updated Title: Day Lines", 24)
    console.type(ENTER)
    console.wait_for(b"Updated Length: 2710")
    keys(console, BACKSPACE, "Updated Length: 271", 19)
    console.type(ENTER)
    console.wait_for(b"Ok: CD updated.\n" + CD_MENU)
    console.type(b"0" + ENTER)
    _, artist, _, _, songs = EXAMPLE[0]
    check_listing(console, [("cd", artist, "Day Lines", 271, songs)])
    console.leave()


def wide_characters(console):
    """CJK characters, two cells each, and an emoji, which wine 8 draws as
    two U+FFFD (console_test.same_cells), typed, then a character put in
    before the emoji: each at its cells, the cursor after the new one, and
    the listing as typed."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    typed = "坂本龍一🎸"
    console.type(typed.encode())
    wait_for_cells(console, "Artist: " + typed, 18)
    console.type(LEFT + "é".encode())
    wait_for_cells(console, "Artist: 坂本龍一é🎸", 17)
    console.type(ENTER)
    console.answer(b"CD Title: ", "Sigur Rós".encode())
    console.answer(b"Length (in seconds): ", b"1")
    console.answer(CD_MENU, b"0")
    check_listing(console, [("cd", "坂本龍一é🎸", "Sigur Rós", 1, [])])
    console.leave()


def wait_for_cells(console, text, cursor):
    """Waits until the cursor's row shows text, cell by cell, the cursor at
    column cursor."""
    wanted = cells_of(text)
    wanted += [" "] * (len(console.cells(0)) - len(wanted))
    deadline = time.monotonic() + TIMEOUT
    while True:
        shown = console.cells(console.screen.cursor.y)
        if same_cells(shown, wanted) and console.screen.cursor.x == cursor:
            return
        if not console._read(min(deadline, time.monotonic() + 0.05)) and \
                time.monotonic() >= deadline:
            raise CheckFailed(
                f"the row {''.join(shown).rstrip()!r}, the cursor at column "
                f"{console.screen.cursor.x}; expected {text!r} at column "
                f"{cursor}; cells {shown[:24]!r}")


def ctrl_c_in_an_edited_answer(console):
    """Ctrl-C with the cursor inside a half answer: ^C after the whole
    answer, the submenu again, nothing added; at the main menu, the menu
    again."""
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    keys(console, b"Half" + LEFT + LEFT, "Artist: Half", 10)
    console.type(CTRL_C)
    console.wait_for(CD_MENU)
    menu_top = console.screen.cursor.y - CD_MENU.count(b"\n")
    check(console.row(menu_top - 1) == "Artist: Half^C",
          "after Ctrl-C:\n" + console.picture())
    console.answer(CD_MENU, b"0")
    console.wait_for(MENU)
    console.type(CTRL_C)
    console.wait_for(MENU)
    menu_top = console.screen.cursor.y - MENU.count(b"\n")
    check(console.row(menu_top - 1) == "Option: ^C",
          "after Ctrl-C at the main menu:\n" + console.picture())
    check_listing(console, [])
    console.leave()


def a_resize(program, emulator, host):
    """A line of two rows at 100 columns is one of 80 columns and a few,
    the console made 60 columns wide while it is edited: the prompt and the
    line drawn again at 60, from the prompt's row, the cursor at the end;
    and edited on at that width."""
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
        report = pathlib.Path(folder) / "modes"
        flag = pathlib.Path(folder) / "resize"
        command = (program_command(host, emulator)
                   + [windows_path(report), "--resize-when",
                      windows_path(flag), "60", windows_path(program)])
        console = Console(command)
        try:
            console.answer(MENU, b"1")
            console.answer(CD_MENU, b"1")
            console.wait_for(b"Artist: ")
            keys(console, b"x" * 80, "Artist: " + "x" * 80, 88)
            top = console.screen.cursor.y
            flag.touch()
            keys(console, b"", "x" * 28, 28)
            check(console.screen.cursor.y == top + 1
                  and console.row(top) == "Artist: " + "x" * 52,
                  "drawn again at 60 columns:\n" + console.picture())
            keys(console, BACKSPACE + b"y", "x" * 27 + "y", 28)
            console.type(ENTER)
            console.answer(b"CD Title: ", b"Wide")
            console.answer(b"Length (in seconds): ", b"1")
            console.answer(CD_MENU, b"0")
            console.leave()
        finally:
            console.close()


# The paste: 500 adds of a CD and the way out, 2,003 answers, each ended as
# a terminal sends Enter.
ADDS = 500


def pasted(adds):
    return (b"1\r"
            + b"".join(b"1\rArtist %04d\rTitle %04d\r%d\r" % (n, n, 60 + n % 900)
                       for n in range(adds))
            + b"0\r0\r")


def timed_paste(program, emulator, term):
    """Pastes the answers at the main menu in one write, and returns the
    time from the paste to the program's end, once every answer has been
    taken: an Ok for every add, no error, status 0."""
    console = Console(program_command(program, emulator), term=term)
    try:
        console.wait_for(MENU)
        console.type(b"")
        keys_left = [pasted(ADDS)]

        def write_all():
            try:
                while keys_left[0]:
                    keys_left[0] = keys_left[0][os.write(console.master,
                                                         keys_left[0]):]
            except OSError:
                pass
        start = time.monotonic()
        writer = threading.Thread(target=write_all)
        writer.start()
        deadline = time.monotonic() + TIMEOUT * 6
        while console._read(deadline):
            pass
        took = time.monotonic() - start
        writer.join()
        status = console.finish()
        check(status == 0, f"TERM={term}: exit status {status}")
        added = console.output.count(b"Ok: CD added.")
        check(added == ADDS and b"Error" not in console.output,
              f"TERM={term}: {added} adds of {ADDS}, "
              f"{console.output.count(b'Error')} errors")
        return took
    finally:
        console.close()


def a_paste_of_2000_answers(program, emulator):
    """Every answer taken with the editor and in the line mode, runs
    alternated; the editor's fastest within 2.5 times the line mode's."""
    times = {"xterm": [], "dumb": []}
    for _ in range(2):
        for term in times:
            times[term].append(timed_paste(program, emulator, term))
    edited, line = min(times["xterm"]), min(times["dumb"])
    print(f"  the paste of {4 * ADDS + 3} answers: edited {edited:.2f} s, "
          f"the line mode {line:.2f} s, a ratio of {edited / line:.2f}")
    check(edited <= 2.5 * line,
          f"the editor took {edited:.2f} s, over 2.5 times the line mode's "
          f"{line:.2f} s")


def windows_path(path):
    """path as wine's programs name it, on the drive of the whole system."""
    return "Z:" + str(path).replace("/", "\\")


def modes_kept(program, emulator, helper, ending, term):
    """Runs the program under the helper, at one console, and ends it by
    ending(console); the console's modes after it must be those before."""
    with tempfile.TemporaryDirectory(dir=os.getcwd()) as folder:
        report = pathlib.Path(folder) / "modes"
        command = (program_command(helper, emulator)
                   + [windows_path(report), windows_path(program)])
        console = Console(command, term=term)
        try:
            ending(console)
            status = console.finish()
        finally:
            console.close()
        check(status == 0, f"the helper's exit status {status}")
        lines = dict(line.split(" ", 1)
                     for line in report.read_text().splitlines())
        check(lines.get("status") == "0",
              f"the program's exit status {lines.get('status')}")
        check(lines.get("before") == lines.get("after"),
              f"the console's modes before the run {lines.get('before')}, "
              f"after it {lines.get('after')}")


def leave_with_0(console):
    console.answer(MENU, b"0")


def ctrl_d_at_the_main_menu(console):
    console.wait_for(MENU)
    console.type(CTRL_D)


def ctrl_z_line_inside_an_operation(console):
    console.answer(MENU, b"1")
    console.answer(CD_MENU, b"1")
    console.wait_for(b"Artist: ")
    console.type(CTRL_Z + ENTER)


def ctrl_c_then_0(console):
    console.wait_for(MENU)
    console.type(CTRL_C)
    console.wait_for(MENU)
    console.type(b"0" + ENTER)


# Each ending that wine can give, by TERM: in the console's line mode,
# Ctrl-D is a character, and Ctrl-C waits for an Enter. wine gives no
# Ctrl-Break nor a console's closing to a program.
ENDINGS = [
    ("0 at the main menu", leave_with_0, ("xterm", "dumb")),
    ("Ctrl-D at the main menu", ctrl_d_at_the_main_menu, ("xterm",)),
    ("a line of Ctrl-Z inside an operation", ctrl_z_line_inside_an_operation,
     ("xterm", "dumb")),
    ("Ctrl-C, then 0", ctrl_c_then_0, ("xterm",)),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", action="append", required=True)
    parser.add_argument("--host", required=True,
                        help="console_host.exe, which reports the console's "
                        "modes and resizes it")
    parser.add_argument("--first", action="store_true",
                        help="run the first check alone (the canary's run)")
    args = parser.parse_args()

    def case(run):
        return lambda: session(args.program, args.emulator, run)

    checks = [
        ("the editing keys", case(the_editing_keys)),
        ("words", case(words)),
        ("the history per prompt", case(history_per_prompt)),
        ("Tab completion", case(completion)),
        ("Update starting from the current values",
         case(update_starts_from_the_current_values)),
        ("wide characters and an emoji", case(wide_characters)),
        ("Ctrl-C in an edited answer", case(ctrl_c_in_an_edited_answer)),
        ("a resize of the console",
         lambda: a_resize(args.program, args.emulator, args.host)),
        ("a paste of 2,000 answers",
         lambda: a_paste_of_2000_answers(args.program, args.emulator)),
    ] + [
        (f"the console's modes after {name}, TERM={term}",
         lambda ending=ending, term=term: modes_kept(
             args.program, args.emulator, args.host, ending, term))
        for name, ending, terms in ENDINGS for term in terms
    ]
    return run_checks(checks[:1] if args.first else checks)


if __name__ == "__main__":
    sys.exit(main())
