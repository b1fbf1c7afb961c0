#!/usr/bin/env python3
"""Drives the program through a pseudo-terminal, as a person at a keyboard.

Each answer is typed only once its prompt is visible on the terminal. The
terminal is the program's controlling terminal, so that Ctrl-C typed there
sends SIGINT as at a real one. Ctrl-D (the end of input at a terminal) is
tried at a menu and inside an operation; Ctrl-C at each menu, inside an
operation and during a long listing, where it must cancel what is in
progress and keep the collection; control characters in a text must show in
the listing, not act. And SIGINT to a run whose input is a pipe ends it,
unless SIGINT was ignored when it started. Standard input and standard output
are each the terminal or a pipe, all four ways: Ctrl-C typed at the
controlling terminal is caught only when standard input is the terminal, and
the listing shows control characters and pads by columns (in a UTF-8 locale)
only when standard output is; and standard output a second terminal, where
the program edits nothing and the answers' terminal keeps its own modes.

Ctrl-C is also tried where it races the reading of a long answer, and with
output held; the terminal is left non-blocking by "another program"; and
the signal calls of the wait are made to fail (strace's fault injection),
which must leave a program that still reads its answers and is still
cancelled by Ctrl-C.

--term says TERM: xterm, where the program edits the answers itself (a
control character in a text is then typed after Ctrl-V), or dumb, where the
terminal does. Only there Ctrl-D hands a partial answer over, and fg,
imitated by SIGCONT at a prompt, shows the prompt again.

A missing or misplaced prompt, or a program that stops answering, makes a
check time out. Every session must leave standard error empty.
"""

import argparse
import fcntl
import functools
import os
import pathlib
import pickle
import pty
import re
import select
import signal
import subprocess
import sys
import termios
import time
import traceback

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import CD_MENU, DVD_MENU, MENU, SKIPPED  # noqa: E402

TIMEOUT = 10.0
# How often a wait looks whether the program has ended.
ENDED_POLL = 0.05

# How many checks a runner runs at a time, each in a process of its own:
# most of their time is spent waiting for the program.
SIDE_BY_SIDE = 4


class CheckFailed(Exception):
    """A check of this test failed; raised explicitly, never by assert."""


class Skipped(Exception):
    """What a check raises when this machine cannot make it: why."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def controlling_terminal():
    """In the child, in its new session: makes standard input the
    controlling terminal, so that Ctrl-C typed there sends SIGINT."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


def ignoring_sigint():
    controlling_terminal()
    signal.signal(signal.SIGINT, signal.SIG_IGN)


def non_blocking_terminal():
    """As another program on the terminal may leave it: its open file, which
    the program shares, non-blocking."""
    controlling_terminal()
    fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)


# How a check fails: a failed expectation, a program that stops answering,
# or one that has closed its input (the program ended or stopped reading).
CHECK_FAILURES = (CheckFailed, subprocess.TimeoutExpired, BrokenPipeError)


def read_chunk(master, deadline):
    """What the terminal's master gives by deadline: bytes, b"" once the
    program has ended and closed the terminal, None if nothing came."""
    remaining = max(0.0, deadline - time.monotonic())
    ready, _, _ = select.select([master], [], [], remaining)
    if not ready:
        return None
    try:
        return os.read(master, 4096)
    except OSError:  # the program has ended and closed the terminal
        return b""


# The terminal's bracketed paste mode, set (h) and reset (l).
PASTE_MODE = re.compile(rb"(\x1b\[\?2004[hl])")


def held_back(chunk):
    """What a chunk ends with that the next may complete: a CR whose LF may
    follow, or the start of a paste mode's sequence."""
    if chunk.endswith(b"\r"):
        return b"\r"
    for length in range(min(7, len(chunk)), 0, -1):
        if b"\x1b[?2004h".startswith(chunk[-length:]):
            return chunk[-length:]
    return b""


class Terminal:
    def __init__(self, program, preexec=controlling_terminal, command=None,
                 keep_slave=False, env=None):
        self.master, slave = pty.openpty()
        self.process = subprocess.Popen(command or [program], stdin=slave,
                                        stdout=slave, stderr=subprocess.PIPE,
                                        close_fds=True, start_new_session=True,
                                        preexec_fn=preexec, env=env)
        # The open file that the program shares, kept to change its flags.
        self.slave = slave if keep_slave else None
        if not keep_slave:
            os.close(slave)
        self.screen = b""
        self.held = b""  # a CR that ended the last chunk, its LF maybe next
        self.paste_modes = []  # (where on the screen, b"h" on or b"l" off)
        self.mark = 0  # where the screen stood when keys were last typed

    def _read(self, deadline):
        # A program that has ended writes nothing more: once what it wrote
        # is read, the wait ends there, not at the deadline (a terminal that
        # the test holds open gives no end of file).
        while True:
            ended = self.process.poll() is not None
            slice_end = min(deadline, time.monotonic() + ENDED_POLL)
            chunk = read_chunk(self.master, time.monotonic() if ended else slice_end)
            if chunk is not None or ended or time.monotonic() >= deadline:
                break
        if chunk is None:
            return False
        if not chunk:
            self.screen += self.held
            self.held = b""
            return False
        # The terminal ends each line with CR LF, which two reads may split,
        # and so may they split a paste mode's sequence.
        chunk = self.held + chunk
        self.held = held_back(chunk)
        self._add(chunk[:len(chunk) - len(self.held)])
        return True

    def _add(self, text):
        """Adds text to the screen, but for the bracketed paste mode's
        sequences, which set a mode of the terminal and show nothing: each
        is kept in paste_modes, with where on the screen it came."""
        for part in PASTE_MODE.split(text):
            if PASTE_MODE.fullmatch(part):
                self.paste_modes.append((len(self.screen), part[-1:]))
            else:
                self.screen += part.replace(b"\r\n", b"\n")

    def wait_for(self, text, timeout=TIMEOUT):
        """Waits until what the program wrote since the last keys were typed
        ends with text, as a prompt that waits for an answer does."""
        deadline = time.monotonic() + timeout
        while not self.screen[self.mark:].endswith(text):
            if not self._read(deadline):
                raise CheckFailed(
                    f"never showed {text!r}; screen ends with {self.screen[-200:]!r}")

    def wait_until_shown(self, text):
        """Waits until text has been written since the last keys were typed,
        reading no more than it must."""
        deadline = time.monotonic() + TIMEOUT
        while text not in self.screen[self.mark:]:
            if not self._read(deadline):
                raise CheckFailed(f"never showed {text!r}")

    def type(self, keys):
        self.mark = len(self.screen)
        os.write(self.master, keys)

    def answer(self, prompt, text):
        self.wait_for(prompt)
        self.type(text + b"\n")

    def since_typed(self):
        return self.screen[self.mark:]

    def finish(self):
        """Reads the terminal until the program has ended; returns its exit
        status after checking that standard error is empty."""
        if self.slave is not None:
            os.close(self.slave)
            self.slave = None
        deadline = time.monotonic() + TIMEOUT
        while self._read(deadline):
            pass
        status = self.process.wait(timeout=TIMEOUT)
        os.close(self.master)
        errors = self.process.stderr.read()
        check(errors == b"", f"standard error {errors!r}")
        return status

    def leave(self):
        """Leaves from the main menu, which must be waiting, with 0."""
        self.type(b"0\n")
        status = self.finish()
        check(status == 0, f"exit status {status}")


def session(program):
    t = Terminal(program)
    t.answer(b"0 - Exit\nOption: ", b"1")
    t.answer(b"0 - Back\nOption: ", b"1")
    t.answer(b"Artist: ", b"The Quartet")
    t.answer(b"CD Title: ", b"Night Lines")
    t.answer(b"Length (in seconds): ", b"2710")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"4")
    t.answer(b"Artist: ", b"The Quartet")
    t.answer(b"CD Title: ", b"Night Lines")
    t.answer(b"Song Title: ", b"Opening")
    t.answer(b"Song Length: ", b"305")
    t.answer(b"Ok: Song added.\n" + CD_MENU, b"0")
    t.answer(b"0 - Exit\nOption: ", b"3")
    t.wait_for(b"0 - Exit\nOption: ")
    row = (b"The Quartet    Night Lines    2710      Opening        305"
           b"            \n")
    check(row in t.screen, f"listing row missing: {t.screen[-600:]!r}")
    t.type(b"0\n")
    status = t.finish()
    check(status == 0, f"exit status {status}")
    check(t.screen.endswith(b"Option: 0\n"), repr(t.screen[-100:]))


def ctrl_d(program, answers, prompt):
    t = Terminal(program)
    for wanted, text in answers:
        t.answer(wanted, text)
    t.wait_for(prompt)
    t.type(b"\x04")
    status = t.finish()
    check(status == 0, f"exit status {status} after Ctrl-D at {prompt!r}")
    check(t.screen.endswith(prompt + b"\n"), repr(t.screen[-100:]))


def ctrl_d_after_a_partial_answer(program):
    """0, then Ctrl-D twice: the first hands the 0 over without a line end,
    the second ends the input. The 0 still counts as the answer, and the
    input has ended at the next prompt, as on a pipe."""
    t = Terminal(program)
    t.answer(MENU, b"1")
    t.wait_for(CD_MENU)
    t.type(b"0\x04")
    t._read(time.monotonic() + 0.3)
    t.type(b"\x04")
    status = t.finish()
    check(status == 0, f"exit status {status}")
    check(t.screen.endswith(CD_MENU + b"0" + MENU + b"\n"),
          repr(t.screen[-100:]))


CTRL_C = b"\x03"
EMPTY_LISTING = (b"CDs\n" + b"Artist         CD Name        Length    Song Title"
                 b"     Song Length    \n\nDVDs\n")


def ctrl_c_inside_an_operation(program):
    t = Terminal(program)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", b"The Quartet")
    t.wait_for(b"CD Title: ")
    t.type(CTRL_C)  # no Enter: the prompt is left at once
    t.wait_for(CD_MENU)
    check(t.since_typed() in (b"^C\n" + CD_MENU, b"\n" + CD_MENU),
          f"after Ctrl-C: {t.since_typed()!r}")
    t.type(b"0\n")  # the session goes on: nothing was added
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(EMPTY_LISTING in t.screen, f"listing: {t.screen[-300:]!r}")
    t.leave()


def ctrl_c_at_each_menu(program):
    t = Terminal(program)
    for keys, menu in ((b"", MENU), (b"1\n", CD_MENU), (b"0\n2\n", DVD_MENU)):
        t.type(keys)
        t.wait_for(menu)
        t.type(CTRL_C)
        t.wait_for(b"\n" + menu)
        check(t.since_typed().count(b"Option: ") == 1,
              f"Ctrl-C at {menu[:10]!r}: {t.since_typed()!r}")
    t.type(b"0\n")
    t.wait_for(MENU)
    t.leave()


def ctrl_c_with_output_held(program):
    """Ctrl-C typed together with Ctrl-S, again and again at the menu: each
    redraw of the menu waits to be written until the next Ctrl-C comes, which
    must not make that write fail."""
    t = Terminal(program)
    t.wait_for(MENU)
    for _ in range(5):
        t.type(CTRL_C + b"\x13")  # Ctrl-C, then Ctrl-S: output held
        time.sleep(0.05)
        check(t.process.poll() is None, "the run ended while output was held")
    t.type(b"\x11")  # Ctrl-Q: output goes on
    t.wait_for(b"\n" + MENU)
    t.leave()


def ctrl_c_during_a_listing(program):
    """A listing much longer than the terminal's buffers: the program waits
    in a write while nobody reads the screen, and Ctrl-C comes then, twice,
    after one Ctrl-C at the menu: none may make the write fail."""
    count = 300
    t = Terminal(program)
    t.answer(MENU, b"1")
    for n in range(count):
        artist = b"Artist %03d " % n + b"x" * 1000
        t.answer(CD_MENU, b"1")
        t.answer(b"Artist: ", artist)
        t.answer(b"CD Title: ", b"Title")
        t.answer(b"Length (in seconds): ", b"60")
    t.answer(CD_MENU, b"0")
    t.wait_for(MENU)
    t.type(CTRL_C)  # seen at the wait: later writes must still go on
    t.answer(b"\n" + MENU, b"3")
    listing = t.mark
    t.wait_until_shown(b"Song Length    \n")  # the listing has begun
    time.sleep(0.5)  # the terminal fills up; the program waits to write
    # The first Ctrl-C cuts a write that had written part of its row, which
    # then goes on from where it stopped and waits again; the second comes
    # while nothing of that write is written, where a write that the signal
    # did not let go on would fail.
    t.type(CTRL_C)
    time.sleep(0.3)
    t.type(CTRL_C)
    time.sleep(0.3)
    t.wait_for(b"\n" + MENU)
    shown = t.screen[listing:]
    rows = shown.count(b"xTitle")
    check(rows < count and b"\nDVDs\n" not in shown,
          f"the listing went on to the end ({rows} of {count} rows): "
          f"{shown[-200:]!r}")
    t.answer(MENU, b"3")  # the collection is whole
    t.wait_until_shown(b"\nDVDs\n")
    t.wait_for(MENU)
    check(t.since_typed().count(b"xTitle") == count, "the second listing is short")
    t.leave()


def editing():
    """Whether the program edits the answers at a terminal that is both its
    standard input and its standard output, as TERM says here."""
    return os.environ.get("TERM", "dumb") != "dumb"


def quoted(text, edited=None):
    """The keys that put text in an answer as it is: where the program edits
    the answer, each control character after Ctrl-V, which the editor would
    take for a key; elsewhere text itself, as the terminal takes it."""
    if not (editing() if edited is None else edited):
        return text
    return b"".join(b"\x16" + bytes([byte]) if byte < 0x20 or byte == 0x7f
                    else bytes([byte]) for byte in text)


def controls_shown_in_the_listing(program):
    t = Terminal(program)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", quoted(b"\x1b[AUp"))  # an up-arrow's escape sequence
    t.answer(b"CD Title: ", b"Tape\x16\rDeck")  # Ctrl-V quotes the CR
    t.answer(b"Length (in seconds): ", b"2600")
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    row = (b"^[[AUp         Tape^MDeck     2600      --             --"
           b"             \n")
    check(row in t.since_typed(), f"listing: {t.since_typed()!r}")
    check(b"\x1b" not in t.since_typed() and b"\rDeck" not in t.since_typed(),
          "a control byte reached the terminal")
    t.leave()


def bytes_read(process):
    """How many bytes the process has read so far."""
    with open(f"/proc/{process.pid}/io") as io:
        return int(next(line for line in io if line.startswith("rchar:")).split()[1])


def process_status(process):
    return dict(line.split(":", 1) for line in
                pathlib.Path(f"/proc/{process.pid}/status").read_text().splitlines())


def process_state(process):
    """R, S, T (stopped) ..., as ps shows it."""
    return process_status(process)["State"].split()[0]


def sigint_pending(process):
    """Whether SIGINT waits to be delivered to the (stopped) process."""
    fields = process_status(process)
    pending = int(fields["SigPnd"], 16) | int(fields["ShdPnd"], 16)
    return pending & (1 << (signal.SIGINT - 1)) != 0


def ctrl_c_after_a_long_answer(program, rounds=5):
    """Ctrl-C that lands while a long answer is being read, after the
    terminal has already handed over its line end: the terminal throws away
    what the program has not read yet, and the program must not wait for a
    line that will never come. The window is opened on purpose: the program
    is stopped part-way through the line, Ctrl-C is typed, and it goes on."""
    t = Terminal(program)
    t.answer(MENU, b"1")
    for _ in range(rounds):
        t.answer(CD_MENU, b"1")
        t.wait_for(b"Artist: ")
        before = bytes_read(t.process)
        t.type(b"A" * 3000 + b"\n")
        deadline = time.monotonic() + TIMEOUT
        while bytes_read(t.process) < before + 100:
            check(time.monotonic() < deadline, "the answer was never read")
        t.process.send_signal(signal.SIGSTOP)
        while process_state(t.process) != "T":
            check(time.monotonic() < deadline, "SIGSTOP never stopped it")
        t.type(CTRL_C)
        # The terminal has taken the Ctrl-C once its SIGINT is pending; a
        # SIGCONT before that is fg racing the keystroke, not this case.
        while not sigint_pending(t.process):
            check(time.monotonic() < deadline, "Ctrl-C never sent SIGINT")
        t.process.send_signal(signal.SIGCONT)
        t.wait_for(b"\n" + CD_MENU, timeout=3)
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")  # nothing was added
    t.wait_for(MENU)
    check(EMPTY_LISTING in t.since_typed(), f"listing: {t.since_typed()!r}")
    t.leave()


def ctrl_c_after_a_partial_line_and_ctrl_d(program):
    """abc, Ctrl-D (which hands abc over without a line end), then Ctrl-C:
    the half answer is dropped and the operation abandoned."""
    t = Terminal(program)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    t.type(b"abc\x04")
    t._read(time.monotonic() + 0.3)  # the program reads abc and waits on
    t.type(CTRL_C)
    t.wait_for(b"\n" + CD_MENU)
    t.answer(CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(EMPTY_LISTING in t.since_typed(), f"listing: {t.since_typed()!r}")
    t.leave()


def half_line_left_non_blocking(t):
    """At "Artist: ", the terminal left non-blocking by "another program",
    then a half line ended by Ctrl-D: the program must wait for the rest,
    which completes the answer; then the CD is listed and the run left."""
    t.wait_for(b"Artist: ")
    fcntl.fcntl(t.slave, fcntl.F_SETFL,
                fcntl.fcntl(t.slave, fcntl.F_GETFL) | os.O_NONBLOCK)
    t.type(b"Half\x04")  # a partial line read; then the program waits
    t._read(time.monotonic() + 0.3)
    check(t.process.poll() is None, "the run ended at the half line")
    t.type(b" Done\n")
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(b"Half Done      T  " in t.since_typed(), f"listing: {t.since_typed()!r}")
    t.leave()


def non_blocking_terminal_with_output_held(program):
    """The terminal's shared open file is non-blocking at start and again
    later, set so by "another program"; output held with Ctrl-S during a
    listing and a half line ended by Ctrl-D must not end the run."""
    t = Terminal(program, preexec=non_blocking_terminal, keep_slave=True)
    t.answer(MENU, b"1")
    for n in range(3):
        t.answer(CD_MENU, b"1")
        t.answer(b"Artist: ", b"Artist %d" % n)
        t.answer(b"CD Title: ", b"Title")
        t.answer(b"Length (in seconds): ", b"60")
    t.wait_for(CD_MENU)
    flags = fcntl.fcntl(t.slave, fcntl.F_GETFL)
    fcntl.fcntl(t.slave, fcntl.F_SETFL, flags | os.O_NONBLOCK)
    t.type(b"0\n")
    t.wait_for(MENU)
    t.type(b"\x13")  # Ctrl-S: output held
    time.sleep(0.2)
    t.type(b"3\n")
    time.sleep(0.5)  # the program waits to write
    check(t.process.poll() is None, "the run ended while output was held")
    t.type(b"\x11")  # Ctrl-Q: output goes on
    t.wait_for(MENU)
    check(t.since_typed().count(b"Title          60") == 3,
          f"listing: {t.since_typed()!r}")
    t.type(b"1\n")
    t.answer(CD_MENU, b"1")
    half_line_left_non_blocking(t)


def signal_pending(pid, number):
    """Whether signal number is pending for the process, not yet handled."""
    status = pathlib.Path(f"/proc/{pid}/status").read_text()
    masks = [int(line.split()[1], 16) for line in status.splitlines()
             if line.startswith(("SigPnd:", "ShdPnd:"))]
    return any(mask & (1 << (number - 1)) for mask in masks)


def stopped_by_itself(process):
    """Ctrl-Z, as a signal, while the program sleeps in its wait for an
    answer (not on its way there from the prompt's write): SIGTSTP, and
    back once the program has handled it and sleeps again, its handler
    done (a SIGCONT would throw a pending stop away, and one that came
    within the handler would come before the stop that it notes). The
    program runs without a shell, in a process group of its own, which the
    system does not stop: its handler sees the stop all the same."""
    deadline = time.monotonic() + TIMEOUT
    while process_state(process) != "S":
        check(time.monotonic() < deadline, "the program never waited")
        time.sleep(0.005)
    process.send_signal(signal.SIGTSTP)
    while signal_pending(process.pid, signal.SIGTSTP) or process_state(process) != "S":
        check(time.monotonic() < deadline, "SIGTSTP was never handled")
        time.sleep(0.01)


def stopped_and_continued(process):
    """Ctrl-Z and fg, as signals: SIGTSTP, handled, then SIGCONT."""
    stopped_by_itself(process)
    process.send_signal(signal.SIGCONT)


def sigcont_at_a_prompt(program):
    """fg after Ctrl-Z sends SIGCONT; at a prompt the program shows the
    prompt again on a line of its own, the half answer gone, and the
    session goes on. A SIGCONT alone (cpulimit sends them) draws nothing:
    the half answer stays, as the screen shows it."""
    t = Terminal(program)
    t.answer(MENU, b"2")
    t.answer(DVD_MENU, b"1")
    t.answer(b"DVD Title: ", b"Harbour")
    t.wait_for(b"Year: ")
    t.type(b"19")
    t.wait_for(b"19")
    t.mark = len(t.screen)
    t.process.send_signal(signal.SIGCONT)
    t.type(b"98")
    t.wait_for(b"98")
    check(t.since_typed() == b"98", f"after SIGCONT: {t.since_typed()!r}")
    t.type(b"\n")
    t.answer(b"Length (in seconds): ", b"6300")
    t.answer(b"Ok: DVD added.\n" + DVD_MENU, b"1")
    t.answer(b"DVD Title: ", b"Harbour")
    t.wait_for(b"Year: ")
    t.type(b"GONE")
    t.wait_for(b"GONE")
    t.mark = len(t.screen)
    stopped_and_continued(t.process)
    t.wait_for(b"Year: ")
    check(t.since_typed() == b"\nYear: ", f"after a stop: {t.since_typed()!r}")
    t.type(b"1999\n")
    t.answer(b"Length (in seconds): ", b"6300")
    t.answer(b"Ok: DVD added.\n" + DVD_MENU, b"0")
    t.wait_for(MENU)
    t.leave()


def cpu_seconds(pids):
    """The processor time that the processes have used so far."""
    total = 0
    for pid in pids:
        fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
        total += int(fields[11]) + int(fields[12])  # utime, stime
    return total / os.sysconf("SC_CLK_TCK")


# A call of the wait, the error it is made to fail with, and when (strace's
# syntax: "1" is the first call only, "1+" every call); wait is the system
# call that the program waits in.
def failing_signal_calls(wait):
    return [(wait, "EINTR", "1+"), (wait, "ENOMEM", "1+"),
            ("rt_sigprocmask", "EINVAL", "1+"),
            ("rt_sigprocmask", "EINVAL", "1")]


def failing_signal_call(program, strace, call, error, when):
    """The program must go on reading its terminal, waiting a short while
    where its wait fails, never spin, never wait with a signal mask it did
    not mean; Ctrl-C must still cancel the operation in progress, and a
    whole session must run."""
    command = [strace, "-f", "-o", os.devnull, "-e", f"trace={call}",
               "-e", f"inject={call}:error={error}:when={when}", program]
    # A sanitizer build's leak check needs to trace the program itself, which
    # it cannot under strace; the other checks still run.
    asan = os.environ.get("ASAN_OPTIONS")
    env = dict(os.environ, ASAN_OPTIONS=f"{asan}:detect_leaks=0" if asan
               else "detect_leaks=0")
    t = Terminal(program, command=command, env=env)
    t.answer(MENU, b"1")
    t.wait_for(CD_MENU)
    children = pathlib.Path(
        f"/proc/{t.process.pid}/task/{t.process.pid}/children").read_text()
    status = pathlib.Path(f"/proc/{children.split()[0]}/status")
    deadline = time.monotonic() + TIMEOUT
    while True:  # until it sleeps in its wait, not in a stop of strace's
        fields = dict(line.split(":", 1) for line in status.read_text().splitlines())
        if fields["State"].split()[0] == "S":
            break
        check(time.monotonic() < deadline, f"never waits: {fields['State']}")
    blocked = fields["SigBlk"].strip()
    check(int(blocked, 16) == 0, f"waits with the signals {blocked} blocked")
    processes = [t.process.pid, int(children.split()[0])]
    before = cpu_seconds(processes)
    time.sleep(0.5)
    spent = cpu_seconds(processes) - before
    check(spent < 0.1, f"spins while it waits: {spent:.2f} s of CPU in 0.5 s")
    t.type(b"1\n")
    t.answer(b"Artist: ", b"Half")
    t.wait_for(b"CD Title: ")
    t.type(CTRL_C)
    t.wait_for(b"\n" + CD_MENU)
    check(t.since_typed().count(b"Option: ") == 1, f"after Ctrl-C: {t.since_typed()!r}")
    t.type(b"1\n")
    t.answer(b"Artist: ", b"A")
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(b"A              T              5 " in t.since_typed(),
          f"listing {t.since_typed()!r}")
    t.leave()


def ignoring_sigint_non_blocking():
    ignoring_sigint()
    fcntl.fcntl(0, fcntl.F_SETFL, fcntl.fcntl(0, fcntl.F_GETFL) | os.O_NONBLOCK)


def non_blocking_terminal_read_plainly(program):
    """With SIGINT ignored the program reads its terminal as a stream; left
    non-blocking by "another program", at start and again at a prompt, and
    with a half line ended by Ctrl-D, that stream must wait for the answer,
    not end the run."""
    t = Terminal(program, preexec=ignoring_sigint_non_blocking, keep_slave=True)
    t.wait_for(MENU)
    time.sleep(0.3)  # the program waits for the answer
    t.type(b"1\n")
    t.answer(CD_MENU, b"1")
    half_line_left_non_blocking(t)


def ctrl_c_when_ignored(program):
    t = Terminal(program, preexec=ignoring_sigint)
    t.wait_for(MENU)
    t.type(CTRL_C)
    time.sleep(0.3)
    t._read(time.monotonic() + 0.3)
    check(t.since_typed().count(b"Option: ") == 0,
          f"an ignored SIGINT showed the menu: {t.since_typed()!r}")
    t.type(b"\n")  # the Ctrl-C threw the line away; a blank answer asks again
    t.wait_for(b"Option: ")
    t.leave()


class Plumbed(Terminal):
    """The program with its standard input and its standard output each the
    pseudo-terminal or a pipe, as in "media-collection | tee log" or a
    script's replay shown at a terminal, or its standard output another
    terminal (a second window's, as "media-collection > /dev/pts/7"). The
    terminal is its controlling terminal either way, and Ctrl-C is typed
    there."""

    def __init__(self, program, input_is_terminal, output_is_terminal, env,
                 output_elsewhere=False):
        self.terminal, slave = pty.openpty()
        name = os.ttyname(slave)
        self.elsewhere = None

        def controlled_by_the_terminal():
            descriptor = os.open(name, os.O_RDWR)
            fcntl.ioctl(descriptor, termios.TIOCSCTTY, 0)
            os.close(descriptor)
        if input_is_terminal:
            stdin, self.keys = slave, self.terminal
        else:
            stdin, self.keys = os.pipe()
        if output_elsewhere:
            self.elsewhere, stdout = pty.openpty()
            self.master = self.elsewhere
        elif output_is_terminal:
            self.master, stdout = self.terminal, slave
        else:
            self.master, stdout = os.pipe()
        self.process = subprocess.Popen(
            [program], stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
            close_fds=True, start_new_session=True,
            preexec_fn=controlled_by_the_terminal, env=env)
        for descriptor in {slave, stdin, stdout}:
            os.close(descriptor)
        self.slave = None
        self.screen = b""
        self.held = b""
        self.paste_modes = []
        self.mark = 0

    def type(self, keys):
        self.mark = len(self.screen)
        os.write(self.keys, keys)

    def ctrl_c(self):
        self.mark = len(self.screen)
        os.write(self.terminal, CTRL_C)

    def finish(self):
        status = super().finish()
        for descriptor in {self.keys, self.terminal} - {self.master}:
            os.close(descriptor)
        return status


ARTIST = "Mot\u00f6rhead".encode()  # ten bytes, nine columns
TITLE = b"\x1b[AUp"  # an up-arrow's escape sequence
# The CD's row of the listing: its control characters shown and its cells
# padded by the columns they take in the UTF-8 locale, or every byte as
# typed and the cells padded by bytes.
SHOWN_ROW = (ARTIST + b" " * 6 + b"^[[AUp" + b" " * 9 + b"5" + b" " * 9
             + b"--" + b" " * 13 + b"--" + b" " * 13 + b"\n")
RAW_ROW = (ARTIST + b" " * 5 + TITLE + b" " * 10 + b"5" + b" " * 9
           + b"--" + b" " * 13 + b"--" + b" " * 13 + b"\n")
# Where standard input and standard output each lead; whether Ctrl-C is
# caught there (the operation cancelled, the collection kept) or ends the
# run by the signal; the CD's row.
PLUMBING = [("terminal", "terminal", True, SHOWN_ROW),
            ("terminal", "pipe", True, RAW_ROW),
            ("pipe", "terminal", False, SHOWN_ROW),
            ("pipe", "pipe", False, RAW_ROW),
            ("terminal", "second terminal", True, SHOWN_ROW)]


def plumbed(program, stdin, stdout, caught, row):
    """A CD is added and listed, then Ctrl-C is typed while a second CD is
    being added. Standard error must stay empty either way."""
    env = dict(os.environ, LC_ALL="C.UTF-8")
    elsewhere = stdout == "second terminal"
    t = Plumbed(program, stdin == "terminal", stdout == "terminal", env,
                output_elsewhere=elsewhere)
    # Where standard output is another terminal the program draws nothing
    # of its own on it: the answers' terminal keeps its own modes and echo.
    before = termios.tcgetattr(t.terminal) if elsewhere else None
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", ARTIST)
    edited = stdin == stdout == "terminal" and editing()
    if elsewhere:
        check(termios.tcgetattr(t.terminal) == before,
              "the answers' terminal left its own modes")
    t.answer(b"CD Title: ", quoted(TITLE, edited))
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(MENU)
    check(row in t.since_typed(),
          f"listing {t.since_typed()!r}, expected the row {row!r}")
    if elsewhere:
        check(termios.tcgetattr(t.terminal) == before and t.paste_modes == [],
              f"drawn on as by the editor: paste modes {t.paste_modes}")
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", b"Second")
    t.wait_for(b"CD Title: ")
    t.ctrl_c()
    if caught:
        t.wait_for(b"\n" + CD_MENU)
        t.type(b"0\n")
        t.answer(MENU, b"3")
        t.wait_for(MENU)
        check(row in t.since_typed() and b"Second" not in t.since_typed(),
              f"listing after Ctrl-C: {t.since_typed()!r}")
        t.leave()
    else:
        status = t.finish()
        check(status == -signal.SIGINT,
              f"status {status}, expected death by SIGINT")


def sigint_through_a_pipe(program, ignored):
    """SIGINT to a run whose standard input is a pipe, before its first
    answer and after a few: it ends the program, as the default does, unless
    SIGINT was ignored when it started. SIGCONT there changes nothing."""
    # Unbuffered: a write to a program that has ended fails there, as the
    # check's failure, and leaves nothing to flush when the pipe is closed.
    process = subprocess.Popen(
        [program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
        stderr=subprocess.PIPE, bufsize=0,
        preexec_fn=(lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
        if ignored else None)
    shown = b""

    def wait_for(text):
        nonlocal shown
        while not shown.endswith(text):
            chunk = os.read(process.stdout.fileno(), 4096)
            check(chunk, "the program ended before its prompt")
            shown += chunk
    wait_for(MENU)
    process.send_signal(signal.SIGCONT)
    process.stdin.write(b"1\n2\nX\nY\n")
    process.stdin.flush()
    wait_for(CD_MENU + b"Artist: CD Title: Error: CD does not exist.\n" + CD_MENU)
    process.send_signal(signal.SIGINT)
    time.sleep(0.3)
    if ignored:
        check(process.poll() is None, "an ignored SIGINT ended the program")
        out, err = process.communicate(b"0\n0\n", timeout=TIMEOUT)
        check(process.returncode == 0 and err == b"",
              f"status {process.returncode}, standard error {err!r}")
        check(out == MENU, f"after the menus: {out!r}")
    else:
        out, err = process.communicate(timeout=TIMEOUT)
        check(process.returncode == -signal.SIGINT,
              f"status {process.returncode}, expected death by SIGINT")
        check(err == b"", f"standard error {err!r}")


def exit_status(failed, skipped):
    """A runner's status: 1 if a check failed, else SKIPPED if one could not
    be made, else 0."""
    if failed:
        return 1
    return SKIPPED if skipped else 0


def skipped_for(reason):
    raise Skipped(reason)


def skip(reason):
    """A check that cannot be made here, for the reason given: a function
    that a worker process can be given."""
    return functools.partial(skipped_for, reason)


def outcome_of(run):
    """What a check came to: ("ok", ""), ("skipped", why), ("FAIL", what
    failed) or, for anything else that it raised, ("crashed", the
    traceback)."""
    try:
        run()
    except Skipped as reason:
        return "skipped", str(reason)
    except CHECK_FAILURES as error:
        return "FAIL", str(error) or repr(error)
    except BaseException:  # reported as the traceback it is
        return "crashed", traceback.format_exc()
    return "ok", ""


def outcomes_side_by_side(checks, workers):
    """Each check's outcome, in order, the checks run workers at a time,
    each in a process of its own, forked, so that it runs its terminals
    alone."""
    outcomes = [None] * len(checks)
    waiting = list(enumerate(checks))
    running = {}  # the pipe that a check's outcome comes through: [index, pid, bytes]
    while waiting or running:
        while waiting and len(running) < workers:
            index, (_, run) = waiting.pop(0)
            sys.stdout.flush()
            read, write = os.pipe()
            pid = os.fork()
            if pid == 0:
                os.close(read)
                with os.fdopen(write, "wb") as pipe:
                    pipe.write(pickle.dumps(outcome_of(run)))
                os._exit(0)
            os.close(write)
            running[read] = [index, pid, b""]
        ready, _, _ = select.select(list(running), [], [])
        for pipe in ready:
            chunk = os.read(pipe, 65536)
            if chunk:
                running[pipe][2] += chunk
                continue
            index, pid, sent = running.pop(pipe)
            os.close(pipe)
            _, status = os.waitpid(pid, 0)
            outcomes[index] = (pickle.loads(sent) if sent else
                               ("crashed", f"the check's process ended with {status}"))
    return outcomes


def run_checks(checks, side_by_side=1):
    """Runs each (name, function) check, side_by_side of them at a time,
    printing ok, skipped or FAIL in their order; a check that raises
    anything else has its traceback printed and fails the run. Returns the
    exit status (exit_status)."""
    if side_by_side > 1:
        outcomes = outcomes_side_by_side(checks, side_by_side)
    else:
        outcomes = (outcome_of(run) for _, run in checks)
    failed = skipped = crashed = 0
    for (name, _), (kind, said) in zip(checks, outcomes):
        if kind == "ok":
            print(f"ok: {name}")
        elif kind == "skipped":
            skipped += 1
            print(f"skipped: {name}: {said}")
        elif kind == "FAIL":
            failed += 1
            print(f"FAIL: {name}: {said}")
        else:
            crashed += 1
            print(f"{name}:\n{said}", end="")
    return exit_status(failed + crashed, skipped)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--strace", help="for the failing signal calls")
    parser.add_argument("--term", default="xterm",
                        help="TERM: xterm (the program edits the answers) or "
                        "dumb (the terminal's canonical mode)")
    parser.add_argument("--wait", default="ppoll",
                        help="the system call of the terminal's wait: ppoll, or "
                        "pselect6 where the build waits without it")
    args = parser.parse_args()
    program = args.program
    # At a terminal the program takes its character type from the
    # environment; these runs are in the C locale whatever the caller's is.
    os.environ["LC_ALL"] = "C"
    os.environ["TERM"] = args.term
    editing = args.term != "dumb"
    checks = [
        ("a session: add a CD with a song, list, leave with 0",
         lambda: session(program)),
        ("Ctrl-D at the main menu",
         lambda: ctrl_d(program, [], b"0 - Exit\nOption: ")),
        ("Ctrl-D inside an operation",
         lambda: ctrl_d(program, [(b"Option: ", b"2"), (b"Option: ", b"1"),
                                  (b"DVD Title: ", b"Harbour")], b"Year: ")),
        ("Ctrl-C inside an operation",
         lambda: ctrl_c_inside_an_operation(program)),
        ("Ctrl-C at each menu", lambda: ctrl_c_at_each_menu(program)),
        ("Ctrl-C with output held", lambda: ctrl_c_with_output_held(program)),
        ("Ctrl-C during a long listing",
         lambda: ctrl_c_during_a_listing(program)),
        ("control characters shown in the listing",
         lambda: controls_shown_in_the_listing(program)),
        ("Ctrl-C while a long answer is read",
         lambda: ctrl_c_after_a_long_answer(program)),
        ("Ctrl-C after a partial line and Ctrl-D",
         lambda: ctrl_c_after_a_partial_line_and_ctrl_d(program)),
        ("a non-blocking terminal, output held",
         lambda: non_blocking_terminal_with_output_held(program)),
        ("Ctrl-C when SIGINT was ignored at start",
         lambda: ctrl_c_when_ignored(program)),
        ("a non-blocking terminal read as a stream, SIGINT ignored",
         lambda: non_blocking_terminal_read_plainly(program)),
        ("SIGINT through a pipe", lambda: sigint_through_a_pipe(program, False)),
        ("SIGINT through a pipe, ignored at start",
         lambda: sigint_through_a_pipe(program, True)),
    ]
    # Where the terminal hands the lines over, Ctrl-D after a few bytes hands
    # them over without a line end, and fg shows the prompt again. The
    # program's editor takes Ctrl-D there for the character under the cursor
    # and draws the answer again only where the screen was the shell's
    # (tests/terminal/editor_test.py).
    if not editing:
        checks += [
            ("Ctrl-D after a partial answer",
             lambda: ctrl_d_after_a_partial_answer(program)),
            ("SIGCONT at a prompt", lambda: sigcont_at_a_prompt(program)),
        ]
    checks += [(f"standard input a {case[0]}, standard output a {case[1]}: "
                f"Ctrl-C, the listing's controls and columns",
                lambda case=case: plumbed(program, *case))
               for case in PLUMBING]
    for call, error, when in failing_signal_calls(args.wait):
        name = f"{call} failing with {error} at call {when}"
        if args.strace:
            checks.append((name, lambda case=(call, error, when):
                           failing_signal_call(program, args.strace, *case)))
        else:
            checks.append((name, skip("no strace")))
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
