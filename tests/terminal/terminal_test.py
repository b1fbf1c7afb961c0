#!/usr/bin/env python3
"""Drives the program through a pseudo-terminal, as a person at a keyboard.

Each answer is typed only once its prompt is visible on the terminal, and
Ctrl-D (the end of input at a terminal) is tried at a menu and inside an
operation. A missing or misplaced prompt, or a program that stops answering,
makes a check time out. (This cannot show that a prompt is flushed before the
read: standard input is tied to standard output, so every read flushes it.)
"""

import argparse
import os
import pathlib
import pty
import select
import subprocess
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import CD_MENU  # noqa: E402

TIMEOUT = 10.0


class CheckFailed(Exception):
    """A check of this test failed; raised explicitly, never by assert."""


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


class Terminal:
    def __init__(self, program):
        self.master, slave = pty.openpty()
        self.process = subprocess.Popen([program], stdin=slave, stdout=slave,
                                        stderr=slave, close_fds=True)
        os.close(slave)
        self.screen = b""
        self.mark = 0  # where the screen stood when keys were last typed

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
        self.screen += chunk.replace(b"\r\n", b"\n")
        return True

    def wait_for(self, text):
        """Waits until what the program wrote since the last keys were typed
        ends with text, as a prompt that waits for an answer does."""
        deadline = time.monotonic() + TIMEOUT
        while not self.screen[self.mark:].endswith(text):
            if not self._read(deadline):
                raise CheckFailed(
                    f"never showed {text!r}; screen ends with {self.screen[-200:]!r}")

    def type(self, keys):
        self.mark = len(self.screen)
        os.write(self.master, keys)

    def answer(self, prompt, text):
        self.wait_for(prompt)
        self.type(text + b"\n")

    def finish(self):
        deadline = time.monotonic() + TIMEOUT
        while self._read(deadline):
            pass
        status = self.process.wait(timeout=TIMEOUT)
        os.close(self.master)
        return status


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    program = parser.parse_args().program
    checks = [
        ("a session: add a CD with a song, list, leave with 0",
         lambda: session(program)),
        ("Ctrl-D at the main menu",
         lambda: ctrl_d(program, [], b"0 - Exit\nOption: ")),
        ("Ctrl-D inside an operation",
         lambda: ctrl_d(program, [(b"Option: ", b"2"), (b"Option: ", b"1"),
                                  (b"DVD Title: ", b"Harbour")], b"Year: ")),
    ]
    failed = 0
    for name, run in checks:
        try:
            run()
            print(f"ok: {name}")
        except (CheckFailed, subprocess.TimeoutExpired) as error:
            failed += 1
            print(f"FAIL: {name}: {error}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
