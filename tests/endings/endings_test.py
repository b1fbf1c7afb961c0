#!/usr/bin/env python3
"""Runs that fail must say so: each case below ends with status 1 and one line
on standard error, within a time bound.

- standard output is /dev/full (every write fails with ENOSPC);
- an endless stream of answers comes in while standard output is /dev/full:
  the program must stop at the next prompt rather than read on blind;
- the very last write fails: standard output is a file that may not grow past
  the menu and its prompt, and input ends there, so only the line end written
  at the end of input fails (EFBIG);
- standard input is a directory (the read fails with EISDIR);
- standard input is closed (EBADF);
- standard output is a pipe whose reader has gone, SIGPIPE ignored as a
  Windows program has none (EPIPE);
- standard input is an empty pipe left non-blocking, whose writer stays: the
  read fails with EAGAIN, since only a terminal is made blocking again (a
  program that made the pipe blocking would wait for ever);
- standard output is a pipe left non-blocking, whose reader stays and reads
  nothing, while endless answers come in: once the pipe is full the write
  fails with EAGAIN, for the same reason;
- one line too long for the memory that the process may have.

Each line is matched whole: its reason must be the system's text for the
error that the case causes. The memory case is skipped where the limit cannot
be set (the run then exits with SKIPPED, from program_text, unless a case
failed), and left out of sanitizer builds (--no-memory-limit),
whose runtime needs far more address space than any useful limit. The last
write's case is left out of coverage builds (--no-file-size-limit): their
runtime writes its counter files at exit under the same file-size limit, and
says on standard error that it could not.

With --emulator (repeated for each word of its command) wine runs a Windows
build, and --reasons names a program built with the same toolchain that
prints its C library's text for each error named (ENOSPC ...): the reasons
are that library's, not this system's. Only the /dev/full, the closed
input and the closed pipe cases run then: wine itself dies at a file-size
limit or in a small address space, and a directory as standard input,
which Windows never gives a program, fails under wine with an error of
wine's own; and a Windows program neither sees nor clears the POSIX flag
O_NONBLOCK.
"""

import argparse
import errno
import os
import resource
import pathlib
import signal
import subprocess
import sys
import tempfile
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import (MENU, OUT_OF_MEMORY, SKIPPED,  # noqa: E402
                          failure_line, program_command)

MEMORY_LIMIT = 150 * 1024 * 1024  # bytes of address space
GIANT_LINE = 400 * 1024 * 1024


def endless(chunk, total=None):
    """Returns a writer that sends chunk over and over (total bytes at most)
    until the reader goes away."""
    def write(pipe):
        sent = 0
        try:
            while total is None or sent < total:
                pipe.write(chunk)
                sent += len(chunk)
            pipe.write(b"\n")
        except (BrokenPipeError, ValueError):
            pass
        finally:
            try:
                pipe.close()
            except BrokenPipeError:
                pass
    return write


def limit_file_to_menu():
    # The file-size signal stays at its default, as the program inherits it
    # from a shell: the program itself must keep it from ending the run.
    resource.setrlimit(resource.RLIMIT_FSIZE, (len(MENU), len(MENU)))


def close_standard_input():
    os.close(0)


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))


def reasons_of(command, codes):
    """Returns a strerror for the errno codes given, which asks command (a
    program that prints the text of each error named) for the texts."""
    names = [errno.errorcode[code] for code in codes]
    texts = subprocess.run(command + names, check=True, capture_output=True,
                           timeout=60).stdout.decode().splitlines()
    if len(texts) != len(names):
        raise RuntimeError(f"{command} gave {texts!r} for {names}")
    return dict(zip(codes, texts)).__getitem__


def run(command, stdin, stdout, bound, preexec):
    """Runs the program; stdin is a file descriptor, a writer function or
    None (this process's own). Returns (status, standard output or None, standard error), or raises
    subprocess.TimeoutExpired once bound seconds have passed."""
    process = subprocess.Popen(
        command, stdin=subprocess.PIPE if callable(stdin) else stdin,
        stdout=stdout, stderr=subprocess.PIPE, preexec_fn=preexec)
    captured = {}

    def drain(name, pipe):
        captured[name] = pipe.read()
    threads = [threading.Thread(target=drain, args=("err", process.stderr))]
    if stdout == subprocess.PIPE:
        threads.append(threading.Thread(target=drain,
                                        args=("out", process.stdout)))
    if callable(stdin):
        threads.append(threading.Thread(target=stdin, args=(process.stdin,)))
    for thread in threads:
        thread.start()
    try:
        process.wait(timeout=bound)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        for thread in threads:
            thread.join()
    return process.returncode, captured.get("out"), captured["err"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--no-memory-limit", action="store_true",
                        help="skip the memory case (sanitizer builds)")
    parser.add_argument("--no-file-size-limit", action="store_true",
                        help="skip the last write's case (coverage builds)")
    parser.add_argument("--emulator", action="append",
                        help="a word of the command that runs the program")
    parser.add_argument("--reasons",
                        help="a program that prints the text of each error "
                             "named, built with the program's toolchain")
    args = parser.parse_args()
    if args.emulator and not args.reasons:
        parser.error("--emulator needs --reasons")
    command = program_command(args.program, args.emulator)
    strerror = os.strerror
    if args.reasons:
        strerror = reasons_of(
            program_command(args.reasons, args.emulator),
            [errno.ENOSPC, errno.EFBIG, errno.EISDIR, errno.EBADF, errno.EPIPE])
    no_space = failure_line(b"cannot write to standard output", errno.ENOSPC,
                            strerror)
    too_large = failure_line(b"cannot write to standard output", errno.EFBIG,
                             strerror)
    is_a_directory = failure_line(b"cannot read standard input", errno.EISDIR,
                                  strerror)
    closed_input = failure_line(b"cannot read standard input", errno.EBADF,
                                strerror)
    broken_pipe = failure_line(b"cannot write to standard output", errno.EPIPE,
                               strerror)

    full = os.open("/dev/full", os.O_WRONLY)
    directory = os.open("/", os.O_RDONLY)
    nothing = os.open(os.devnull, os.O_RDONLY)
    small_file = tempfile.TemporaryFile()
    script, write_end = os.pipe()  # a short script: list, then leave
    os.write(write_end, b"3\n0\n")
    os.close(write_end)
    read_end, gone_reader = os.pipe()
    os.close(read_end)
    # Nothing is ever written, and the writer stays until every case has run.
    empty, silent_writer = os.pipe()
    os.set_blocking(empty, False)
    # Nothing is ever read, and the reader stays until every case has run.
    idle_reader, unread = os.pipe()
    os.set_blocking(unread, False)

    # name, stdin, stdout, expected stderr line, time bound in s, expected
    # stdout (None: not captured), preexec
    cases = [
        ("standard output is /dev/full", script, full,
         no_space, 10, None, None),
        ("endless answers, standard output is /dev/full",
         endless(b"1\n" * 4096), full, no_space, 5, None, None),
        ("standard input is closed", None, subprocess.PIPE, closed_input, 10,
         MENU, close_standard_input),
        ("standard output is a pipe without a reader", nothing, gone_reader,
         broken_pipe, 10, None, ignore_sigpipe),
    ]
    skipped = []  # what this machine cannot check
    if args.emulator:
        print("not run under wine: the last write fails (wine itself ends "
              "at the file-size limit)")
        print("not run under wine: standard input is a directory (Windows "
              "gives no directory as standard input)")
        print("not run under wine: a line too long for memory (wine itself "
              "needs more address space than the limit)")
        print("not run under wine: standard input is a non-blocking empty "
              "pipe, standard output a non-blocking full one (O_NONBLOCK is "
              "a POSIX flag, which a Windows program neither sees nor clears)")
    else:
        cases.append(("standard input is a directory", directory,
                      subprocess.PIPE, is_a_directory, 10, MENU, None))
        would_block = failure_line(b"cannot read standard input",
                                   errno.EAGAIN)
        cases.append(("standard input is a non-blocking empty pipe", empty,
                      subprocess.PIPE, would_block, 10, MENU, None))
        cases.append(("standard output is a non-blocking pipe that fills",
                      endless(b"1\n0\n" * 4096), unread,
                      failure_line(b"cannot write to standard output",
                                   errno.EAGAIN), 10, None, None))
        if args.no_file_size_limit:
            print("not run in a coverage build: the last write fails (the "
                  "file-size limit would stop its counter files too)")
        else:
            cases.append(("the last write fails", nothing, small_file.fileno(),
                          too_large, 10, None, limit_file_to_menu))
        if args.no_memory_limit:
            print("not run in a sanitizer build: a line too long for memory")
        else:
            try:
                subprocess.run(["true"], preexec_fn=limit_memory, check=True)
                cases.append(("a line too long for memory",
                              endless(b"x" * (1 << 20), GIANT_LINE),
                              subprocess.DEVNULL, OUT_OF_MEMORY, 60, None,
                              limit_memory))
            except (OSError, ValueError, subprocess.SubprocessError) as error:
                skipped.append(f"a line too long for memory (cannot limit "
                               f"memory here: {error})")

    failures = 0
    for name, stdin, stdout, message, bound, expected_out, preexec in cases:
        try:
            status, out, err = run(command, stdin, stdout, bound, preexec)
        except subprocess.TimeoutExpired:
            failures += 1
            print(f"FAIL: {name}: still running after {bound} s")
            continue
        problems = []
        if status != 1:
            problems.append(f"exit status {status}, expected 1")
        if err != message:
            problems.append(f"standard error {err!r}, expected {message!r}")
        if expected_out is not None and out != expected_out:
            problems.append(f"standard output {out!r}, expected "
                            f"{expected_out!r}")
        if problems:
            failures += 1
            print(f"FAIL: {name}: " + "; ".join(problems))
        else:
            print(f"ok: {name}: {err.decode('utf-8', 'replace').strip()}")
    for what in skipped:
        print(f"skipped: {what}")
    if failures:
        return 1
    return SKIPPED if skipped else 0


if __name__ == "__main__":
    sys.exit(main())
