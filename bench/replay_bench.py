#!/usr/bin/env python3
"""Times the menu replay on a pipe: the program against a plain
implementation of the same menus with the standard streams (plain_menus,
built beside this), alternated in one run.

The replay is --rounds rounds of 1 at the main menu (the CD submenu) and 0
at the submenu (back), then the end of input, written to a pipe; the output
is read from a pipe. Every line end and prompt is a flush, so a round makes
14 writes. Both must write the same bytes, leave standard error empty and
end with status 0, or the run stops with status 2.

A run's time is the processor time of its process, user and system (its
writes are system time); the wall time from its start to its end is
printed beside it. The runs alternate between the two, --runs of each, all
on one processor (--cpu; by default the last that this process may use;
-1 pins nothing), so that both meet the same machine. The verdict is the
ratio of the medians of the processor times, the program's over the plain
one's: over --max-ratio, the exit status is 1. --no-verdict prints the
ratio and judges nothing.

Usage: bench/replay_bench.py --program BUILD/media-collection
           --plain BUILD/bench/plain_menus
           [--rounds 30000] [--runs 15] [--max-ratio 1.0] [--cpu N] [--no-verdict]
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import time


def writes(rounds):
    """How many writes the replay makes: the first menu and its prompt, 14 a
    round, the line end at the end of input."""
    return 6 + 14 * rounds + 1


class RunFailed(Exception):
    """A run that did not end as a replay must."""


def processor_time_of_children():
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    return used.ru_utime + used.ru_stime


def timed_run(program, replay):
    """One run: (processor seconds, wall seconds, standard output). The
    children's processor time grows by this run's alone, since nothing else
    is started meanwhile."""
    before = processor_time_of_children()
    started = time.perf_counter()
    run = subprocess.run([program], input=replay, capture_output=True, timeout=600)
    wall = time.perf_counter() - started
    used = processor_time_of_children() - before
    if run.returncode != 0 or run.stderr:
        raise RunFailed(f"{program}: exit status {run.returncode}, standard "
                        f"error {run.stderr[:200]!r}")
    return used, wall, run.stdout


def pin(cpu):
    """Pins this process, and so every run that it starts, to one processor;
    returns the one chosen, or None."""
    if cpu == -1:
        return None
    if cpu is None:
        cpu = max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {cpu})
    return cpu


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--plain", required=True)
    parser.add_argument("--rounds", type=int, default=30000)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--max-ratio", type=float, default=1.0)
    parser.add_argument("--cpu", type=int)
    parser.add_argument("--no-verdict", action="store_true")
    args = parser.parse_args()
    if args.rounds < 1 or args.runs < 1:
        parser.error("--rounds and --runs must be at least 1")
    os.environ["LC_ALL"] = "C"
    replay = b"1\n0\n" * args.rounds
    cpu = pin(args.cpu)
    print(f"{args.rounds} rounds of 1 and 0 on a pipe, {writes(args.rounds)} writes "
          f"a run, {args.runs} runs of each, "
          f"{'on processor %d' % cpu if cpu is not None else 'unpinned'}")
    times = {"program": [], "plain": []}
    walls = {"program": [], "plain": []}
    try:
        for number in range(args.runs):
            outputs = {}
            for name, command in (("program", args.program), ("plain", args.plain)):
                used, wall, outputs[name] = timed_run(command, replay)
                times[name].append(used)
                walls[name].append(wall)
                print(f"run {number + 1}, {name}: {used * 1000:.0f} ms of processor, "
                      f"{wall * 1000:.0f} ms of wall time")
            if outputs["program"] != outputs["plain"]:
                raise RunFailed(f"the program wrote {len(outputs['program'])} bytes, "
                                f"the plain menus {len(outputs['plain'])}, not the same")
    except (RunFailed, subprocess.TimeoutExpired) as error:
        print(f"FAIL: {error}")
        return 2
    program, plain = (statistics.median(times[name]) for name in ("program", "plain"))
    wall_ratio = statistics.median(walls["program"]) / statistics.median(walls["plain"])
    ratio = program / plain
    print(f"medians: program {program * 1000:.0f} ms, plain {plain * 1000:.0f} ms of "
          f"processor, ratio {ratio:.3f} (wall time {wall_ratio:.3f})")
    if args.no_verdict:
        return 0
    if ratio > args.max_ratio:
        print(f"FAIL: the ratio {ratio:.3f} exceeds {args.max_ratio}")
        return 1
    print(f"within: the ratio {ratio:.3f} is at most {args.max_ratio}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
