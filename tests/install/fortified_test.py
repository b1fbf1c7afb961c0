#!/usr/bin/env python3
"""fortified.py against builds made up of one source, each compiled with
one distribution's spelling of fortify, or with fortify undone, by the real
compiler: the level it reports is the one that the compiler reads.

  fortified_test.py --compiler CXX [--dpkg-buildflags PATH]

Prints ok or FAIL for each row; exits 1 if one failed, else SKIPPED
without dpkg-buildflags (Debian's row not made), else 0."""
import argparse
import json
import os
import pathlib
import re
import shlex
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "testing"))
from program_text import SKIPPED  # noqa: E402
SOURCE = "#include <cstring>\nint main() { return 0; }\n"


def fake_build(folder, compiler, flags, as_arguments):
    """A build folder whose one source of src/ is compiled with flags."""
    home = folder / "home"
    (home / "src").mkdir(parents=True)
    source = home / "src" / "one.cpp"
    source.write_text(SOURCE)
    (home / "default_fortify.h").write_text("#define _FORTIFY_SOURCE 2\n")
    build = folder / "build"
    build.mkdir()
    (build / "CMakeCache.txt").write_text(f"CMAKE_HOME_DIRECTORY:INTERNAL={home}\n")
    flags = [flag.replace("HOME", str(home)) for flag in flags]
    arguments = compiler + flags + ["-o", "one.o", "-c", str(source)]
    entry = {"directory": str(build), "file": str(source)}
    if as_arguments:
        entry["arguments"] = arguments
    else:
        entry["command"] = shlex.join(arguments)
    (build / "compile_commands.json").write_text(json.dumps([entry]))
    return build


def debian_architecture(compiler):
    """Debian's name for the compiler's target, whose flags dpkg-buildflags
    gives (a cross compiler refuses the native ones, -fcf-protection): its
    triple, without a vendor (x86_64-pc-linux-gnu), as dpkg-architecture
    reads it."""
    triple = subprocess.run(compiler + ["-dumpmachine"], stdout=subprocess.PIPE,
                            text=True, check=False).stdout.strip()
    triple = re.sub(r"^([^-]+)-(pc|unknown)-", r"\1-", triple)
    asked = subprocess.run(["dpkg-architecture", "-t", triple, "-qDEB_HOST_ARCH"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           check=False)
    return asked.stdout.strip() if asked.returncode == 0 else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--compiler", required=True,
                        help="the C++ compiler, its words as one argument")
    parser.add_argument("--dpkg-buildflags")
    args = parser.parse_args()
    compiler = shlex.split(args.compiler)

    debian = None
    if args.dpkg_buildflags:
        debian = []
        env = dict(os.environ)
        architecture = debian_architecture(compiler)
        if architecture:
            env["DEB_HOST_ARCH"] = architecture
        for kind in ("CPPFLAGS", "CXXFLAGS"):
            debian += subprocess.run([args.dpkg_buildflags, "--get", kind],
                                     stdout=subprocess.PIPE, text=True, env=env,
                                     check=True).stdout.split()
    # (name, flags, level asked, arguments form, what fortified.py says:
    # None where it passes)
    rows = [
        ("Arch's spelling", ["-O2", "-Wp,-D_FORTIFY_SOURCE=3"], "3", False, None),
        ("Fedora's spelling", ["-O2", "-Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3"],
         "3", False, None),
        ("Fedora's, given as arguments",
         ["-O2", "-Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3"], "3", True, None),
        ("a level that the compiler sets itself, spelt nowhere",
         ["-O2", "-include", "HOME/default_fortify.h"], None, False, None),
        ("Arch's spelling, level 2 asked", ["-O2", "-Wp,-D_FORTIFY_SOURCE=3"], "2",
         False, "at level 3, not 2"),
        ("fortify undone after it was set",
         ["-O2", "-D_FORTIFY_SOURCE=2", "-U_FORTIFY_SOURCE"], None, False, "at level 0"),
        ("Arch's spelling undone by Fedora's first word",
         ["-O2", "-Wp,-D_FORTIFY_SOURCE=3", "-Wp,-U_FORTIFY_SOURCE"], None, False,
         "at level 0"),
        ("level 1", ["-O2", "-D_FORTIFY_SOURCE=1"], None, False, "at level 1"),
        ("a command that the compiler refuses", ["-O2", "--no-such-option"], None,
         False, "-dM -E failed"),
    ]
    if debian is not None:
        rows.insert(0, ("Debian's flags (dpkg-buildflags)", debian, None, False, None))
    failed = 0
    with tempfile.TemporaryDirectory(dir=".", prefix="fortified-") as work:
        for number, (name, flags, level, as_arguments, says) in enumerate(rows):
            folder = pathlib.Path(work, str(number)).resolve()
            build = fake_build(folder, compiler, flags, as_arguments)
            run = subprocess.run(
                [sys.executable, str(HERE / "fortified.py"), str(build)] +
                ([level] if level else []),
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            report = run.stdout.strip()
            if says is None and run.returncode == 0 and not report:
                print(f"ok: {name}: fortified")
            elif says is not None and run.returncode == 1 and says in report:
                print(f"ok: {name}: {report}")
            else:
                failed += 1
                wanted = "fortified" if says is None else f"a failure saying {says!r}"
                print(f"FAIL: {name} ({shlex.join(flags)}): status {run.returncode}, "
                      f"{report!r}; expected {wanted}")
    if debian is None:
        print("skipped: Debian's flags: no dpkg-buildflags (Debian package dpkg-dev)")
    if failed:
        return 1
    return SKIPPED if debian is None else 0


if __name__ == "__main__":
    sys.exit(main())
