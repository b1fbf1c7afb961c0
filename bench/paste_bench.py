#!/usr/bin/env python3
"""Times answers pasted at once at a pseudo-terminal, with the program's own
line editor (TERM=xterm) and in the terminal's canonical mode (TERM=dumb).

Each run starts the program at its controlling terminal, 80 columns wide,
waits for the main menu and then pastes, in one write, the answers of
--adds adds of a CD and of the way out: 1 (Manage CDs), then for each CD 1,
its artist, its title and its length, then 0 and 0. The time of a run is
from the paste to the program's end, its output read all the while. A run
counts only if the program took every answer: as many "Ok: CD added." as
adds, its output ending at the main menu, standard error empty, status 0.

The runs alternate between the two, --runs of each, and the verdict is the
ratio of their medians: over --max-ratio, the exit status is 1. A run that
did not take every answer makes it 2. --no-verdict prints the ratio and
judges nothing, for a run too short to time.

Usage: bench/paste_bench.py --program BUILD_DIR/media-collection
           [--adds 500] [--runs 5] [--max-ratio 2.5] [--no-verdict]
"""

import argparse
import os
import pathlib
import statistics
import sys
import threading
import time

# Run by hand as well as by CTest: no bytecode beside the test modules.
sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests" / "terminal"))
from terminal_test import (CHECK_FAILURES, PASTE_MODE, TIMEOUT, CheckFailed, Terminal,  # noqa: E402
                           check, read_chunk)
from editor_test import sized, with_term  # noqa: E402
from program_text import MENU  # put on the path by terminal_test  # noqa: E402

# Answers each add takes at the CD submenu, and the answers around them.
ANSWERS_AN_ADD = 4
ANSWERS_AROUND = 3
# The longest a run may take before it counts as hung: the tests' wait, and
# as long again for every hundred adds.
SECONDS_AN_ADD = TIMEOUT / 100


def paste(adds):
    return (b"1\n"
            + b"".join(b"1\nArtist %04d\nTitle %04d\n%d\n" % (n, n, 60 + n % 900)
                       for n in range(adds))
            + b"0\n0\n")


def write_all(master, keys):
    """Writes keys to the master until all are written or the program has
    closed the terminal, which leaves the rest to the count of adds."""
    try:
        while keys:
            keys = keys[os.write(master, keys):]
    except OSError:
        pass


def read_to_the_end(master, timeout):
    """All that the terminal's master gives until the program has closed it,
    its CR LF line ends as LF, without the paste mode's sequences."""
    output = bytearray()
    deadline = time.monotonic() + timeout
    while True:
        chunk = read_chunk(master, deadline)
        if chunk is None:
            raise CheckFailed(f"still running after {timeout:.0f} s; "
                              f"output ends with {bytes(output[-200:])!r}")
        if not chunk:
            return PASTE_MODE.sub(b"", bytes(output)).replace(b"\r\n", b"\n")
        output += chunk


def timed_run(program, term, adds):
    """One run's wall time in seconds, from the paste to the program's end,
    once its output shows that it took every answer."""
    keys = paste(adds)
    timeout = TIMEOUT + adds * SECONDS_AN_ADD
    t = Terminal(None, preexec=sized, command=[program], env=with_term(term))
    try:
        t.wait_for(MENU)
        started = time.monotonic()
        writer = threading.Thread(target=write_all, args=(t.master, keys))
        writer.start()
        output = read_to_the_end(t.master, timeout)
        status = t.process.wait(timeout=timeout)
        elapsed = time.monotonic() - started
        writer.join()
    finally:
        if t.process.poll() is None:  # a check gave up on it
            t.process.kill()
            t.process.wait()
        os.close(t.master)
    errors = t.process.stderr.read()
    check(errors == b"", f"TERM={term}: standard error {errors[:200]!r}")
    check(status == 0, f"TERM={term}: exit status {status}")
    # The terminal's echo of the answers still to come may fall inside the
    # program's lines, but not inside one write of the program's.
    added = output.count(b"Ok: CD added.")
    check(added == adds, f"TERM={term}: {added} of {adds} CDs added")
    # The terminal echoes the last 0 when it comes, the editor after the menu.
    check(output.endswith(MENU) or output.endswith(MENU + b"0\n"),
          f"TERM={term}: output ends with {output[-200:]!r}")
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--adds", type=int, default=500)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--max-ratio", type=float, default=2.5)
    parser.add_argument("--no-verdict", action="store_true")
    args = parser.parse_args()
    if args.adds < 1 or args.runs < 1:
        parser.error("--adds and --runs must be at least 1")
    os.environ["LC_ALL"] = "C"
    answers = args.adds * ANSWERS_AN_ADD + ANSWERS_AROUND
    print(f"{answers} answers ({args.adds} adds of a CD) pasted at once, "
          f"{args.runs} runs of each")
    times = {"xterm": [], "dumb": []}
    try:
        for run in range(args.runs):
            for term, runs in times.items():
                runs.append(timed_run(args.program, term, args.adds))
                print(f"run {run + 1}, TERM={term}: {runs[-1] * 1000:.1f} ms")
    except CHECK_FAILURES as error:
        print(f"FAIL: {error}")
        return 2
    edited, canonical = (statistics.median(times[term]) for term in ("xterm", "dumb"))
    ratio = edited / canonical
    print(f"medians: TERM=xterm {edited * 1000:.1f} ms, TERM=dumb {canonical * 1000:.1f} ms, "
          f"ratio {ratio:.2f}")
    if args.no_verdict:
        return 0
    if ratio > args.max_ratio:
        print(f"over: the ratio {ratio:.2f} exceeds {args.max_ratio}")
        return 1
    print(f"within: the ratio {ratio:.2f} is at most {args.max_ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
