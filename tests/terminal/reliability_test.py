#!/usr/bin/env python3
"""The edges of the terminal path, each at a pseudo-terminal that is the
program's controlling terminal, in a session whose collection must survive:
a CD added first must be in the listing at the end, the run must end with 0
and status 0, and standard error must stay empty.

- The terminal's shared open file made non-blocking by another holder while
  output is held (Ctrl-S), or while the terminal is read slowly during a
  long listing: the write waits, without spinning, and the descriptor is
  made blocking again.
- Standard input a pseudo-terminal's master, which names the cloning device
  /dev/ptmx: the program reads the master itself, not a new terminal.
- One failure of each call of the terminal path at a prompt, made by strace
  attached to the running program (-e inject, counted from the attach),
  then Ctrl-C: it must cancel the operation, never end the run, and a 0
  typed next must reach the submenu.
- Standard output's isatty failing later: the listing still shows control
  characters in their visible forms, decided at start.
- The terminal readable while every read says "would block": no spinning.
- The terminal non-blocking, output held and every fcntl failing: the write
  waits for the terminal, without spinning.
- SIGSTOP and SIGCONT while a half answer is typed and more is typed while
  stopped, in canonical mode and without it: nothing typed is lost.
- SIGINT sent (not typed, so that the terminal keeps the line) while a line
  is half read: the rest of that line is no answer.
- SIGINT blocked when the program starts, and no wait before the listing:
  Ctrl-C stops the listing at once.
- Through a pipe, a replay of many prompts makes no system call per prompt
  but its reads and writes.

--term says TERM: xterm, where the program edits the answers itself, or
dumb, where the terminal does; a few cases differ between them. The cases
run side by side, each in a process of its own. strace writes its
logs into a temporary folder under the working folder (the build's, under
ctest). Without --strace the cases that need it are skipped, as is the one
that waits for a write on a processor whose call numbers it does not know:
the run then exits with SKIPPED (program_text) unless a case failed.
"""

import argparse
import concurrent.futures
import ctypes
import fcntl
import multiprocessing
import os
import pathlib
import pty
import signal
import subprocess
import sys
import tempfile
import termios
import time

from terminal_test import (CHECK_FAILURES, CTRL_C, TIMEOUT, CheckFailed, Skipped,  # same folder
                           Terminal, bytes_read, check, controlling_terminal, cpu_seconds,
                           exit_status, quoted, skip, stopped_and_continued)
from program_text import CD_MENU, MENU  # put on the path by it

FIRST_ROW = (b"The Quartet    Night Lines    2710      --             --"
             b"             \n")
PIPE_FIRST_PART = (MENU + CD_MENU + b"Artist: CD Title: Length (in seconds): "
                   b"Ok: CD added.\n" + CD_MENU + MENU)
CTRL_S = b"\x13"
CTRL_Q = b"\x11"

# The system-call ABI is the program's, not this system's: a 32-bit x86
# program on an x86_64 system makes the calls of i386. Each ABI is named by
# its ELF class (1 for 32 bits, 2 for 64) and machine.
I386 = (1, 3)
# The number of write() in /proc/PID/syscall, where this test knows it.
WRITE_CALLS = {(2, 62): 1, I386: 4, (2, 183): 64}
# The calls that the C library makes under another name than in the tables
# below.
CALL_NAMES = {I386: {"fcntl": "fcntl64"}}


def abi(program):
    """The ELF class and machine of PROGRAM, or None if it is no ELF file."""
    with open(program, "rb") as elf:
        header = elf.read(20)
    if len(header) < 20 or header[:4] != b"\x7fELF":
        return None
    order = "little" if header[5] == 1 else "big"
    return header[4], int.from_bytes(header[18:20], order)


def add_first_cd(t):
    """From the start: adds the CD that the session must keep; the CD
    submenu then waits."""
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", b"The Quartet")
    t.answer(b"CD Title: ", b"Night Lines")
    t.answer(b"Length (in seconds): ", b"2710")
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)


def list_and_leave(t, rows=(), times=None):
    """At the main menu: the listing must hold the first CD and each of rows
    (exactly times times, where given), then 0 must end the run with
    status 0."""
    t.answer(MENU, b"3")
    t.wait_for(b"\n" + MENU)
    shown = t.since_typed()
    check(FIRST_ROW in shown, f"the first CD is not listed: {shown[-400:]!r}")
    for row in rows:
        found = shown.count(row)
        check(found == times if times else found > 0,
              f"{row[:40]!r} listed {found} times: {shown[-400:]!r}")
    t.leave()


def state(pid):
    return pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]


def stop(process):
    """Sends SIGSTOP and waits until the program has stopped."""
    process.send_signal(signal.SIGSTOP)
    deadline = time.monotonic() + TIMEOUT
    while state(process.pid) != "T":
        check(time.monotonic() < deadline, "SIGSTOP never stopped the program")


def bytes_written(process):
    with open(f"/proc/{process.pid}/io") as io:
        return int(next(line for line in io if line.startswith("wchar:")).split()[1])


def sleeping_in(pid):
    """The call that the process sleeps in, its number and its six
    arguments, or None while it runs or is stopped."""
    call = pathlib.Path(f"/proc/{pid}/syscall").read_text().split()
    if state(pid) != "S" or not call[0].isdigit():
        return None
    return [int(call[0])] + [int(argument, 16) for argument in call[1:7]]


def settled(process):
    """Waits until the program sleeps and has written nothing for 0.1 s."""
    deadline = time.monotonic() + TIMEOUT
    written = -1
    while True:
        check(process.poll() is None, f"the run ended with status {process.returncode}")
        check(time.monotonic() < deadline, "the program never settled")
        now = bytes_written(process)
        if now == written and state(process.pid) == "S":
            return
        written = now
        time.sleep(0.1)


def drain(t):
    """Reads what the program has written so far."""
    while t._read(time.monotonic() + 0.1):
        pass
    t.mark = len(t.screen)


def make_non_blocking(descriptor):
    flags = fcntl.fcntl(descriptor, fcntl.F_GETFL)
    fcntl.fcntl(descriptor, fcntl.F_SETFL, flags | os.O_NONBLOCK)


def check_made_blocking(descriptor):
    check(fcntl.fcntl(descriptor, fcntl.F_GETFL) & os.O_NONBLOCK == 0,
          "the terminal's open file was left non-blocking")


def waits_without_spinning(process, seconds, others=()):
    pids = [process.pid, *others]
    before = cpu_seconds(pids)
    time.sleep(seconds)
    spent = cpu_seconds(pids) - before
    check(process.poll() is None, "the run ended while it had to wait")
    check(spent < 0.1, f"spins while it waits: {spent:.2f} s of CPU in {seconds} s")


# 1. Another holder of the terminal's open file makes it non-blocking.

def non_blocking_while_output_held(program):
    t = Terminal(program, keep_slave=True)
    add_first_cd(t)
    t.answer(CD_MENU, b"0")
    t.wait_for(MENU)
    make_non_blocking(t.slave)
    t.type(CTRL_S)
    time.sleep(0.1)
    t.type(b"3\n")
    waits_without_spinning(t.process, 0.5)
    t.type(CTRL_Q)
    t.wait_for(b"\n" + MENU)
    check(FIRST_ROW in t.since_typed(), f"listing: {t.since_typed()[-300:]!r}")
    check_made_blocking(t.slave)
    list_and_leave(t)


def non_blocking_and_read_slowly(program):
    """200 rows of 570 bytes, far more than the terminal holds, while the
    test stops reading the master for a while."""
    count = 200
    t = Terminal(program, keep_slave=True)
    add_first_cd(t)
    for n in range(count):
        t.type(b"1\nArtist %03d %s\nTitle\n60\n" % (n, b"x" * 500))
        t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    t.type(b"0\n")
    t.wait_for(MENU)
    make_non_blocking(t.slave)
    t.type(b"3\n")
    waits_without_spinning(t.process, 0.5)
    t.wait_for(b"\n" + MENU)
    rows = t.since_typed().count(b"x" * 500 + b"Title          60")
    check(rows == count, f"{rows} rows of {count} listed")
    check_made_blocking(t.slave)
    list_and_leave(t, [b"x" * 500 + b"Title          60"], count)


# 2. Standard input a pseudo-terminal's master.

def input_from_a_master(program):
    """The program's standard input is the master, its output a pipe; the
    answers are written into the slave, untranslated (no output
    processing), and the slave stays open until the run has ended."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[1] &= ~termios.OPOST
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    process = subprocess.Popen([program], stdin=master, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    os.close(master)
    try:
        os.write(slave, b"1\n1\nThe Quartet\nNight Lines\n2710\n0\n3\n0\n")
        out, errors = process.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        raise CheckFailed("the answers written to the master were never read")
    except OSError as error:  # EIO: the master is closed, the program gone
        process.kill()
        process.communicate()
        raise CheckFailed(f"the program closed the master unread: {error}")
    finally:
        os.close(slave)
    check(process.returncode == 0 and errors == b"",
          f"status {process.returncode}, standard error {errors!r}")
    check(out.startswith(PIPE_FIRST_PART) and FIRST_ROW in out
          and out.endswith(b"\n" + MENU), f"output {out[-300:]!r}")


def sigint_with_input_from_a_master(program):
    """Read as a pipe is, such a run is ended by SIGINT, as a pipe's is."""
    master, slave = pty.openpty()
    process = subprocess.Popen([program], stdin=master, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, start_new_session=True)
    os.close(master)
    try:
        shown = b""
        while not shown.endswith(MENU):
            chunk = os.read(process.stdout.fileno(), 4096)
            check(chunk, "the program ended before its menu")
            shown += chunk
        process.send_signal(signal.SIGINT)
        _, errors = process.communicate(timeout=TIMEOUT)
    finally:
        if process.poll() is None:
            process.kill()
            process.communicate()
        os.close(slave)
    check(process.returncode == -signal.SIGINT and errors == b"",
          f"status {process.returncode}, standard error {errors!r}")


# 3 to 5. Calls made to fail by strace, attached at a prompt.

PR_SET_PTRACER = 0x59616D61
PR_SET_PTRACER_ANY = 2**64 - 1


def traceable_terminal():
    """controlling_terminal, and the program open to a tracer that is not
    its ancestor, where Yama would allow none (a failure, where there is no
    Yama, changes nothing)."""
    controlling_terminal()
    prctl = ctypes.CDLL(None).prctl
    prctl(ctypes.c_int(PR_SET_PTRACER), ctypes.c_ulong(PR_SET_PTRACER_ANY),
          ctypes.c_ulong(0), ctypes.c_ulong(0), ctypes.c_ulong(0))


class Attached:
    """strace attached to the running program, making calls fail as each
    of injections says (strace's -e inject, each count starting at the
    attach); its log, with the calls named there and in traced traced,
    shows each failure that it made."""

    def __init__(self, strace, process, folder, injections, traced=()):
        names = CALL_NAMES.get(abi(f"/proc/{process.pid}/exe"), {})
        injections = [names.get(call, call) + ":" + rest for call, rest in
                      (injection.split(":", 1) for injection in injections)]
        calls = sorted({injection.split(":")[0] for injection in injections}
                       | {names.get(call, call) for call in traced})
        self.log = pathlib.Path(folder) / f"strace-{process.pid}.log"
        # -v: the structures that the calls pass in full (all of termios).
        command = [strace, "-v", "-o", str(self.log), "-e", "trace=" + ",".join(calls)]
        for injection in injections:
            command += ["-e", "inject=" + injection]
        self.strace = subprocess.Popen(command + ["-p", str(process.pid)],
                                       stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE)
        said = self.strace.stderr.readline()
        check(b"attached" in said, f"strace did not attach: {said!r}")

    def failed(self):
        return [line for line in self.log.read_text().splitlines()
                if line.endswith("(INJECTED)")]

    def wait_failed(self, count):
        deadline = time.monotonic() + TIMEOUT
        while len(self.failed()) < count:
            check(time.monotonic() < deadline,
                  f"{len(self.failed())} calls failed, not {count}: "
                  f"{self.log.read_text()[-600:]}")
            time.sleep(0.01)

    def detach(self):
        self.strace.send_signal(signal.SIGINT)
        self.strace.communicate(timeout=TIMEOUT)


def traced_terminal(program):
    # A sanitizer's leak check traces the program itself at its end, which
    # it cannot while strace does; these runs end with strace detached.
    return Terminal(program, preexec=traceable_terminal)


def sigcont(t):
    t.process.send_signal(signal.SIGCONT)


def stop_and_fg(t):
    """Ctrl-Z and fg, as signals: the prompt is drawn again."""
    stopped_and_continued(t.process)


def half_line(t):
    t.type(b"Half\x04")  # hands Half over without a line end


def typed_letter(t):
    t.type(b"x")  # drawn by the program's editor, echoed by the terminal


# One failure or two, counted from the attach at "Artist: ", what makes the
# program reach the calls, what each failed call's log line must say, and
# where: with the program's editor (TERM=xterm), in the terminal's canonical
# mode (TERM=dumb), or both. A bare SIGCONT draws nothing, so a stop and
# SIGCONT, or where the program edits a typed letter, makes its write.
# wait is the system call that the program waits in.
def failing_at_a_prompt_cases(wait):
    return [
        (["rt_sigprocmask:error=EINVAL:when=1"], sigcont, ["SIG_UNBLOCK"], "both"),
        (["rt_sigprocmask:error=EINVAL:when=1..2"], sigcont, ["SIG_UNBLOCK", "SIG_BLOCK"],
         "both"),
        ([f"{wait}:error=EINTR:when=1"], sigcont, [f"{wait}("], "both"),
        ([f"{wait}:error=ENOMEM:when=1"], sigcont, [f"{wait}("], "both"),
        (["read:error=EINTR:when=1"], half_line, ["read("], "both"),
        (["read:error=EAGAIN:when=1"], half_line, ["read("], "both"),
        ([f"{wait}:error=ENOMEM:when=1", "poll:error=EINVAL:when=1"], sigcont,
         [f"{wait}(", "poll("], "both"),
        (["write:error=EAGAIN:when=1"], stop_and_fg, ["write(1"],
         "canonical"),
        (["write:error=EAGAIN:when=1", "fcntl:error=EBADF:when=1"],
         stop_and_fg, ["write(1", "F_GETFL"], "canonical"),
        (["write:error=EAGAIN:when=1"], typed_letter, ["write(1"], "editing"),
        (["write:error=EAGAIN:when=1", "fcntl:error=EBADF:when=1"], typed_letter,
         ["write(1", "F_GETFL"], "editing"),
        # Whether the program holds the terminal, looked at after SIGCONT.
        (["ioctl:error=EIO:when=1"], sigcont, ["TIOCGPGRP"], "both"),
    ]


def failing_at_a_prompt(program, strace, folder, injections, cause, failures):
    t = traced_terminal(program)
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    attached = Attached(strace, t.process, folder, injections)
    cause(t)
    attached.wait_failed(len(failures))
    settled(t.process)
    drain(t)
    t.type(CTRL_C)
    t.wait_for(b"\n" + CD_MENU)
    check(t.since_typed().count(b"Option: ") == 1,
          f"after Ctrl-C: {t.since_typed()!r}")
    t.type(b"0\n")
    t.wait_for(MENU)
    check(t.since_typed() == b"0\n" + MENU, f"after 0: {t.since_typed()!r}")
    attached.detach()
    failed = attached.failed()
    check(len(failed) == len(failures) and
          all(wanted in line for wanted, line in zip(failures, failed)),
          f"failed calls {failed}, expected {failures}")
    list_and_leave(t)


OSC = b"\x1b]0;x\x07"


def output_check_failing_later(program, strace, folder):
    """Every ioctl fails from the main menu on, isatty's among them: the
    listing shows the controls of its texts all the same."""
    t = traced_terminal(program)
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", quoted(b"\x1b[2JWipe"))
    t.answer(b"CD Title: ", quoted(OSC + b"Title"))
    t.answer(b"Length (in seconds): ", b"60")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    t.wait_for(MENU)
    attached = Attached(strace, t.process, folder, ["ioctl:error=ENOTTY:when=1+"])
    t.type(b"3\n")
    t.wait_for(b"\n" + MENU)
    shown = t.since_typed()
    attached.detach()
    check(b"^[[2JWipe      ^[]0;x^GTitle  60        --" in shown and
          b"\x1b" not in shown and b"\x07" not in shown,
          f"listing {shown!r}")
    list_and_leave(t)


def readable_but_every_read_would_block(program, strace, folder):
    t = traced_terminal(program)
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    attached = Attached(strace, t.process, folder, ["read:error=EAGAIN:when=1+"])
    t.type(b"Kept\n")
    attached.wait_failed(2)
    waits_without_spinning(t.process, 1.0, [attached.strace.pid])
    attached.detach()
    t.answer(b"CD Title: ", b"T")
    t.answer(b"Length (in seconds): ", b"5")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    list_and_leave(t, [b"Kept           T              5   "])


def typed_gone(t):
    t.type(b"Gone\n")


# A call of the terminal path that fails outright at "Artist: ", what makes
# the program reach it, the line that must end the run, and where.
FAILING_OUTRIGHT = [
    ("read:error=EIO:when=1", typed_gone,
     b"media-collection: cannot read standard input: Input/output error\n", "both"),
    # The prompt written again after fg.
    ("write:error=EIO:when=1", stop_and_fg,
     b"media-collection: cannot write to standard output: Input/output error\n",
     "canonical"),
    # A letter drawn by the editor.
    ("write:error=EIO:when=1", typed_letter,
     b"media-collection: cannot write to standard output: Input/output error\n",
     "editing"),
]


def failing_outright(program, strace, folder, injection, cause, line):
    """A read or a write of the terminal that fails outright (EIO, as once
    the terminal is gone) ends the run with status 1 and its line, never
    taken for the end of input or tried for ever. The run ends while strace
    may still be attached, where a sanitizer's leak check cannot run."""
    t = Terminal(program, preexec=traceable_terminal, env=without_leak_check())
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    attached = Attached(strace, t.process, folder, [injection])
    cause(t)
    attached.wait_failed(1)
    attached.detach()
    ends_with(t, line)


def ends_with(t, line):
    """The run ends with status 1 and line alone on standard error."""
    deadline = time.monotonic() + TIMEOUT
    while t._read(deadline):
        pass
    status = t.process.wait(timeout=TIMEOUT)
    os.close(t.master)
    errors = t.process.stderr.read()
    check(status == 1 and errors == line,
          f"status {status}, standard error {errors!r}")


def every_fcntl_failing_while_output_held(program, strace, folder):
    """The terminal's open file left non-blocking, output held with Ctrl-S,
    and every fcntl failing, so that the program cannot make it blocking
    again: the write waits for the terminal to take more, without
    spinning, and goes on once output does."""
    t = Terminal(program, preexec=traceable_terminal, keep_slave=True)
    add_first_cd(t)
    t.answer(CD_MENU, b"0")
    t.wait_for(MENU)
    make_non_blocking(t.slave)
    attached = Attached(strace, t.process, folder, ["fcntl:error=EBADF:when=1+"])
    t.type(CTRL_S)
    time.sleep(0.1)
    t.type(b"3\n")
    attached.wait_failed(1)
    waits_without_spinning(t.process, 0.5, [attached.strace.pid])
    t.type(CTRL_Q)
    t.wait_for(b"\n" + MENU)
    attached.detach()
    check(FIRST_ROW in t.since_typed(), f"listing: {t.since_typed()[-300:]!r}")
    list_and_leave(t)


# Artists listed in a UTF-8 locale: A is a character there, FF none, so that
# showing it sets errno after the write before it has failed.
LISTED_ARTISTS = [b"A", b"\xff"]


def listing_failing_outright(program, strace, folder, artist):
    """The listing's first write fails outright (EIO): the line gives that
    write's reason, whatever the texts shown after it leave in errno."""
    env = dict(without_leak_check(), LC_ALL="C.UTF-8")
    t = Terminal(program, preexec=traceable_terminal, env=env)
    t.answer(MENU, b"1")
    t.answer(CD_MENU, b"1")
    t.answer(b"Artist: ", artist)
    t.answer(b"CD Title: ", b"Title")
    t.answer(b"Length (in seconds): ", b"60")
    t.answer(b"Ok: CD added.\n" + CD_MENU, b"0")
    # Listed once before: a sanitizer's runtime checks each polymorphic type
    # at its first use with a write() of its own, which must not take the
    # failure.
    t.answer(MENU, b"3")
    t.wait_for(b"\n" + MENU)
    attached = Attached(strace, t.process, folder, ["write:error=EIO:when=1"])
    t.type(b"3\n")
    attached.wait_failed(1)
    attached.detach()
    ends_with(t, b"media-collection: cannot write to standard output: "
                 b"Input/output error\n")


def every_wait_failing(program, strace, folder, wait):
    """The wait and the poll that stands in for it fail at every call: the
    program still waits between its looks, without spinning, and Ctrl-C
    still cancels."""
    t = traced_terminal(program)
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    attached = Attached(strace, t.process, folder,
                        [f"{wait}:error=ENOMEM:when=1+", "poll:error=EINVAL:when=1+"])
    sigcont(t)
    attached.wait_failed(4)
    waits_without_spinning(t.process, 1.0, [attached.strace.pid])
    t.type(CTRL_C)
    t.wait_for(b"\n" + CD_MENU)
    attached.detach()
    t.type(b"0\n")
    t.wait_for(MENU)
    list_and_leave(t)


# 6. SIGSTOP and SIGCONT while a half answer is typed.

def half_answer_across_stop(program, icanon):
    """GONE typed at "Artist: " without Enter, the program stopped, then
    Kept, the title and the length typed while it is stopped: once it goes
    on, nothing typed is lost, and GONEKept is the artist. Without icanon
    the terminal was put in non-canonical mode by "another program" (the
    editor's own modes are so already)."""
    t = Terminal(program, keep_slave=True)
    add_first_cd(t)
    t.answer(CD_MENU, b"1")
    t.wait_for(b"Artist: ")
    if not icanon:
        attributes = termios.tcgetattr(t.slave)
        attributes[3] &= ~termios.ICANON
        termios.tcsetattr(t.slave, termios.TCSANOW, attributes)
    t.type(b"GONE")
    t.wait_until_shown(b"GONE")
    stop(t.process)
    t.type(b"Kept\nT\n5\n")
    t.process.send_signal(signal.SIGCONT)
    t.wait_for(b"Ok: CD added.\n" + CD_MENU)
    t.answer(CD_MENU, b"0")
    list_and_leave(t, [b"\nGONEKept       T              5   "])


# 7. SIGINT sent while a line is half read.

def waiting_after_reading(process, count):
    """Waits until the process has read count bytes more than it had and
    sleeps, in the wait for more."""
    deadline = time.monotonic() + TIMEOUT
    while bytes_read(process) < count or state(process.pid) != "S":
        check(process.poll() is None, f"the run ended with status {process.returncode}")
        check(time.monotonic() < deadline, "the half line was never read")
        time.sleep(0.005)


def sigint_while_a_line_is_read(program, rounds=3):
    """At "Artist: ", 2,000 bytes without a line end, read by the program
    (handed over by Ctrl-D where the terminal holds a line until its end);
    then, with the program stopped in its wait, the rest of the line, and
    SIGINT (sent, so that the terminal keeps the rest) and SIGCONT: the rest
    is no answer either, and the 0 typed next reaches the submenu. Each step
    waits for the state that the next needs, never for a time, so that a
    busy machine makes it slower, not wrong."""
    canonical = os.environ["TERM"] == "dumb"
    t = Terminal(program)
    add_first_cd(t)
    start = len(t.screen)
    for _ in range(rounds):
        t.answer(CD_MENU, b"1")
        t.wait_for(b"Artist: ")
        before = bytes_read(t.process)
        t.type(b"A" * 2000 + (b"\x04" if canonical else b""))
        waiting_after_reading(t.process, before + 2000)
        stop(t.process)
        t.type(b"B" * 2000 + b"\n")
        t.process.send_signal(signal.SIGINT)
        t.process.send_signal(signal.SIGCONT)
        t.wait_for(b"\n" + CD_MENU)
    t.type(b"0\n")
    t.wait_for(MENU)
    after = t.screen[start:]
    check(b"Error:" not in after and after.count(b"Artist: ") == rounds,
          f"the rest of the line was an answer: {after[-300:]!r}")
    list_and_leave(t)


# 8. SIGINT blocked at start.

class TypedAhead(Terminal):
    """A Terminal whose keys were all typed before the program started, so
    that it never waits for one, with echo off and without the flush at
    Ctrl-C (stty -echo noflsh), so that the screen gets every byte that the
    program writes and the keys typed ahead stay."""

    def __init__(self, program, keys, preexec):
        self.master, slave = pty.openpty()
        attributes = termios.tcgetattr(slave)
        attributes[3] = attributes[3] & ~termios.ECHO | termios.NOFLSH
        termios.tcsetattr(slave, termios.TCSANOW, attributes)
        os.write(self.master, keys)
        self.process = subprocess.Popen([program], stdin=slave, stdout=slave,
                                        stderr=subprocess.PIPE, close_fds=True,
                                        start_new_session=True, preexec_fn=preexec)
        os.close(slave)
        self.slave = None
        self.screen = b""
        self.held = b""
        self.paste_modes = []
        self.mark = 0


def interrupts_blocked():
    controlling_terminal()
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGINT})


ROW = 71  # a row of the CD table with short values, its line end included


def ctrl_c_in_a_listing_with_sigint_blocked(program):
    """40 CDs, then 60 listings, all typed ahead. The test reads nothing
    until the terminal is full and the program waits in the write of a row,
    then types Ctrl-C: of the 60 listings, that one alone must stop, right
    after the row, with the menu."""
    write = WRITE_CALLS.get(abi(program))
    if write is None:
        raise Skipped(f"the write call's number is unknown for {program}")
    count, listings = 40, 60
    keys = (b"1\n1\nThe Quartet\nNight Lines\n2710\n" +
            b"".join(b"1\nArtist %02d\nTitle\n60\n" % n for n in range(count)) +
            b"0\n" + b"3\n" * listings)
    t = TypedAhead(program, keys, interrupts_blocked)
    deadline = time.monotonic() + TIMEOUT
    while True:  # until it waits in the write of a row of the CD table
        check(time.monotonic() < deadline, "never waits in a row's write")
        check(t.process.poll() is None, "ended before it waited in a row's write")
        call = sleeping_in(t.process.pid)
        if call is not None and call[0] == write:
            if call[1] == 1 and call[3] == ROW:
                break
            t._read(time.monotonic() + 0.1)  # lets it write on
        time.sleep(0.005)
    t.type(CTRL_C)
    while t._read(time.monotonic() + 0.3):
        pass
    shown = t.screen.split(b"CDs\nArtist  ")[1:]
    cut = [listing for listing in shown if b"\nDVDs\n" not in listing]
    # Echo is off: neither the terminal nor the program's editor draws the
    # answer that is read next.
    check(len(shown) == listings and len(cut) == 1 and
          cut[0].endswith(b" \n\n" + MENU),
          f"{len(shown)} listings, {len(cut)} cut: "
          f"{[listing[-200:] for listing in cut]!r}")
    check(t.screen.endswith(b"\n" + MENU) and shown[-1].count(b"Option: ") == 1,
          f"the end: {t.screen[-300:]!r}")
    t.mark = len(t.screen) - len(MENU)
    list_and_leave(t, [b"Title          60        --"], count)


# Through a pipe.

PIPE_BLOCK = b"1\n1\nA\nT\n5\n2\nA\nT\n0\n3\n"  # ten prompts: add, delete, list


def calls_through_a_pipe(program, strace, folder, blocks):
    summary = pathlib.Path(folder) / f"calls-{blocks}.txt"
    run = subprocess.run([strace, "-f", "-c", "-o", str(summary), program],
                         input=PIPE_BLOCK * blocks + b"0\n", capture_output=True,
                         timeout=60, env=without_leak_check())
    check(run.returncode == 0 and run.stderr == b"",
          f"status {run.returncode}, standard error {run.stderr!r}")
    calls = {}
    for line in summary.read_text().splitlines():
        fields = line.split()
        if len(fields) >= 5 and fields[3].isdigit() and fields[-1] != "total":
            calls[fields[-1]] = int(fields[3])
    return calls


def only_reads_and_writes_per_prompt(program, strace, folder):
    """1,000 prompts, then 6,000: a call that is made per prompt, or even per
    fifty, grows by at least a hundred."""
    fewer = calls_through_a_pipe(program, strace, folder, 100)
    more = calls_through_a_pipe(program, strace, folder, 600)
    check(more.get("write", 0) >= fewer.get("write", 0) + 5000,
          f"writes {fewer.get('write')} and {more.get('write')}")
    grown = {call: more[call] - fewer.get(call, 0) for call in more
             if call not in ("read", "write") and more[call] - fewer.get(call, 0) >= 100}
    check(not grown, f"calls that grow with the prompts: {grown}")


def without_leak_check():
    # A sanitizer's leak check traces the program itself, which it cannot
    # under strace.
    asan = os.environ.get("ASAN_OPTIONS")
    return dict(os.environ, ASAN_OPTIONS=f"{asan}:detect_leaks=0" if asan
                else "detect_leaks=0")


def outcome(run, arguments):
    """Runs one case in a worker: None, what failed, or the Skipped raised."""
    try:
        run(*arguments)
    except Skipped as reason:
        return reason
    except CHECK_FAILURES as error:
        return str(error) or repr(error)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--strace", help="for the calls made to fail and counted")
    parser.add_argument("--term", default="xterm",
                        help="TERM: xterm (the program edits the answers) or "
                        "dumb (the terminal's canonical mode)")
    parser.add_argument("--wait", default="ppoll",
                        help="the system call of the terminal's wait: ppoll, or "
                        "pselect6 where the build waits without it")
    args = parser.parse_args()
    program = args.program
    os.environ["LC_ALL"] = "C"
    os.environ["TERM"] = args.term
    mode = "canonical" if args.term == "dumb" else "editing"
    folder = tempfile.TemporaryDirectory(dir=os.getcwd(), prefix="reliability-")
    cases = [
        ("non-blocking terminal, output held", non_blocking_while_output_held, (program,)),
        ("non-blocking terminal, 200 rows read slowly", non_blocking_and_read_slowly, (program,)),
        ("standard input a pseudo-terminal's master", input_from_a_master, (program,)),
        ("standard input a pseudo-terminal's master: SIGINT ends it",
         sigint_with_input_from_a_master, (program,)),
        ("SIGSTOP, SIGCONT with a half answer", half_answer_across_stop, (program, True)),
        ("SIGSTOP, SIGCONT with a half answer, -icanon", half_answer_across_stop,
         (program, False)),
        ("SIGINT while a line is half read", sigint_while_a_line_is_read, (program,)),
        ("SIGINT blocked at start: Ctrl-C stops the listing",
         ctrl_c_in_a_listing_with_sigint_blocked, (program,)),
    ]
    traced = [(f"{' and '.join(injections)} at a prompt ({cause.__name__}), then Ctrl-C",
               failing_at_a_prompt, (program, args.strace, folder.name, injections,
                                     cause, failures))
              for injections, cause, failures, where in failing_at_a_prompt_cases(args.wait)
              if where in ("both", mode)]
    traced += [(f"{injection} at a prompt ({cause.__name__}): status 1 and its line",
                failing_outright,
                (program, args.strace, folder.name, injection, cause, line))
               for injection, cause, line, where in FAILING_OUTRIGHT
               if where in ("both", mode)]
    traced += [(f"the listing's first write failing, artist {artist!r} in C.UTF-8: "
                "its own reason", listing_failing_outright,
                (program, args.strace, folder.name, artist))
               for artist in LISTED_ARTISTS]
    traced += [
        ("isatty(1) failing later: the listing still shows controls",
         output_check_failing_later, (program, args.strace, folder.name)),
        ("every wait failing: no spinning, Ctrl-C still cancels",
         every_wait_failing, (program, args.strace, folder.name, args.wait)),
        ("readable, every read would block: no spinning",
         readable_but_every_read_would_block, (program, args.strace, folder.name)),
        ("non-blocking, output held, every fcntl failing: no spinning",
         every_fcntl_failing_while_output_held, (program, args.strace, folder.name)),
        ("a pipe: no calls per prompt but reads and writes",
         only_reads_and_writes_per_prompt, (program, args.strace, folder.name)),
    ]
    if args.strace:
        cases += traced
    else:
        cases += [(name, skip("no strace"), ()) for name, _, _ in traced]
    # Forked, so that each worker runs its terminals alone, single-threaded.
    with folder, concurrent.futures.ProcessPoolExecutor(
            max_workers=6, mp_context=multiprocessing.get_context("fork")) as pool:
        futures = [pool.submit(outcome, run, arguments) for _, run, arguments in cases]
        failed = skipped = 0
        for (name, _, _), future in zip(cases, futures):
            error = future.result()
            if error is None:
                print(f"ok: {name}")
            elif isinstance(error, Skipped):
                skipped += 1
                print(f"skipped: {name}: {error}")
            else:
                failed += 1
                print(f"FAIL: {name}: {error}")
    return exit_status(failed, skipped)


if __name__ == "__main__":
    sys.exit(main())
