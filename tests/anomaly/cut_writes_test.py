#!/usr/bin/env python3
"""Cut-writes test: standard output's writes end early, as a slow pipe or
socket ends them when signals come, and the run must lose no byte.

The preloaded cut_writes library interrupts every other write of standard
output before it writes anything (EINTR) and cuts each of the others to at
most a few bytes. Each golden scenario runs so, its standard output still
exactly its .out file, and so does a listing of a CD whose artist is longer
than the program's output buffer, its output exactly that of a run whose
writes are left alone. Every run must end with status 0 and an empty
standard error, and must have had writes cut and interrupted: a run whose
writes the library never reached has tested nothing.

Standard input is given whole, so that only the writes meet the faults. The
library's reports go into a temporary folder under the working folder (the
build's, under ctest).

Usage: cut_writes_test.py --program PROGRAM --cut-writes LIBRARY
"""

import argparse
import concurrent.futures
import os
import pathlib
import subprocess
import sys
import tempfile

GOLDEN = pathlib.Path(__file__).resolve().parents[1] / "golden"
# How many bytes a cut write writes at most: one, so that every byte is a
# write of its own, and a few, so that a cut falls inside a line end or a
# character; for the long artist also nearly a whole buffer, so that only
# the last bytes of a full one go again.
CUTS = (1, 7)
LONG_CUTS = CUTS + (4000,)
LONG_ARTIST = b"".join(b"Artist %05d " % n for n in range(1000))  # 13,000 bytes
LONG_SCRIPT = b"1\n1\n" + LONG_ARTIST + b"\nNight Lines\n2710\n0\n3\n0\n"


def run(program, script, env=None):
    return subprocess.run([program], input=script, capture_output=True,
                          env=env, timeout=120)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--cut-writes", required=True)
    args = parser.parse_args()

    scenarios = [(path.stem, path.read_bytes(), path.with_suffix(".out").read_bytes(), CUTS)
                 for path in sorted(GOLDEN.glob("*.in"))]
    failures = []
    left_alone = run(args.program, LONG_SCRIPT)
    if left_alone.returncode == 0 and LONG_ARTIST in left_alone.stdout:
        scenarios.append(("a long artist listed", LONG_SCRIPT, left_alone.stdout, LONG_CUTS))
    else:
        failures.append(f"the long artist's listing, writes left alone: status "
                        f"{left_alone.returncode}, the artist not listed whole")
    with tempfile.TemporaryDirectory(dir=os.getcwd(), prefix="cut-writes-") as folder:
        def one(case):
            name, script, expected, at_most = case
            what = f"{name}, writes cut to {at_most} byte{'s' if at_most > 1 else ''}"
            report = pathlib.Path(folder) / f"report-{name}-{at_most}"
            env = dict(os.environ, LD_PRELOAD=args.cut_writes,
                       CUT_WRITES_AT_MOST=str(at_most),
                       CUT_WRITES_REPORT=str(report))
            cut = run(args.program, script, env)
            problems = []
            if cut.returncode != 0:
                problems.append(f"exit status {cut.returncode}")
            if cut.stderr:
                problems.append(f"standard error {cut.stderr[:200]!r}")
            if cut.stdout != expected:
                same = len(os.path.commonprefix([cut.stdout, expected]))
                problems.append(f"standard output differs from byte {same} on "
                                f"({len(cut.stdout)} bytes, expected "
                                f"{len(expected)}): {cut.stdout[same:same + 40]!r}, "
                                f"expected {expected[same:same + 40]!r}")
            counts = report.read_text().split() if report.exists() else []
            reached = len(counts) == 4 and counts[1] != "0" and counts[3] != "0"
            if not problems and not reached:
                problems.append(f"the library's report {counts}: it cut or "
                                f"interrupted no write, so it did not reach the "
                                f"program's writes")
            return [f"{what}: {problem}" for problem in problems]

        cases = [(name, script, expected, at_most)
                 for name, script, expected, cuts in scenarios for at_most in cuts]
        with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            for found in pool.map(one, cases):
                failures += found
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        return 1
    print(f"ok: {len(scenarios)} scenarios, writes cut to {CUTS} bytes (the "
          f"long artist's to {LONG_CUTS}) and every other interrupted")
    return 0


if __name__ == "__main__":
    sys.exit(main())
