#!/usr/bin/env python3
"""Anomaly test: faults injected where nobody chose them, one at a time, into
a run of a script that uses every operation. Every run must still end
honestly.

Kinds of fault, each swept over every position n that the clean run reaches:
- alloc-at:     the n-th allocation fails (the preloaded allocator counts
                from the very first, the runtime's own before main included);
- alloc-onward: the n-th and every later allocation fails;
- read:         the n-th read of standard input fails with EIO (strace's
                fault injection; standard input unbuffered by the preloaded
                unbuffered_stdin, so that each read is one byte and every
                byte position is reached);
- write:        the n-th write fails with ENOSPC.
- file-size:    standard output is a file that may not grow past n blocks,
                with the file-size signal at its default.
Then the start-up: address-space limits from below the smallest at which the
program starts to well above it.

A run passes when it ends with
- status 0, exactly the clean run's output and an empty standard error (the
  fault was absorbed), or
- status 1, one documented line on standard error whose reason is the
  system's text for the injected error, written in one write, and a standard
  output that is a prefix of the clean run's; after a failed read, exactly
  the clean output up to the prompt whose answer was being read.
Never a signal; never more heap blocks left at exit than the clean run
leaves.

The script ends with the end of input, not with choice 0, so that the clean
run throws once (EndOfInput) as every run that fails throws once (what ends
it); the heap blocks left at exit are then the same on both C++ runtimes.
libc++abi allocates a block for each thread's exception state at its first
throw and frees it only when the thread ends, after the count; libstdc++
keeps that state in thread-local storage and allocates nothing at a throw. A
clean run that never threw would leave one block fewer under libc++, and
allowing every run one more would hide a leak of one block under
libstdc++. Below the smallest limit at which it starts, the loader gives up
before the program runs (status 127, its own message), or at a few limits
dies itself (glibc's debugging output then shows that it never handed
control to the program), which is outside the program.
"""

import argparse
import concurrent.futures
import errno
import os
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import FAILURE_PREFIX, OUT_OF_MEMORY, failure_line  # noqa: E402

LONG = "of the Long Forgotten Summer"  # texts past the short-string buffer
ARTIST = f"Quartet {LONG}"
TITLE = f"Night Lines {LONG}"
DVD = f"Harbour {LONG}"
ANSWERS = [
    "1",                                           # CD submenu
    "1", ARTIST, TITLE, "2710",                    # add
    "1", ARTIST, TITLE, "60",                      # the same key: refused
    "4", ARTIST, TITLE, f"Opening {LONG}", "305",  # two songs
    "4", ARTIST, TITLE, f"Blue Hour {LONG}", "412",
    "5", ARTIST, TITLE, f"Opening {LONG}",         # remove one
    "3", ARTIST, TITLE, f"New {ARTIST}", "", TITLE, "not a number", "2800",
    "1", f"Second {ARTIST}", TITLE, "1800",        # add, then delete
    "2", f"Second {ARTIST}", TITLE,
    "0",
    "2",                                           # DVD submenu
    "1", DVD, "1998", "6300",
    "4", DVD, "1998", f"First Actor {LONG}", f"Captain {LONG}",
    "4", DVD, "1998", f"Second Actor {LONG}", f"Pilot {LONG}",
    "5", DVD, "1998", f"First Actor {LONG}",
    "3", DVD, "1998", f"New {DVD}", "1999", "6400",
    "1", DVD, "2001", "100",
    "2", DVD, "2001",
    "0",
    "3",                                           # the listing
]                                                  # then the end of input
SCRIPT = "".join(answer + "\n" for answer in ANSWERS).encode()
USES = [b"Ok: CD added.", b"Error: Duplicate entry", b"Ok: Song added.",
        b"Ok: Song removed.", b"Error: Please enter a value.",
        b"Error: Please enter an numeric value.", b"Ok: CD updated.",
        b"Ok: CD removed.", b"Ok: DVD added.", b"Ok: Actor added.",
        b"Ok: Actor removed.", b"Ok: DVD updated.", b"Ok: DVD removed.",
        b"CDs\n"]

READ_FAILED = failure_line(b"cannot read standard input", errno.EIO)
WRITE_FAILED = failure_line(b"cannot write to standard output", errno.ENOSPC)
SYSCALL = re.compile(r"^(read|write)\((\d+),.*\)\s+=\s+(-?\d+)")


class Sweep:
    def __init__(self, args, folder):
        self.args = args
        self.folder = pathlib.Path(folder)
        self.script = self.folder / "script"
        self.script.write_bytes(SCRIPT)
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("LD_PRELOAD", "LC_ALL", "LANGUAGE")}
        self.env["LANG"] = "C"
        self.failures = []

    def run(self, command, env=None):
        with open(self.script, "rb") as stdin:
            return subprocess.run(command, stdin=stdin, capture_output=True,
                                  env=env or self.env, timeout=120)

    def fail(self, kind, n, text):
        self.failures.append(f"{kind} {n}: {text}")

    # The preloaded allocator.

    def allocating(self, name, at=0, onward=False):
        """Runs the script with the allocator; returns the run and its
        report (allocations, live blocks), or None without one."""
        report = self.folder / f"report-{name}"
        env = dict(self.env, LD_PRELOAD=self.args.failing_alloc,
                   FAILING_ALLOC_AT=str(at),
                   FAILING_ALLOC_ONWARD="1" if onward else "0",
                   FAILING_ALLOC_REPORT=str(report))
        run = self.run([self.args.program], env)
        counts = None
        if report.exists():
            fields = report.read_text().split()
            counts = (int(fields[1]), int(fields[3]))
            report.unlink()
        return run, counts

    # strace.

    def traced(self, name, trace, inject=None):
        """Runs the script under strace with standard input unbuffered;
        returns the run and strace's log of the traced calls."""
        log = self.folder / f"trace-{name}"
        # -E preloads into the program alone: strace itself may be of
        # another word size.
        command = [self.args.strace, "-o", str(log), "-e", f"trace={trace}",
                   "-E", f"LD_PRELOAD={self.args.unbuffered_stdin}"]
        if inject:
            command += ["-e", f"inject={inject}"]
        run = self.run(command + [self.args.program])
        calls = []
        for line in log.read_text().splitlines():
            match = SYSCALL.match(line)
            if match:
                calls.append((match[1], int(match[2]), int(match[3])))
        log.unlink()
        return run, calls

    def judge(self, kind, n, run, clean, failed_line, expected_out=None):
        """Checks one run against the clean run; True when it passed."""
        problems = []
        if run.returncode < 0:
            problems.append(f"killed by signal {-run.returncode}")
        elif run.returncode == 0:
            if run.stdout != clean or run.stderr:
                problems.append("status 0 but not the clean run's output "
                                f"(standard error {run.stderr!r})")
        elif run.returncode == 1:
            if run.stderr != failed_line:
                problems.append(f"standard error {run.stderr!r}, expected "
                                f"{failed_line!r}")
            if not clean.startswith(run.stdout):
                problems.append("standard output is not a prefix of the "
                                "clean run's: "
                                f"...{run.stdout[-80:]!r}")
            elif expected_out is not None and run.stdout != expected_out:
                problems.append("standard output does not end at the prompt "
                                f"being answered: ...{run.stdout[-80:]!r}, "
                                f"expected ...{expected_out[-80:]!r}")
        else:
            problems.append(f"exit status {run.returncode}")
        for problem in problems:
            self.fail(kind, n, problem)
        return not problems


def sweep_allocations(sweep, pool):
    clean_run, counts = sweep.allocating("clean")
    if clean_run.returncode != 0 or counts is None:
        sweep.fail("alloc", 0, f"the clean run failed: {clean_run.stderr!r}")
        return {}
    clean = clean_run.stdout
    total, clean_live = counts

    def one(case):
        kind, n = case
        run, counted = sweep.allocating(f"{kind}-{n}", n, kind == "alloc-onward")
        if sweep.judge(kind, n, run, clean, OUT_OF_MEMORY):
            if counted is None:
                sweep.fail(kind, n, "no report from the allocator at exit")
            elif counted[1] > clean_live:
                sweep.fail(kind, n, f"{counted[1]} blocks left at exit, "
                                    f"the clean run leaves {clean_live}")

    cases = [(kind, n) for kind in ("alloc-at", "alloc-onward")
             for n in range(1, total + 1)]
    list(pool.map(one, cases))
    return {"alloc-at": total, "alloc-onward": total}


def sweep_reads_and_writes(sweep, pool):
    clean_run, calls = sweep.traced("clean", "read,write")
    if clean_run.returncode != 0 or clean_run.stderr:
        sweep.fail("trace", 0, f"the clean traced run failed: {clean_run.stderr!r}")
        return {}
    clean = clean_run.stdout
    # The reads of other files before the first read of standard input (the
    # loader's, the locale's) are counted by strace too.
    reads = [call for call in calls if call[0] == "read"]
    first = next(i for i, call in enumerate(reads) if call[1] == 0)
    if any(call[1] != 0 for call in reads[first:]):
        sweep.fail("trace", 0, "a read of another file after standard input's")
    if any(call[2] > 1 for call in reads[first:]):
        sweep.fail("trace", 0, "standard input is read more than a byte at a "
                               "time: unbuffered_stdin did not take effect")
    # For each read of standard input, what had been written before it.
    written = 0
    before_read = []
    for name, fd, result in calls:
        if name == "write" and fd == 1:
            written += result
        elif name == "read" and fd == 0:
            before_read.append(written)
    writes = [call for call in calls if call[0] == "write"]
    if any(call[1] != 1 for call in writes):
        sweep.fail("trace", 0, "the clean run writes elsewhere than standard output")

    def one(case):
        kind, n = case
        if kind == "read":
            inject = f"read:error=EIO:when={first + n}"
            line, expected = READ_FAILED, clean[:before_read[n - 1]]
        else:
            inject = f"write:error=ENOSPC:when={n}"
            line, expected = WRITE_FAILED, None
        run, traced = sweep.traced(f"{kind}-{n}", "read,write", inject)
        if sweep.judge(kind, n, run, clean, line, expected) and run.returncode == 1:
            lines = [call for call in traced if call[0] == "write" and call[1] == 2]
            if len(lines) != 1:
                sweep.fail(kind, n, f"the failure line took {len(lines)} writes")

    cases = ([("read", n) for n in range(1, len(before_read) + 1)]
             + [("write", n) for n in range(1, len(writes) + 1)])
    list(pool.map(one, cases))
    return {"read": len(before_read), "write": len(writes)}


def sweep_file_sizes(sweep, pool):
    """Standard output a file that may not grow past n blocks of 512 bytes,
    for every n below the clean output's size, with the file-size signal at
    its default: the write past the limit must fail and be reported."""
    clean = sweep.run([sweep.args.program]).stdout
    blocks = range(1, (len(clean) + 511) // 512)

    def one(n):
        output = sweep.folder / f"output-{n}"
        with open(sweep.script, "rb") as stdin, open(output, "wb") as stdout:
            run = subprocess.run(
                ["sh", "-c", f'ulimit -f {n} && exec "$0"', sweep.args.program],
                stdin=stdin, stdout=stdout, stderr=subprocess.PIPE,
                env=sweep.env, timeout=60)
        run.stdout = output.read_bytes()
        output.unlink()
        if run.returncode == 0:
            sweep.fail("file-size", n, "the write past the limit was not reported")
        sweep.judge("file-size", n, run, clean,
                    failure_line(b"cannot write to standard output", errno.EFBIG))

    list(pool.map(one, blocks))
    return {"file-size": len(blocks)}


def sweep_startup(sweep, pool):
    """Address-space limits around the smallest at which the program runs."""
    def limited(kib):
        # The shell sets the limit: a preexec function is not safe in threads.
        return subprocess.run(["sh", "-c", f'ulimit -v {kib} && exec "$0"',
                               sweep.args.program], stdin=subprocess.DEVNULL,
                              capture_output=True, env=sweep.env, timeout=60)

    clean = subprocess.run([sweep.args.program], stdin=subprocess.DEVNULL,
                           capture_output=True, env=sweep.env).stdout
    low, high = 0, 1 << 20  # KiB: below low it never runs, at high it does
    if limited(high).returncode != 0:
        sweep.fail("start-up", high, "does not run with 1 GiB of address space")
        return {}
    while high - low > 16:
        middle = (low + high) // 2
        low, high = (low, middle) if limited(middle).returncode == 0 else (middle, high)
    limits = range(max(16, high - 4096) // 16 * 16, high + 8192, 16)

    def loader_died(kib):
        """Whether, at that limit, glibc's loader itself died before it
        handed control to the program (glibc 2.41's 32-bit loader does, at
        a few limits just above those where it gives up): its own debugging
        output, asked for on another run, says so."""
        env = dict(sweep.env, LD_DEBUG="files")
        again = subprocess.run(["sh", "-c", f'ulimit -v {kib} && exec "$0"', sweep.args.program],
                               stdin=subprocess.DEVNULL, capture_output=True, env=env, timeout=60)
        said = again.stderr.decode(errors="replace")
        # The shell's own loading is said too, before it becomes the program.
        handed = rf"transferring control: \S*{re.escape(os.path.basename(sweep.args.program))}$"
        return (again.returncode < 0 and re.search(r"^ *\d+:\s", said, re.M) is not None
                and re.search(handed, said, re.M) is None)

    def one(kib):
        run = limited(kib)
        if run.returncode == 127 and not run.stdout and not run.stderr.startswith(FAILURE_PREFIX):
            return  # the loader gave up before the program ran
        if run.returncode < 0 and not run.stdout and not run.stderr and loader_died(kib):
            return
        sweep.judge("start-up", f"{kib} KiB", run, clean, OUT_OF_MEMORY)

    list(pool.map(one, limits))
    return {"start-up limits": len(limits)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--failing-alloc", required=True)
    parser.add_argument("--unbuffered-stdin", required=True)
    parser.add_argument("--strace", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        sweep = Sweep(args, folder)
        clean = sweep.run([args.program])
        missing = [use for use in USES if use not in clean.stdout]
        if clean.returncode != 0 or clean.stderr or missing:
            print(f"FAIL: the script's clean run: status {clean.returncode}, "
                  f"standard error {clean.stderr!r}, missing {missing}")
            return 1
        swept = {}
        # As many runs at a time as there are cores that this process may
        # use (taskset limits them).
        with concurrent.futures.ThreadPoolExecutor(
                len(os.sched_getaffinity(0))) as pool:
            for kind in (sweep_allocations, sweep_reads_and_writes,
                         sweep_file_sizes, sweep_startup):
                swept.update(kind(sweep, pool))
    for kind, count in swept.items():
        print(f"swept {kind}: {count} positions")
    for failure in sweep.failures[:50]:
        print("FAIL:", failure)
    if len(sweep.failures) > 50:
        print(f"... and {len(sweep.failures) - 50} more")
    return 1 if sweep.failures else 0


if __name__ == "__main__":
    sys.exit(main())
