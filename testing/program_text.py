"""What the Python tests share: the program's menus and failure lines,
exactly as it writes them, the command that starts the program (under wine,
for a Windows build made elsewhere), the exit status of a runner that could
not check everything it was asked to, and the memcheck command line that
fails a run on any memory error or leak of any kind, but for the one block
of the C++ runtime's that tests/valgrind/libcxxabi.supp names.

A test under tests/KIND/ imports it after
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "testing"))
"""

import os
import pathlib

MENU = (b"MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n"
        b"0 - Exit\nOption: ")
CD_MENU = (b"SUBMENU\n1 - Add new CD\n2 - Delete CD\n3 - Update CD\n"
           b"4 - Add Song to CD\n5 - Remove Song From CD\n0 - Back\nOption: ")
DVD_MENU = (b"SUBMENU\n1 - Add new DVD\n2 - Delete DVD\n3 - Update DVD\n"
            b"4 - Add Actor to DVD\n5 - Remove Actor From DVD\n0 - Back\n"
            b"Option: ")

# Every failure line on standard error starts so.
FAILURE_PREFIX = b"media-collection: "
OUT_OF_MEMORY = FAILURE_PREFIX + b"out of memory\n"

# A runner exits so when something that it was to check could not be checked
# on this machine and nothing else failed: CTest then reports the test as
# skipped, not passed (tests/CMakeLists.txt gives each runner this status as
# its SKIP_RETURN_CODE).
SKIPPED = 77


def failure_line(what, code, strerror=os.strerror):
    """The line for a failed action such as b"cannot read standard input",
    its reason the system's text for the errno code. A program built for
    another system gives its own C library's text: strerror then returns
    that."""
    return FAILURE_PREFIX + what + b": " + strerror(code).encode() + b"\n"


def program_command(program, emulator=None):
    """The command that starts the program: prefixed by the command of the
    emulator (a list, such as ["wine"]) that runs it, if any."""
    return list(emulator or []) + [program]


# What memcheck is told to overlook: one block of the C++ runtime, the file
# says which and why.
SUPPRESSIONS = (pathlib.Path(__file__).resolve().parents[1] / "tests" / "valgrind"
                / "libcxxabi.supp")


def under_valgrind(valgrind, command):
    """command run by memcheck, exiting 99 on any error or leak."""
    return [valgrind, "--quiet", "--leak-check=full", "--show-leak-kinds=all",
            "--errors-for-leak-kinds=all", "--error-exitcode=99",
            f"--suppressions={SUPPRESSIONS}", "--"] + command
