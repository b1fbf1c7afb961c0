#!/usr/bin/env python3
"""The Windows install tree and ZIP package.

Installs the build into a temporary folder and builds the ZIP package twice
(the two must be the same bytes: nothing in it may depend on when it was
made). The tree, and the one folder inside the ZIP, hold exactly
media-collection.exe, LICENSE.txt, README.md and media-collection.txt: the
licence and the README are the source's bytes, and the manual page is
rendered as plain UTF-8 text, with no escape sequence or overstrike. The
program of each, run by the emulator (wine), gives one short session
exactly. The packaged program is stripped, imports the system's DLLs alone
(the C++ runtime is linked in), and its PE flags ask for a randomised
address space, high-entropy on 64 bits, and for data that does not run as
code. The stack protector is read from the built program's symbol table,
which stripping takes from the packaged one: mingw-w64 links its checks in
statically, so they are not imported. The built program and the packaged
one are dated (their PE time stamp) at the time that the build was given,
SOURCE_DATE_EPOCH or the changelog's date, not at the time of the link.
"""

import argparse
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
from program_text import DVD_MENU, MENU, program_command  # noqa: E402

FILES = {"media-collection.exe", "LICENSE.txt", "README.md",
         "media-collection.txt"}
SESSION = b"2\n1\nHarbour\n1998\n6300\n0\n0\n"
EXPECTED = (MENU + DVD_MENU + b"DVD Title: Year: Length (in seconds): "
            b"Ok: DVD added.\n" + DVD_MENU + MENU)
IMPORTS = {"ADVAPI32.dll", "KERNEL32.dll", "msvcrt.dll"}
# The canary that the protected functions read, and the check that fails
# when it has changed.
STACK_PROTECTOR = {"__stack_chk_guard", "__stack_chk_fail"}
FLAGS = {"DYNAMIC_BASE": 0x40, "NX_COMPAT": 0x100}
# Only a 64-bit program (PE32+) has a high-entropy address space to ask for.
FLAGS_64 = {"HIGH_ENTROPY_VA": 0x20}
PE32_PLUS = 0x20B


class Checks:
    def __init__(self):
        self.failures = 0

    def expect(self, condition, problem):
        if not condition:
            self.failures += 1
            print(f"FAIL: {problem}")
        return condition


def cache_value(build, name):
    cache = (build / "CMakeCache.txt").read_text()
    match = re.search(rf"^{name}:INTERNAL=(.*)$", cache, re.MULTILINE)
    if not match:
        sys.exit(f"FAIL: {build}/CMakeCache.txt names no {name}")
    return match.group(1)


def check_tree(checks, folder, source, emulator):
    """The files of one install tree or unpacked package."""
    failures = checks.failures
    found = {path.name for path in folder.iterdir()}
    if not checks.expect(found == FILES, f"{folder} holds {sorted(found)}, "
                         f"expected {sorted(FILES)}"):
        return
    for name, original in (("LICENSE.txt", "LICENSE"),
                           ("README.md", "README.md")):
        checks.expect((folder / name).read_bytes()
                      == (source / original).read_bytes(),
                      f"{folder}/{name} is not the source's {original}")
    manual = (folder / "media-collection.txt").read_bytes()
    checks.expect(b"\x08" not in manual and b"\x1b" not in manual,
                  f"{folder}/media-collection.txt holds overstrikes or "
                  f"escape sequences")
    text = manual.decode("utf-8", "replace")
    checks.expect("\ufffd" not in text,
                  f"{folder}/media-collection.txt is not UTF-8")
    for heading in ("NAME", "SYNOPSIS", "DIAGNOSTICS"):
        checks.expect(re.search(rf"^{heading}$", text, re.MULTILINE),
                      f"{folder}/media-collection.txt has no {heading}")

    program = folder / "media-collection.exe"
    run = subprocess.run(program_command(str(program), emulator),
                         input=SESSION, capture_output=True, timeout=60)
    checks.expect(run.returncode == 0 and not run.stderr
                  and run.stdout == EXPECTED,
                  f"{program}: status {run.returncode}, standard error "
                  f"{run.stderr!r}, standard output {run.stdout!r}")
    if checks.failures == failures:
        print(f"ok: {folder}")


def check_binary(checks, program, objdump):
    """The packaged program's sections, imports and PE flags."""
    failures = checks.failures
    headers = subprocess.run([objdump, "-p", "-h", str(program)], check=True,
                             capture_output=True, text=True).stdout
    imports = set(re.findall(r"^\s*DLL Name: (\S+)$", headers, re.MULTILINE))
    checks.expect(imports == IMPORTS, f"{program} imports {sorted(imports)}, "
                  f"expected {sorted(IMPORTS)}")
    found = re.search(r"^DllCharacteristics\s+([0-9a-fA-F]+)$", headers,
                      re.MULTILINE)
    value = int(found.group(1), 16) if found else 0
    magic = re.search(r"^Magic\s+([0-9a-fA-F]+)", headers, re.MULTILINE)
    wanted = dict(FLAGS)
    if not magic or int(magic.group(1), 16) == PE32_PLUS:
        wanted.update(FLAGS_64)
    for name, bit in wanted.items():
        checks.expect(value & bit, f"{program} lacks {name} "
                      f"(DllCharacteristics {value:#06x})")
    sections = set(re.findall(r"^\s*\d+\s+(\.\S+)\s", headers, re.MULTILINE))
    # Without its relocations the loader cannot move the program.
    checks.expect(".reloc" in sections, f"{program} has no .reloc section")
    debug = sorted(name for name in sections if name.startswith(".debug"))
    checks.expect(not debug, f"{program} is not stripped: {debug}")
    if checks.failures == failures:
        print(f"ok: {program.name} imports {', '.join(sorted(imports))}; "
              f"DllCharacteristics {value:#06x}")


def check_stack_protector(checks, program, objdump):
    """The built program's symbol table names the stack protector's canary
    and its check."""
    table = subprocess.run([objdump, "-t", str(program)], check=True,
                           capture_output=True, text=True).stdout
    symbols = set(re.findall(r"\s(\S+)$", table, re.MULTILINE))
    # A 32-bit x86 program's C names carry a leading underscore.
    prefix = "_" if re.search(r"file format pei-i386$", table,
                              re.MULTILINE) else ""
    missing = sorted({prefix + name for name in STACK_PROTECTOR} - symbols)
    if checks.expect(not missing, f"{program} has no {', '.join(missing)}: "
                     f"built without the stack protector"):
        print(f"ok: {program.name} is built with the stack protector")


def check_time_stamp(checks, program, expected):
    """The PE file header's time stamp: the header's place is at 0x3C, and
    the stamp 8 bytes into it, after the signature, machine and number of
    sections."""
    data = program.read_bytes()
    (header,) = struct.unpack_from("<I", data, 0x3C)
    (stamp,) = struct.unpack_from("<I", data, header + 8)
    if checks.expect(stamp == expected, f"{program} is dated {stamp}, "
                     f"expected {expected}"):
        print(f"ok: {program} is dated {stamp}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--source", required=True, type=pathlib.Path)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--emulator", action="append")
    args = parser.parse_args()
    build = args.build.resolve()
    # The CMake and CPack that configured the build, not whichever is first
    # on PATH.
    cmake = cache_value(build, "CMAKE_COMMAND")
    cpack = cache_value(build, "CMAKE_CPACK_COMMAND")
    time_stamp = int(cache_value(build, "MEDIA_LINK_EPOCH"))
    checks = Checks()

    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        subprocess.run([cmake, "--install", str(build), "--prefix",
                        str(work / "tree")], check=True,
                       stdout=subprocess.DEVNULL)
        check_tree(checks, work / "tree", args.source, args.emulator)

        packages = []
        for name in ("package", "again"):
            if packages:
                time.sleep(1.1)  # the second a moment after the first
            subprocess.run([cpack, "-G", "ZIP", "--config",
                            str(build / "CPackConfig.cmake"), "-B",
                            str(work / name)], check=True, cwd=work,
                           stdout=subprocess.DEVNULL)
            packages.append(next((work / name).glob("*.zip")))
        zip_file, again = packages
        checks.expect(zip_file.read_bytes() == again.read_bytes(),
                      "two package builds of the same tree differ")

        top = zip_file.stem + "/"
        with zipfile.ZipFile(zip_file) as archive:
            names = [name for name in archive.namelist()
                     if not name.endswith("/")]
            checks.expect(all(name.startswith(top) and "/" not in
                              name[len(top):] for name in names),
                          f"{zip_file.name} is not one folder {top}: {names}")
            archive.extractall(work / "unpacked")
        folder = work / "unpacked" / top
        check_tree(checks, folder, args.source, args.emulator)
        check_binary(checks, folder / "media-collection.exe", args.objdump)
        check_stack_protector(checks, build / "media-collection.exe",
                              args.objdump)
        for program in (build / "media-collection.exe",
                        folder / "media-collection.exe"):
            check_time_stamp(checks, program, time_stamp)
    return 1 if checks.failures else 0


if __name__ == "__main__":
    sys.exit(main())
