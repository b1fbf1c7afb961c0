#!/usr/bin/env python3
"""The program's own line editor at a pseudo-terminal that is the program's
controlling terminal, 80 columns wide, with TERM=xterm unless a check says
otherwise; and what the terminal's modes go through around it. Every run
is in the locale that --locale names: C, where each byte is a character,
or C.UTF-8, where the editor decodes them, a Linux user's usual case.

- The keys, end to end: each row of KEYS typed at "Artist: " must store its
  artist, as the listing shows it.
- The history: Up at a prompt recalls the answers of that prompt's text
  alone, newest first, the artist typed at Add at Delete too.
- A character that takes no column (a combining accent, a zero-width
  space) typed as an answer's first: stored as typed, and recalled by Up.
- A session typed without editing keys puts on the screen exactly the bytes
  that it puts there in the terminal's canonical mode (TERM=dumb); there,
  and with TERM unset, the terminal keeps its own modes and the program
  writes no escape sequence. With stty -echo at the start the editor draws
  the prompts alone, the same bytes again; after the program's own stop, a
  line end and the prompt alone, the half answer kept (dropped with the
  terminal's half line where TERM=dumb).
- Long and many: a pasted line of 50,000 characters stored whole; all the
  answers of 400 adds pasted at once; a terminal descriptor above 1023.
- The modes: set by the program while it reads, with the terminal's
  bracketed paste, and after every ending
  (choice 0, the end of input, a failed read or write, SIGTERM, SIGHUP,
  SIGQUIT, SIGSEGV, SIGABRT) exactly as they were found, and unusual ones
  at that, the paste mode reset. The give-back at choice 0 and at the end of input made to fail
  (strace attached at the menu, its injection on the call that sets them,
  found by a first traced run of the same session): with EINTR or EAGAIN
  tried again, status 0 and the modes back; with EIO or ENOMEM, or busy at
  every try, status 1 and the line that says so.
- Every ioctl failing from a prompt on (strace attached there), the
  modes unreadable: the next answers are still edited, Enter ending each.
- A hang-up (the master closed) at a half answer, the editor on with the
  modes as found or VMIN 0, or off with VMIN 0: the run ends by SIGHUP, or
  where SIGHUP is ignored with the failed write of the end of input's line
  end, and never waits on. A hung-up terminal cannot be read, so strace's
  log shows what the program gave back: where it edited, the modes that
  choice 0 gives back; elsewhere nothing.
- A stop by SIGSTOP while a shell sets its own modes: at SIGCONT the
  editor's are set again and the answer drawn again; SIGTERM while another
  process group holds the terminal: the modes given back all the same.
- With the editor on and off: VMIN 0 at start and set mid-session is no end
  of input; SIGCONT sent again and again loses no answer typed ahead;
  noflsh does not glue the half answer to the next; a resize draws the
  answer again (tests/terminal/screen_test.py judges where). With noflsh
  and Half typed at "Artist: ", keys typed while the program is stopped
  by SIGSTOP, Ctrl-C among them: the line that Half began is dropped
  through its line end, whether its rest came before the Ctrl-C or after,
  and a whole line typed after it reaches the submenu.
- Under an interactive bash with job control: Ctrl-Z and fg, the modes
  bash's while the program is stopped, the half answer drawn again and
  kept; Ctrl-Z, bg and fg, nothing drawn in the background; the program
  started with &, editing from the first answer after fg, with the modes
  of the terminal at fg (not bash's own, set while it read its next line
  when the program started). bash's stty -a shows icanon and echo after
  each run.

strace, where given, makes a read and a write fail; without it those
endings are skipped. Every run must leave standard error empty. The checks
run side by side (SIDE_BY_SIDE of them), each in a process of its own.
"""

import argparse
import errno
import fcntl
import functools
import itertools
import os
import pathlib
import pty
import re
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

from terminal_test import (CHECK_FAILURES, CTRL_C, SIDE_BY_SIDE, TIMEOUT,  # same folder
                           EMPTY_LISTING, CheckFailed, Terminal, bytes_read, check,
                           controlling_terminal, run_checks, sigint_pending, skip,
                           stopped_and_continued)
from reliability_test import Attached, settled, state, stop, traceable_terminal  # same folder
from program_text import CD_MENU, DVD_MENU, MENU  # put on the path by it

LEFT, RIGHT, UP, DOWN = b"\x1b[D", b"\x1b[C", b"\x1b[A", b"\x1b[B"
HOME, END, DELETE = b"\x1b[H", b"\x1b[F", b"\x1b[3~"
BACKSPACE, CTRL_H, CTRL_V = b"\x7f", b"\x08", b"\x16"
COLUMNS = 80


def sized(columns=COLUMNS):
    """In the child: the controlling terminal, so many columns wide."""
    controlling_terminal()
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))


def with_term(term):
    """This environment with TERM set to term, or without TERM for None."""
    env = {name: value for name, value in os.environ.items() if name != "TERM"}
    if term is not None:
        env["TERM"] = term
    return env


def start(term="xterm", preexec=sized, keep_slave=False):
    return Terminal(None, preexec=preexec, command=[PROGRAM], env=with_term(term),
                    keep_slave=keep_slave)


def add_cd(t, artist_keys, title, length=b"5"):
    """At the CD submenu: adds a CD, its artist typed as artist_keys."""
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(artist_keys + b"\r")
    t.answer(b"CD Title: ", title)
    t.answer(b"Length (in seconds): ", length)
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)


def listing(t):
    """From the CD submenu: back to the main menu, the listing, what it
    showed."""
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_until_shown(b"\nDVDs\n")
    t.wait_for(MENU)
    return t.since_typed()


def row(artist, title, length=b"5"):
    """The listing's row of a CD without songs whose shown texts fit."""
    return (artist.ljust(15) + title.ljust(15) + length.ljust(10) + b"--".ljust(15)
            + b"--".ljust(15) + b"\n")


def half_answer_cancelled(t):
    """At the CD submenu: Add, Half typed at "Artist: ", then Ctrl-C, which
    must bring the submenu back."""
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(b"Half")
    t.wait_until_shown(b"Half")
    t.type(CTRL_C)
    t.wait_for(b"\n" + CD_MENU)


def halfway_listed(t, rest):
    """Ends the half answer Half at "Artist: " with rest, adds the CD, and
    checks that the listing holds the artist Halfway; leaves."""
    t.type(rest)
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    shown = listing(t)
    check(row(b"Halfway", b"T") in shown, f"listing {shown!r}")
    t.leave()


# Keys typed at "Artist: " and the artist that they must store, as the
# listing shows it.
KEYS = [
    (b"Bjork" + LEFT * 3 + b"x", b"Bjxork"),
    (b"Bjork" + b"\x1bOD" * 3 + b"x", b"Bjxork"),  # the SS3 form
    (b"Bjork" + b"\x02\x02\x02x", b"Bjxork"),  # Ctrl-B
    (b"abc" + LEFT * 3 + RIGHT + b"\x06X", b"abXc"),  # Right, Ctrl-F
    (b"bc" + HOME + b"a" + END + b"d", b"abcd"),
    (b"bc" + b"\x1b[1~a\x1b[4~d", b"abcd"),  # the ~ forms of Home and End
    (b"bc" + b"\x1bOHa\x1bOFd", b"abcd"),
    (b"bc\x01a\x05d", b"abcd"),  # Ctrl-A, Ctrl-E
    (b"abxc" + LEFT + BACKSPACE, b"abc"),
    (b"abxc" + LEFT + CTRL_H, b"abc"),
    (b"abxc" + LEFT * 2 + DELETE, b"abc"),
    (b"abxc" + LEFT * 2 + b"\x04", b"abc"),  # Ctrl-D deletes under the cursor
    (b"gone" + b"\x15" + b"kept", b"kept"),  # Ctrl-U
    (b"keptgone" + LEFT * 4 + b"\x0b", b"kept"),  # Ctrl-K
    (b"one two" + b"\x17" + b"three", b"one three"),  # Ctrl-W
    (b"a" + b"\x1b[15~" + b"\x1b[3;5~" + b"\x1b[2~" + b"\x1b[5~" + b"\x1bx" + b"b",
     b"ab"),  # F5, Ctrl-Delete, Insert, Page Up, Alt-x: nothing
    (b"Tab\there", b"Tabhere"),  # Tab with nothing to complete: nothing
    (b"Tab" + CTRL_V + b"\there", b"Tab^Ihere"),
    (b"Esc" + CTRL_V + b"\x1b" + b"[A", b"Esc^[[A"),
    (b"CR" + CTRL_V + b"\r" + b"in", b"CR^Min"),
    (b"clear" + b"\x0c" + b"ed", b"cleared"),  # Ctrl-L draws, keeps the line
    (b"one two" + b"\x1bb" + b"X", b"one Xtwo"),  # Alt-B
    (b"one two" + b"\x1b[1;5D" + b"X", b"one Xtwo"),  # Ctrl-Left
    (b"one two" + HOME + b"\x1b[1;5C" + b"X", b"oneX two"),  # Ctrl-Right
    (b"one two" + HOME + b"\x1bf" + b"\x1bd", b"one"),  # Alt-F, Alt-D
    (b"one two" + b"\x1b\x7f" + b"X", b"one X"),  # Alt-Backspace
    (b"gone" + b"\x15" + b"kept" + b"\x19", b"keptgone"),  # Ctrl-U, Ctrl-Y
    (b"ab" + b"\x14", b"ba"),  # Ctrl-T
    (b"\x1b[200~P\tas\x1b[Ate\x1b[201~d", b"P^Ias^[[Ated"),  # a bracketed paste
    (b"\x12" + b"Bjx", b"Bjxork"),  # Ctrl-R finds an earlier artist; Enter takes it
    (b"typed" + b"\x12" + b"Bjx" + b"\x07", b"typed"),  # Ctrl-G gives back the line
]


def keys_end_to_end():
    t = start()
    t.answer(MENU, b"1")
    for n, (keys, _) in enumerate(KEYS):
        add_cd(t, keys, b"T%02d" % n)
    shown = listing(t)
    for n, (keys, artist) in enumerate(KEYS):
        check(row(artist, b"T%02d" % n) in shown,
              f"{keys!r} did not store {artist!r}: {shown[-2000:]!r}")
    t.leave()


def history_per_prompt():
    """Alpha, One, 100 added; then a CD added with Up at each prompt (and a
    2 after the artist): Alpha2, One, 100. At Delete, Up twice recalls
    Alpha, the artist typed at Add, and Up the title One: Alpha's CD goes.
    Up at the length never offers an artist, nor Up at the title a
    number."""
    t = start()
    t.answer(MENU, b"1")
    add_cd(t, b"Alpha", b"One", b"100")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", UP + b"2")
    t.answer(b"CD Title: ", UP)
    t.answer(b"Length (in seconds): ", UP)
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    t.type(b"2\r")
    t.answer(b"Artist: ", UP + UP)
    t.answer(b"CD Title: ", UP)
    t.wait_for(b"Ok: CD removed.\n" + CD_MENU)
    shown = listing(t)
    check(row(b"Alpha2", b"One", b"100") in shown and b"\nAlpha " not in shown,
          f"listing {shown!r}")
    t.leave()


# Characters that take no column, each typed as an answer's first
# character: nothing before it to go with.
ZERO_WIDTH_FIRSTS = [
    ("a combining acute accent", "\u0301".encode()),
    ("a zero-width space", "\u200b".encode()),
]


def zero_width_first(first):
    """first, then Bjork, at "Artist: ": the bytes reach the screen; Up at
    the next Add recalls the artist, which the duplicate test finds equal
    to the one stored; the artist typed again deletes the CD: stored as
    typed."""
    artist = first + b"Bjork"
    t = start()
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(artist)
    t.wait_until_shown(artist)
    t.type(b"\r")
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"1")
    t.answer(b"Artist: ", UP)
    t.answer(b"CD Title: ", UP)
    t.answer(b"Length (in seconds): ", b"5")
    t.wait_for(CD_MENU)
    check(b"Error: Duplicate entry (Same title and artist).\n" in t.since_typed(),
          f"Up recalled another artist: {t.since_typed()!r}")
    t.type(b"2\r")
    t.answer(b"Artist: ", artist)
    t.answer(b"CD Title: ", b"T")
    t.wait_for(CD_MENU)
    check(b"Ok: CD removed.\n" in t.since_typed(),
          f"the artist typed again: {t.since_typed()!r}")
    shown = listing(t)
    check(b"Bjork" not in shown, f"listing {shown!r}")
    t.leave()


PLAIN = [(MENU, b"1"), (CD_MENU, b"1"), (b"Artist: ", b"The Quartet"),
         (b"CD Title: ", b"Night Lines"), (b"Length (in seconds): ", b"2710"),
         (CD_MENU, b"0"), (MENU, b"3"), (MENU, b"2"), (DVD_MENU, b"1"),
         (b"DVD Title: ", b"Harbour"), (b"Year: ", b"x"), (b"Year: ", b"1998"),
         (b"Length (in seconds): ", b"6300"), (DVD_MENU, b"0")]


def plain_session(term, end=b"\r", preexec=sized):
    """PLAIN typed, each answer ended by end, and 0; the whole screen and
    where the paste mode was set and reset on it."""
    t = start(term, preexec=preexec)
    for prompt, answer in PLAIN:
        t.wait_for(prompt)
        t.type(answer + end)
    t.wait_for(MENU)
    t.leave()
    return t.screen, t.paste_modes


def plain_typing_as_the_terminal_echoes():
    edited, modes = plain_session("xterm")
    canonical, none = plain_session("dumb")
    check(edited == canonical,
          f"with the editor {edited[-400:]!r}, without {canonical[-400:]!r}")
    # Pastes are bracketed from the start to the end of the run.
    check(modes == [(0, b"h"), (len(edited), b"l")] and none == [],
          f"paste mode {modes}, without the editor {none}")
    lf_ended, _ = plain_session("xterm", b"\n")
    check(lf_ended == canonical, f"answers ended by LF: {lf_ended[-400:]!r}")


def echo_off():
    """In the child: sized, and the terminal's echo off (stty -echo)."""
    sized()
    attributes = termios.tcgetattr(0)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(0, termios.TCSANOW, attributes)


def plain_typing_without_echo():
    """With stty -echo, the editor draws the prompts and none of the
    answers: the very bytes of the terminal's canonical mode."""
    edited, _ = plain_session("xterm", preexec=echo_off)
    canonical, _ = plain_session("dumb", preexec=echo_off)
    check(edited == canonical,
          f"with the editor {edited[-400:]!r}, without {canonical[-400:]!r}")
    check(b"Option: 1" not in edited, f"an answer drawn: {edited[-400:]!r}")


def own_stop_without_echo(term, stored):
    """With stty -echo, Half typed at "Artist: ", then the program's own
    stop and fg (SIGTSTP, SIGCONT): a line end and the prompt alone, then
    way and Enter store the artist: Halfway where the editor kept Half,
    way where the terminal's half line was dropped."""
    t = start(term, preexec=echo_off)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    before = bytes_read(t.process)
    t.type(b"Half")
    if term != "dumb":  # the editor reads it at once; the terminal holds it
        while bytes_read(t.process) < before + 4:
            check(t.process.poll() is None, "the run ended")
            time.sleep(0.005)
    settled(t.process)
    t.mark = len(t.screen)
    stopped_and_continued(t.process)
    t.wait_for(b"Artist: ")
    settled(t.process)
    t._read(time.monotonic() + 0.1)
    # The drawing's own CR before its line end (CR LF) may stand before the
    # CR that the terminal puts there.
    check(t.since_typed().replace(b"\r\n", b"\n") == b"\nArtist: ",
          f"after the stop: {t.since_typed()!r}")
    t.type(b"way\r")
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.wait_for(CD_MENU)
    shown = listing(t)
    check(row(stored, b"T") in shown, f"listing {shown!r}")
    t.leave()


def modes(descriptor):
    """The modes that the program must give back: iflag, oflag, lflag,
    VMIN, VTIME."""
    attributes = termios.tcgetattr(descriptor)
    return (attributes[0], attributes[1], attributes[3],
            attributes[6][termios.VMIN], attributes[6][termios.VTIME])


def modes_of_a_new_terminal(change=None):
    """The modes that the program finds, read on a terminal of their own:
    the program may set its modes before they could be read on its."""
    master, slave = pty.openpty()
    try:
        if change:
            change(slave)
        return modes(slave)
    finally:
        os.close(master)
        os.close(slave)


def canonical_kept(term):
    """With term the program leaves the terminal's modes alone and writes
    no escape sequence."""
    found = modes_of_a_new_terminal()
    t = start(term, keep_slave=True)
    for prompt, answer in PLAIN[:5]:
        t.answer(prompt, answer)
        check(modes(t.slave) == found, f"modes changed at {prompt[-20:]!r}")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(b"\x1b" not in t.screen, f"an escape sequence: {t.screen[-300:]!r}")
    t.leave()


def long_pasted_line():
    """50,000 characters at "Artist: ", pasted at once, stored whole."""
    artist = b"".join(b"%05d" % n + b"abcde" for n in range(5000))
    t = start()
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    writer = threading.Thread(target=os.write, args=(t.master, artist + b"\r"))
    writer.start()
    t.wait_for(b"CD Title: ", timeout=60)
    writer.join()
    t.type(b"T\r")
    t.answer(b"Length (in seconds): ", b"5")
    shown = listing(t)
    check(b"\n" + artist + b"T" in shown, f"the artist is not whole: {len(shown)} bytes")
    t.leave()


def pasted_adds(term):
    """All the answers of 400 adds, and then of the listing, pasted at
    once: every CD listed."""
    count = 400
    keys = (b"1\n" + b"".join(b"1\nArtist %03d\nTitle\n60\n" % n for n in range(count))
            + b"0\n3\n")
    t = start(term)
    t.wait_for(MENU)
    writer = threading.Thread(target=os.write, args=(t.master, keys))
    writer.start()
    t.wait_until_shown(b"\nDVDs\n")
    t.wait_for(MENU)
    writer.join()
    rows = len(re.findall(rb"Artist \d{3}     Title          60 ", t.screen))
    check(rows == count, f"{rows} of {count} CDs listed")
    t.leave()


# Starts the program with the descriptors 3 to 1102 open on its terminal.
WITH_DESCRIPTORS = ("import os, sys\n"
                    "for descriptor in range(3, 1103):\n"
                    "    os.dup2(0, descriptor)\n"
                    "os.execv(sys.argv[1], sys.argv[1:])\n")


def many_descriptors():
    """1,100 descriptors inherited: the program's own on the terminal is
    above 1023, and its wait still reads and still sees Ctrl-C."""
    def preexec():
        sized()
        _, most = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (most, most))
    for term in ("xterm", "dumb"):
        t = Terminal(None, preexec=preexec, env=with_term(term),
                     command=[sys.executable, "-c", WITH_DESCRIPTORS, PROGRAM])
        t.answer(MENU, b"1")
        add_cd(t, b"High", b"Numbered")
        half_answer_cancelled(t)
        shown = listing(t)
        check(row(b"High", b"Numbered") in shown and b"Half" not in shown,
              f"TERM={term}: listing {shown!r}")
        t.leave()


# Modes that the program must give back as they were: canonical with echo,
# and with a flag and VMIN and VTIME that a standard set would not have.
def unusual_modes(descriptor):
    attributes = termios.tcgetattr(descriptor)
    attributes[0] |= termios.IXANY
    attributes[6][termios.VMIN] = 3
    attributes[6][termios.VTIME] = 7
    termios.tcsetattr(descriptor, termios.TCSANOW, attributes)


def ended(t):
    """Reads the terminal until the program has ended; its exit status and
    standard error."""
    deadline = time.monotonic() + TIMEOUT
    while t.process.poll() is None:
        check(time.monotonic() < deadline, "the program never ended")
        t._read(time.monotonic() + 0.05)
    status = t.process.wait()
    return status, t.process.stderr.read()


def sending(signal_number):
    def send(t):
        t.process.send_signal(signal_number)
    return send


def typing(keys):
    def send(t):
        t.type(keys)
    return send


def injecting(injection, keys):
    def send(t):
        attached = Attached(STRACE, t.process, LOGS, [injection])
        t.type(keys)
        attached.wait_failed(1)
        attached.detach()
    return send


def failure(what):
    return b"media-collection: " + what + b": " + os.strerror(errno.EIO).encode() + b"\n"


# How a run ends at "Artist: ", its exit status (None: after Ctrl-C, choice
# 0 at both menus) and standard error.
ENDINGS = [
    ("choice 0", typing(CTRL_C), None, b""),
    ("the end of input", typing(b"\x04"), 0, b""),
    ("SIGTERM", sending(signal.SIGTERM), -signal.SIGTERM, b""),
    ("SIGHUP", sending(signal.SIGHUP), -signal.SIGHUP, b""),
    ("SIGQUIT", sending(signal.SIGQUIT), -signal.SIGQUIT, b""),
    ("SIGSEGV", sending(signal.SIGSEGV), -signal.SIGSEGV, b""),
    ("SIGABRT", sending(signal.SIGABRT), -signal.SIGABRT, b""),
    ("a failed read", injecting("read:error=EIO:when=1", b"x"), 1,
     failure(b"cannot read standard input")),
    ("a failed write", injecting("write:error=EIO:when=1", b"x"), 1,
     failure(b"cannot write to standard output")),
]


def traceable_with(change, ignored=()):
    """In the child: the controlling terminal, 80 columns, its modes made
    by change, open to strace; no core file written (a signal's default
    may write one); the signals ignored ignored."""
    def preexec():
        change(0)
        traceable_terminal()
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 24, COLUMNS, 0, 0))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for number in ignored:
            signal.signal(number, signal.SIG_IGN)
    return preexec


unusual_traceable_terminal = traceable_with(unusual_modes)


def modes_after(name, end, status, errors):
    env = with_term("xterm")
    if "failed" in name:  # a sanitizer's leak check cannot run under strace
        asan = env.get("ASAN_OPTIONS")
        env["ASAN_OPTIONS"] = f"{asan}:detect_leaks=0" if asan else "detect_leaks=0"
    found = modes_of_a_new_terminal(unusual_modes)
    t = Terminal(None, preexec=unusual_traceable_terminal, command=[PROGRAM],
                 env=env, keep_slave=True)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    editing = modes(t.slave)
    check(editing[2] & (termios.ICANON | termios.ECHO) == 0 and editing[3] == 1,
          f"{name}: the editor's modes are not set: {editing}")
    end(t)
    if status is None:  # Ctrl-C took it back to the submenu: leave with 0
        t.answer(CD_MENU, b"0")
        t.answer(MENU, b"0")
        status = 0
    got, said = ended(t)
    left = modes(t.slave)
    while t._read(time.monotonic() + 0.1):  # what it wrote last
        pass
    os.close(t.slave)
    os.close(t.master)
    check(got == status and said == errors,
          f"{name}: status {got}, standard error {said!r}")
    check(left == found, f"{name}: modes {left}, found {found}")
    # The terminal's bracketed paste goes with the modes.
    pasting = [mode for _, mode in t.paste_modes]
    check(pasting == [b"h", b"l"], f"{name}: paste mode set and reset {pasting}")


# The endings at the main menu that give the modes back and then end with
# status 0: choice 0, and the end of input.
GIVING_BACK = [("choice 0", b"0\r"), ("the end of input", b"\x04")]


def without_leak_check(env):
    asan = env.get("ASAN_OPTIONS")  # a leak check cannot run under strace
    return dict(env, ASAN_OPTIONS=f"{asan}:detect_leaks=0" if asan else "detect_leaks=0")


def give_back_run(keys, injections, traced=(), change=unusual_modes):
    """A run with modes made by change, strace attached at the main menu,
    the run ended by keys: its status, standard error, the modes left on
    the terminal, the modes found, and the ioctl calls from the attach
    on."""
    found = modes_of_a_new_terminal(change)
    t = Terminal(None, preexec=traceable_with(change), command=[PROGRAM],
                 env=without_leak_check(with_term("xterm")), keep_slave=True)
    try:
        t.wait_for(MENU)
        settled(t.process)  # in its wait: the calls from here on are the same in every run
        attached = Attached(STRACE, t.process, LOGS, injections, traced)
        t.type(keys)
        status, errors = ended(t)
        attached.strace.communicate(timeout=TIMEOUT)
        calls = [line for line in attached.log.read_text().splitlines()
                 if line.startswith("ioctl(")]
        return status, errors, modes(t.slave), found, calls
    finally:
        os.close(t.slave)
        os.close(t.master)


def setting_modes(calls):
    """Which of the ioctl calls set the terminal's modes, counted from 1."""
    return [n for n, line in enumerate(calls, 1) if "TCSETS" in line]


def modes_set(call):
    """The modes that an ioctl call sets, as strace shows them."""
    return call[call.index("{"):call.rindex("}") + 1]


@functools.lru_cache(maxsize=None)
def give_back_call(keys, change=unusual_modes):
    """Which ioctl call, counted from the attach, gives the modes back at
    the end that keys make, and that call: the last that sets them, in a
    traced run of that same session."""
    _, _, _, _, calls = give_back_run(keys, [], ["ioctl"], change)
    setting = setting_modes(calls)
    check(setting, f"no call set the modes: {calls}")
    return setting[-1], calls[setting[-1] - 1]


# The give-back's failure, at which calls (strace's syntax, n the call that
# gives the modes back, and N in the checks' names), and whether the run
# then gives them back: tried again while the terminal is busy (EINTR,
# EAGAIN), not otherwise, and not for ever.
GIVE_BACK_FAILURES = [
    ("EIO", "{n}", False), ("ENOMEM", "{n}", False),
    ("EINTR", "{n}", True), ("EAGAIN", "{n}", True),
    ("EINTR", "{n}..{m}", True), ("EAGAIN", "{n}+", False),
]


def give_back_failing(keys, error, when, given_back):
    n, _ = give_back_call(keys)
    injection = f"ioctl:error={error}:when=" + when.format(n=n, m=n + 2)
    status, errors, left, found, calls = give_back_run(keys, [injection])
    failed = [line for line in calls if line.endswith("(INJECTED)")]
    check(failed and "TCSETS" in failed[0],
          f"the first call failed is not the give-back: {calls}")
    if given_back:
        check(status == 0 and errors == b"", f"status {status}, standard error {errors!r}")
        check(left == found, f"modes {left}, found {found}")
    else:
        code = getattr(errno, error)
        line = (b"media-collection: cannot give the terminal its modes back: "
                + os.strerror(code).encode() + b"\n")
        check(status == 1 and errors == line, f"status {status}, standard error {errors!r}")


def stopped_while_a_shell_sets_its_modes():
    """SIGSTOP, not Ctrl-Z, and meanwhile canonical mode with echo set on the
    terminal, as a shell sets its own while a job is stopped: at SIGCONT the
    editor's modes are set again, the half answer is drawn again, and it is
    edited as before."""
    t = start(keep_slave=True)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(b"Bjork")
    t.wait_until_shown(b"Bjork")
    editing = modes(t.slave)
    stop(t.process)
    shell = termios.tcgetattr(t.slave)
    shell[3] |= termios.ICANON | termios.ECHO
    termios.tcsetattr(t.slave, termios.TCSANOW, shell)
    t.mark = len(t.screen)
    t.process.send_signal(signal.SIGCONT)
    t.wait_until_shown(b"Artist: Bjork")
    settled(t.process)
    check(modes(t.slave) == editing,
          f"after SIGCONT: modes {modes(t.slave)}, the editor's {editing}")
    t.type(LEFT * 3 + b"x\r")
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    shown = listing(t)
    check(row(b"Bjxork", b"T") in shown, f"listed: {shown!r}")
    t.answer(MENU, b"0")
    check(t.finish() == 0, "the run did not end with status 0")


def in_the_background_at_its_end():
    """SIGTERM while another process group of the program's session holds
    the terminal, the editor's modes still set: the modes are given back all
    the same, and the run ends by the signal (a change of modes from the
    background would otherwise stop the program with SIGTTOU)."""
    ready_read, ready_write = os.pipe()
    taken_read, taken_write = os.pipe()

    def with_another_group():
        sized()
        if os.fork() == 0:  # a member of the session that takes the terminal
            # Not the descriptor by which subprocess learns that the program
            # started, nor the program's standard error: their readers wait
            # for every holder to close them.
            for descriptor in range(1, 1024):
                if descriptor not in (ready_read, taken_write):
                    try:
                        os.close(descriptor)
                    except OSError:
                        pass
            os.setpgid(0, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.read(ready_read, 1)
            os.tcsetpgrp(0, os.getpgrp())
            os.write(taken_write, b"t")
            os.read(ready_read, 1)  # until the test closes the pipe
            os._exit(0)

    found = modes_of_a_new_terminal()
    t = Terminal(None, preexec=with_another_group, command=[PROGRAM],
                 env=with_term("xterm"), keep_slave=True)
    os.close(ready_read)
    os.close(taken_write)
    try:
        t.answer(MENU, b"1")
        t.answer(CD_MENU, b"1")
        t.wait_for(b"Artist: ")
        os.write(ready_write, b"t")
        check(os.read(taken_read, 1) == b"t", "the other group never took the terminal")
        t.process.send_signal(signal.SIGTERM)
        deadline = time.monotonic() + TIMEOUT
        while t.process.poll() is None:
            check(state(t.process.pid) != "T",
                  "SIGTERM in the background: the program stopped")
            check(time.monotonic() < deadline, "the program never ended")
            t._read(time.monotonic() + 0.05)
        check(t.process.returncode == -signal.SIGTERM,
              f"status {t.process.returncode}")
        check(modes(t.slave) == found, f"modes {modes(t.slave)}, found {found}")
    finally:
        os.close(ready_write)
        os.close(taken_read)
        os.close(t.slave)
        os.close(t.master)


def zero(descriptor):
    """Non-canonical with VMIN 0 and VTIME 0, as a program that polls the
    keyboard may leave the terminal."""
    attributes = termios.tcgetattr(descriptor)
    attributes[3] &= ~termios.ICANON
    attributes[6][termios.VMIN] = 0
    attributes[6][termios.VTIME] = 0
    termios.tcsetattr(descriptor, termios.TCSANOW, attributes)


def vmin_zero(term, at_start):
    """The terminal non-canonical with VMIN 0 and VTIME 0, left so before
    the start or set at a prompt: a read of nothing is no end; a half
    answer waits for the rest."""

    def preexec():
        sized()
        if at_start:
            zero(0)
    t = Terminal(None, preexec=preexec, command=[PROGRAM], env=with_term(term),
                 keep_slave=True)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    if not at_start:
        zero(t.slave)
    before = bytes_read(t.process)
    t.type(b"Half")
    deadline = time.monotonic() + TIMEOUT
    while bytes_read(t.process) < before + 4 or state(t.process.pid) != "S":
        check(t.process.poll() is None, f"the run ended: {t.screen[-200:]!r}")
        check(time.monotonic() < deadline, "Half was never read")
        time.sleep(0.005)
    halfway_listed(t, b"way\n")


def as_found(descriptor):
    """The modes of a new terminal, left as they are."""


def hang_up(term, change, ignored, status, errors):
    """Half typed at "Artist: ", strace attached, then the master closed:
    the run ends with status and errors, never waits on. The terminal
    cannot be read once it has hung up, so strace's log shows what the
    program gave it back: with the editor, the modes that choice 0 gives
    back; without, none."""
    t = Terminal(None, preexec=traceable_with(change, ignored), command=[PROGRAM],
                 env=without_leak_check(with_term(term)))
    try:
        t.answer(MENU, b"1")
        t.answer(CD_MENU, b"1")
        t.wait_for(b"Artist: ")
        t.type(b"Half")
        settled(t.process)
        attached = Attached(STRACE, t.process, LOGS, [], ["ioctl"])
        os.close(t.master)
        got = t.process.wait(timeout=TIMEOUT)
        said = t.process.stderr.read()
        attached.strace.communicate(timeout=TIMEOUT)
    finally:
        if t.process.poll() is None:
            t.process.kill()
            t.process.wait()
    check(got == status and said == errors, f"status {got}, standard error {said!r}")
    calls = [line for line in attached.log.read_text().splitlines()
             if line.startswith("ioctl(")]
    given = [modes_set(calls[n - 1]) for n in setting_modes(calls)]
    if term == "dumb":
        check(given == [], f"modes set without the editor: {given}")
        return
    _, at_choice_0 = give_back_call(b"0\r", change)
    check(given[-1:] == [modes_set(at_choice_0)],
          f"modes given back {given}, at choice 0 {modes_set(at_choice_0)}")


# How the terminal is left before the start, which signals are ignored,
# and how the run ends at a hang-up: by SIGHUP, or where SIGHUP is ignored
# by the end of input, whose line end fails to be written.
WRITE_FAILS = failure(b"cannot write to standard output")
HANG_UPS = [
    ("xterm", as_found, (), -signal.SIGHUP, b""),
    ("xterm", as_found, (signal.SIGHUP,), 1, WRITE_FAILS),
    ("xterm", zero, (), -signal.SIGHUP, b""),
    ("dumb", zero, (), -signal.SIGHUP, b""),
    ("dumb", zero, (signal.SIGHUP,), 1, WRITE_FAILS),
]


def ioctls_failing_at_a_prompt():
    """Every ioctl failing from "Artist: " on (strace attached there), the
    terminal's modes unreadable among them: the answers that follow are
    still edited in the editor's modes, each ended by Enter (CR), not read
    as the terminal's own lines, which would wait for a line feed."""
    t = Terminal(None, preexec=traceable_with(as_found), command=[PROGRAM],
                 env=without_leak_check(with_term("xterm")))
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    settled(t.process)
    attached = Attached(STRACE, t.process, LOGS, ["ioctl:error=EIO:when=1+"])
    t.type(b"Bjork" + LEFT * 3 + b"x\r")
    for prompt, answer in ((b"CD Title: ", b"T"), (b"Length (in seconds): ", b"5")):
        t.wait_for(prompt)
        t.type(answer + b"\r")
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    check(attached.failed(), "no ioctl failed")
    attached.detach()
    shown = listing(t)
    check(row(b"Bjxork", b"T") in shown, f"listing {shown!r}")
    t.leave()


def sigcont_again_and_again(term):
    """400 adds pasted at once while SIGCONT comes every millisecond, more
    often than under cpulimit: every CD listed."""
    count = 400
    keys = (b"1\n" + b"".join(b"1\nArtist %03d\nTitle\n60\n" % n for n in range(count))
            + b"0\n3\n")
    t = start(term)
    t.wait_for(MENU)
    done = threading.Event()

    def continue_it():
        while not done.wait(0.001):
            t.process.send_signal(signal.SIGCONT)
    sender = threading.Thread(target=continue_it)
    writer = threading.Thread(target=os.write, args=(t.master, keys))
    sender.start()
    writer.start()
    try:
        t.wait_until_shown(b"\nDVDs\n")
    finally:
        done.set()
        sender.join()
        writer.join()
    # Where the terminal edits, each SIGCONT at the menu writes its prompt
    # again.
    t.wait_for(b"Option: ")
    rows = len(re.findall(rb"Artist \d{3}     Title          60 ", t.screen))
    check(rows == count, f"{rows} of {count} CDs listed")
    t.leave()


def readable(descriptor):
    """How many bytes a read of the terminal would give now (FIONREAD)."""
    return struct.unpack("i", fcntl.ioctl(descriptor, termios.FIONREAD, b"\0" * 4))[0]


def keeping_typed_ahead():
    """In the child: sized, and noflsh: Ctrl-C and Ctrl-Z leave what was
    typed in the terminal."""
    sized()
    attributes = termios.tcgetattr(0)
    attributes[3] |= termios.NOFLSH
    termios.tcsetattr(0, termios.TCSANOW, attributes)


def noflsh(term):
    """With noflsh, Half typed at "Artist: " and Ctrl-C: the 0 typed next
    reaches the submenu alone."""
    t = Terminal(None, preexec=keeping_typed_ahead, command=[PROGRAM],
                 env=with_term(term))
    t.answer(MENU, b"1")
    half_answer_cancelled(t)
    t.type(b"0\n")
    t.wait_for(MENU)
    check(b"Error" not in t.since_typed(), f"after Ctrl-C: {t.since_typed()!r}")
    t.leave()


# Keys typed while the program is stopped, Half typed at "Artist: " before
# the stop, Ctrl-C among them, and whether a whole line, 2, comes after
# the line that Ctrl-C cut: that one alone reaches the submenu.
TYPED_WHILE_STOPPED = [
    ("1 Enter, then Ctrl-C", b"1\r" + CTRL_C, False),
    ("Ctrl-C, then 1 Enter", CTRL_C + b"1\r", False),
    ("Tail Enter, 2 Enter, then Ctrl-C", b"Tail\r2\r" + CTRL_C, True),
]


def noflsh_ctrl_c_while_stopped(term, keys, later_line, rounds=1):
    """With noflsh, Half typed at "Artist: ", SIGSTOP, keys typed, SIGCONT:
    the line that Half began, through its line end, is no answer, whether
    its rest came before the Ctrl-C or after; the submenu comes back, and
    2 where it was typed after that line is Delete's choice, its prompts
    answered in turn. Nothing waits for ever."""
    t = Terminal(None, preexec=keeping_typed_ahead, command=[PROGRAM],
                 env=with_term(term), keep_slave=True)
    # What the terminal holds for the program once it has taken the keys:
    # in canonical mode whole lines alone count, Half's among them, which
    # the editor has read already.
    typed = (b"Half" if term == "dumb" else b"") + keys.replace(CTRL_C, b"")
    held = typed.rfind(b"\r") + 1
    t.answer(MENU, b"1")
    for _ in range(rounds):
        t.answer(CD_MENU, b"1")
        t.wait_for(b"Artist: ")
        t.type(b"Half")
        t.wait_until_shown(b"Half")
        settled(t.process)
        stop(t.process)
        t.type(keys)
        deadline = time.monotonic() + TIMEOUT
        # The terminal takes what is typed a moment later: the program
        # goes on once it has taken all.
        while not sigint_pending(t.process) or readable(t.slave) != held:
            check(time.monotonic() < deadline,
                  f"the terminal never took the keys: {readable(t.slave)} bytes held")
            time.sleep(0.005)
        cut = len(t.screen)
        t.process.send_signal(signal.SIGCONT)
        if later_line:
            t.answer(b"Artist: ", b"X")
            t.answer(b"CD Title: ", b"Y")
            t.wait_for(b"Error: CD does not exist.\n" + CD_MENU)
        else:
            t.wait_for(CD_MENU)
            settled(t.process)
            t._read(time.monotonic() + 0.1)
        after = t.screen[cut:]
        menus = after.count(b"SUBMENU\n")
        check(menus == (2 if later_line else 1) and b"Error: Please" not in after
              and (b"Artist: " in after) == later_line,
              f"after SIGCONT: {after!r}")
    t.type(b"0\r")
    t.wait_for(MENU)
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(EMPTY_LISTING in t.since_typed(), f"listing {t.since_typed()!r}")
    t.leave()


def bare_sigcont():
    """SIGCONT alone at a prompt, the modes still the editor's: nothing is
    drawn, and the half answer goes on."""
    t = start()
    t.answer(MENU, b"2")
    t.answer(DVD_MENU, b"1")
    t.answer(b"DVD Title: ", b"Harbour")
    t.wait_for(b"Year: ")
    t.type(b"19")
    t.wait_until_shown(b"19")
    t.mark = len(t.screen)
    t.process.send_signal(signal.SIGCONT)
    settled(t.process)
    t._read(time.monotonic() + 0.1)
    check(t.since_typed() == b"", f"after SIGCONT: {t.since_typed()!r}")
    t.type(b"98\r")
    t.answer(b"Length (in seconds): ", b"6300")
    t.answer(b"Ok: DVD added.\n" + DVD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(b"Harbour        6300      1998 " in t.since_typed(), repr(t.since_typed()))
    t.leave()


def resized():
    """The terminal made 40 columns wide while Half is typed: the answer is
    drawn again, and kept."""
    t = start(keep_slave=True)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(b"Half")
    t.wait_until_shown(b"Half")
    t.mark = len(t.screen)
    fcntl.ioctl(t.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 40, 0, 0))
    t.wait_until_shown(b"Artist: Half")
    halfway_listed(t, b"way\r")


def stty_flags(text):
    """The words of stty -a: a flag set, or unset after a dash."""
    return set(re.findall(rb"-?\w+", text))


def under_bash():
    """An interactive bash with job control at the terminal, at its first
    prompt, "$ "; its home in the working folder."""
    home = pathlib.Path(os.getcwd()) / "editor-bash-home"
    home.mkdir(exist_ok=True)
    env = dict(with_term("xterm"), HOME=str(home), PS1="$ ", HISTFILE=os.devnull)
    # bash writes its prompt to standard error.
    t = Terminal(None, preexec=sized, env=env,
                 command=["sh", "-c", "exec bash --norc --noprofile -i 2>&1"])
    t.wait_for(b"$ ")
    return t


def bash_has_its_modes(t, when):
    """At bash's prompt: its stty -a shows icanon and echo."""
    t.type(b"stty -a\r")
    t.wait_for(b"$ ")
    flags = stty_flags(t.since_typed())
    check(b"icanon" in flags and b"echo" in flags,
          f"{when}, stty -a: {t.since_typed()!r}")


def stopped_job(t):
    """At bash's prompt, one job stopped or about to stop by itself (a read
    in the background): its process, once it has stopped."""
    t.type(b"jobs -p\r")
    t.wait_for(b"$ ")
    listed = re.search(rb"(?m)^\r?(\d+)\r?$", t.since_typed())
    check(listed is not None, f"jobs -p: {t.since_typed()!r}")
    pid = int(listed.group(1))
    deadline = time.monotonic() + TIMEOUT
    while state(pid) != "T":
        check(time.monotonic() < deadline, f"the job never stopped: {t.screen[-200:]!r}")
        t._read(time.monotonic() + 0.01)
    return pid


def listed_and_left_under_bash(t, artist):
    """At "CD Title: ": the CD of artist added and listed, choice 0; bash
    then has its modes, and is left."""
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(row(artist, b"T") in t.since_typed(), f"listing {t.since_typed()!r}")
    t.type(b"0\r")
    t.wait_for(b"$ ")
    bash_has_its_modes(t, "after the run")
    t.type(b"exit\r")
    status = t.finish()
    check(status == 0, f"bash's status {status}")


def half_then_ctrl_z_under_bash(t):
    """The program started from bash, Half typed at "Artist: ", Ctrl-Z:
    bash reports the stop and has its modes."""
    t.type(PROGRAM.encode() + b"\r")
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(b"Half")
    t.wait_until_shown(b"Half")
    t.type(b"\x1a")  # Ctrl-Z
    t.wait_for(b"$ ")
    check(b"Stopped" in t.since_typed(), f"after Ctrl-Z: {t.since_typed()!r}")
    bash_has_its_modes(t, "stopped")


def ctrl_z_under_bash():
    """Half typed at "Artist: ", Ctrl-Z, fg: the prompt and Half are drawn
    again, way and Enter make Halfway."""
    t = under_bash()
    half_then_ctrl_z_under_bash(t)
    t.type(b"fg\r")
    t.wait_until_shown(b"Artist: Half")
    t.type(b"way\r")
    listed_and_left_under_bash(t, b"Halfway")


def ctrl_z_bg_fg_under_bash():
    """Half typed at "Artist: ", Ctrl-Z, bg: in the background the program
    draws nothing, and its next read stops it again; fg: the prompt and
    Half on a fresh row, and the keys work on Half."""
    t = under_bash()
    half_then_ctrl_z_under_bash(t)
    t.type(b"bg\r")
    since_bg = t.mark
    t.wait_for(b"$ ")
    stopped_job(t)
    check(b"Artist" not in t.screen[since_bg:],
          f"drawn in the background: {t.screen[since_bg:]!r}")
    t.type(b"fg\r")
    t.wait_for(b"\nArtist: Half")
    t.type(LEFT * 3 + b"x\r")
    listed_and_left_under_bash(t, b"Hxalf")


def started_in_the_background_under_bash():
    """PROGRAM &, started once bash reads its next line in modes of its
    own: the menu written, the program's read stops it, and fg draws
    Option: again on a fresh row. From there on it edits, with the
    terminal's modes at fg: 1 and Enter are drawn, the keys work at
    "Artist: "."""
    t = under_bash()
    t.type(b"{ sleep 0.2; exec " + PROGRAM.encode() + b"; } &\r")
    t.wait_until_shown(MENU)
    stopped_job(t)
    t.type(b"fg\r")
    t.wait_for(b"\nOption: ")
    t.type(b"1\r")
    t.wait_for(CD_MENU)
    check(t.since_typed() == b"1\n" + CD_MENU, f"1 and Enter: {t.since_typed()!r}")
    t.type(b"1\r")
    t.wait_for(b"Artist: ")
    t.type(b"Bjork" + LEFT * 3 + b"x\r")
    listed_and_left_under_bash(t, b"Bjxork")


def main():
    global PROGRAM, STRACE, LOGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--strace", help="for the failed read and write")
    parser.add_argument("--locale", default="C",
                        help="LC_ALL for every run: C, or C.UTF-8, a Linux "
                        "user's usual case")
    parser.add_argument("--first", action="store_true",
                        help="run the first check alone (the canary's run: "
                        "against a program without the editor each check "
                        "waits out its time)")
    args = parser.parse_args()
    PROGRAM, STRACE = args.program, args.strace
    # strace's logs, in the working folder (the build's, under ctest).
    logs = tempfile.TemporaryDirectory(dir=os.getcwd(), prefix="editor-")
    LOGS = logs.name
    os.environ["LC_ALL"] = args.locale
    checks = [
        ("the keys, end to end", keys_end_to_end),
        ("the history: per prompt, newest first", history_per_prompt),
        ("plain typing: the bytes of the terminal's own echo",
         plain_typing_as_the_terminal_echoes),
        ("stty -echo: the prompts drawn, not the answers, as the terminal does",
         plain_typing_without_echo),
        ("TERM=dumb: the terminal's modes, no escape sequence",
         lambda: canonical_kept("dumb")),
        ("TERM unset: the terminal's modes, no escape sequence",
         lambda: canonical_kept(None)),
        ("TERM empty: the terminal's modes, no escape sequence",
         lambda: canonical_kept("")),
        ("a pasted line of 50,000 characters", long_pasted_line),
        ("400 adds pasted at once", lambda: pasted_adds("xterm")),
        ("400 adds pasted at once, TERM=dumb", lambda: pasted_adds("dumb")),
        ("1,100 inherited descriptors", many_descriptors),
        ("SIGCONT alone: nothing drawn, the answer goes on", bare_sigcont),
        ("SIGSTOP while a shell sets its modes: set again at SIGCONT",
         stopped_while_a_shell_sets_its_modes),
        ("SIGTERM in the background: the modes given back",
         in_the_background_at_its_end),
        ("a resize: the answer drawn again", resized),
        ("Ctrl-Z and fg under bash", ctrl_z_under_bash),
        ("Ctrl-Z, bg and fg under bash", ctrl_z_bg_fg_under_bash),
        ("started with & under bash, then fg", started_in_the_background_under_bash),
    ]
    checks += [(f"{name} first: stored as typed, recalled by Up",
                lambda first=first: zero_width_first(first))
               for name, first in ZERO_WIDTH_FIRSTS]
    for term in ("xterm", "dumb"):
        checks += [
            (f"TERM={term}: VMIN 0 at start", lambda term=term: vmin_zero(term, True)),
            (f"TERM={term}: VMIN 0 set at a prompt",
             lambda term=term: vmin_zero(term, False)),
            (f"TERM={term}: SIGCONT every millisecond", lambda term=term: sigcont_again_and_again(term)),
            (f"TERM={term}: noflsh, Ctrl-C", lambda term=term: noflsh(term)),
        ]
        checks += [(f"TERM={term}: noflsh, stopped at Half, {name}: the cut line dropped",
                    lambda case=(term, keys, later): noflsh_ctrl_c_while_stopped(*case))
                   for name, keys, later in TYPED_WHILE_STOPPED]
    checks += [
        ("stty -echo, the program's own stop: the prompt alone again, Half kept",
         lambda: own_stop_without_echo("xterm", b"Halfway")),
        ("stty -echo, TERM=dumb, the program's own stop: the prompt again, Half dropped",
         lambda: own_stop_without_echo("dumb", b"way")),
    ]
    for name, end, status, errors in ENDINGS:
        label = f"the modes after {name}"
        if "failed" in name and not STRACE:
            checks.append((label, skip("no strace")))
            continue
        checks.append((label, lambda case=(name, end, status, errors): modes_after(*case)))
    for term, change, ignored, status, errors in HANG_UPS:
        label = (f"a hang-up, TERM={term}, {'VMIN 0' if change is zero else 'modes as found'}"
                 + (", SIGHUP ignored" if ignored else ""))
        if not STRACE:
            checks.append((label, skip("no strace")))
            continue
        checks.append((label, lambda case=(term, change, ignored, status, errors):
                       hang_up(*case)))
    label = "every ioctl failing at a prompt: the next answers still edited"
    checks.append((label, ioctls_failing_at_a_prompt if STRACE else skip("no strace")))
    for (ending, keys), (error, when, given_back) in itertools.product(
            GIVING_BACK, GIVE_BACK_FAILURES):
        label = (f"{ending}: the give-back failing with {error} at call "
                 + when.format(n="N", m="N+2"))
        if not STRACE:
            checks.append((label, skip("no strace")))
            continue
        checks.append((label, lambda case=(keys, error, when, given_back):
                       give_back_failing(*case)))
    with logs:
        return run_checks(checks[:1] if args.first else checks, SIDE_BY_SIDE)


if __name__ == "__main__":
    sys.exit(main())
