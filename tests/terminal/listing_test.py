#!/usr/bin/env python3
"""The listing at a pseudo-terminal that is the program's controlling
terminal, the collection typed prompt by prompt as in terminal_test.py.

In a UTF-8 locale every cell is padded to the columns that its characters
take on the screen: accented Latin, CJK (two columns a character) and a
combining accent (none), in every text column, continuation rows included.
The columns are measured here with the C library's wcwidth, in C.UTF-8, so
that every line of a table must take exactly its width and every value start
at its column's first column. In the C locale, and in one that is named but
not installed, the padding counts bytes, unless its name says UTF-8. In either, nothing that a terminal would obey reaches it: an escape sequence in
any text column, two cells that would join into a C1 control, a lone C1 byte.
In the JIS X 0213 and Big5-HKSCS locales, which decode some sequences into
two characters, an escape sequence after such a one is shown too, and the
next character kept. And through a pipe, in a UTF-8 locale too, the same
texts give the bytes they always gave.

Every run sets LC_ALL itself, and TERM=xterm, so that the program edits the
answers; each must leave standard error empty and exit with status 0.
"""

import argparse
import ctypes
import locale
import os
import pathlib
import shutil
import subprocess
import sys

from terminal_test import CheckFailed, Skipped, Terminal, check, quoted, run_checks  # same folder
from program_text import CD_MENU, DVD_MENU, MENU  # put on the path by it

HERE = pathlib.Path(__file__).resolve().parent
GOLDEN = HERE.parent / "golden"

CD_COLUMNS = (15, 15, 10, 15, 15)
DVD_COLUMNS = (15, 10, 5, 15, 15)
OSC = b"\x1b]0;x\x07"  # would set the window title
OSC_SHOWN = b"^[]0;x^G"

locale.setlocale(locale.LC_CTYPE, "C.UTF-8")
_wcwidth = ctypes.CDLL(None).wcwidth
_wcwidth.argtypes = [ctypes.c_wchar]


def columns(text):
    """The columns that text (str) takes on a UTF-8 terminal."""
    widths = [_wcwidth(character) for character in text]
    if min(widths, default=0) < 0:
        raise CheckFailed(f"unprintable character in {text!r}")
    return sum(widths)


class Text:
    """A text as typed and as the listing must show it on the terminal."""

    def __init__(self, typed, shown=None):
        self.stored = typed.encode() if isinstance(typed, str) else typed
        self.shown = self.stored if shown is None else shown

    @property
    def typed(self):
        """The keys that store it: its control characters after Ctrl-V where
        the program edits the answer."""
        return quoted(self.stored)


def text(value):
    return value if isinstance(value, Text) else Text(value)


def cd(artist, title, length, songs=()):
    return ("cd", text(artist), text(title), length,
            [(text(song), song_length) for song, song_length in songs])


def dvd(title, year, length, actors=()):
    return ("dvd", text(title), year, length,
            [(text(name), text(role)) for name, role in actors])


def number(value):
    return Text(str(value))


def tables(collection):
    """The listing's two tables, each a list of rows, each row a list of
    (Text, column width)."""
    blank = Text(" ")
    none = Text("--")
    cds = [list(zip(map(Text, ("Artist", "CD Name", "Length", "Song Title",
                                "Song Length")), CD_COLUMNS))]
    dvds = [list(zip(map(Text, ("Title", "Length", "Year", "Actor", "Role")),
                     DVD_COLUMNS))]
    for kind, *entry in collection:
        if kind == "cd":
            artist, title, length, songs = entry
            first = ((songs[0][0], number(songs[0][1])) if songs
                     else (none, none))
            cds.append(list(zip((artist, title, number(length)) + first,
                                CD_COLUMNS)))
            for song, song_length in songs[1:]:
                cds.append(list(zip((blank, blank, blank, song,
                                     number(song_length)), CD_COLUMNS)))
        else:
            title, year, length, actors = entry
            first = actors[0] if actors else (none, none)
            dvds.append(list(zip((title, number(length), number(year)) + first,
                                 DVD_COLUMNS)))
            for name, role in actors[1:]:
                dvds.append(list(zip((blank, blank, blank, name, role),
                                     DVD_COLUMNS)))
    return cds, dvds


def expected_listing(collection, width_of):
    """The listing's exact bytes, each cell padded by width_of its shown
    form."""
    def lines(table):
        return b"".join(
            b"".join(value.shown + b" " * max(0, width - width_of(value.shown))
                     for value, width in row) + b"\n"
            for row in table)
    cds, dvds = tables(collection)
    return b"CDs\n" + lines(cds) + b"\nDVDs\n" + lines(dvds)


def start(program, env):
    """A Terminal whose program runs with env added to this environment."""
    saved = dict(os.environ)
    os.environ.update(env)
    try:
        return Terminal(program)
    finally:
        os.environ.clear()
        os.environ.update(saved)


def listed_at_terminal(program, env, collection):
    """Types the collection in, lists it, leaves with 0; returns what the
    terminal was sent for the listing."""
    t = start(program, env)
    for kind, *entry in collection:
        if kind == "cd":
            artist, title, length, songs = entry
            t.answer(MENU, b"1")
            t.answer(CD_MENU, b"1")
            t.answer(b"Artist: ", artist.typed)
            t.answer(b"CD Title: ", title.typed)
            t.answer(b"Length (in seconds): ", b"%d" % length)
            for song, song_length in songs:
                t.answer(CD_MENU, b"4")
                t.answer(b"Artist: ", artist.typed)
                t.answer(b"CD Title: ", title.typed)
                t.answer(b"Song Title: ", song.typed)
                t.answer(b"Song Length: ", b"%d" % song_length)
            t.answer(CD_MENU, b"0")
        else:
            title, year, length, actors = entry
            t.answer(MENU, b"2")
            t.answer(DVD_MENU, b"1")
            t.answer(b"DVD Title: ", title.typed)
            t.answer(b"Year: ", b"%d" % year)
            t.answer(b"Length (in seconds): ", b"%d" % length)
            for name, role in actors:
                t.answer(DVD_MENU, b"4")
                t.answer(b"DVD Title: ", title.typed)
                t.answer(b"Year: ", b"%d" % year)
                t.answer(b"Actor Name: ", name.typed)
                t.answer(b"Actor Role: ", role.typed)
            t.answer(DVD_MENU, b"0")
    t.answer(MENU, b"3")
    t.wait_for(b"\n" + MENU)
    shown = t.since_typed()
    check(shown.startswith(b"3\n") and shown.endswith(MENU),
          f"listing: {shown!r}")
    t.leave()
    return shown[len(b"3\n"):-len(MENU)]


def compare(shown, expected):
    if shown == expected:
        return
    got, wanted = shown.split(b"\n"), expected.split(b"\n")
    for number_, (line, want) in enumerate(zip(got, wanted)):
        check(line == want,
              f"listing line {number_ + 1}: {line!r}, expected {want!r}")
    check(False, f"listing of {len(got)} lines, expected {len(wanted)}")


def check_columns_on_screen(shown, collection):
    """Measures what the terminal was sent: each line of a table whose values
    all fit takes exactly the table's width, and each value begins at its
    column's first column, after nothing but blanks."""
    cds, dvds = tables(collection)
    table_lines = shown.decode().split("\nDVDs\n")
    for lines, table, table_width in ((table_lines[0], cds, 70),
                                      (table_lines[1], dvds, 60)):
        lines = lines.removeprefix("CDs\n").removesuffix("\n").split("\n")
        check(len(lines) == len(table), f"{len(lines)} lines: {lines!r}")
        for line, row in zip(lines, table):
            if any(columns(value.shown.decode()) > width for value, width in row):
                continue
            check(columns(line) == table_width,
                  f"{columns(line)} columns, not {table_width}: {line!r}")
            start_column = 0
            position = 0
            for value, width in row:
                value_text = value.shown.decode()
                if value_text.strip(" ") == "":  # the blanks before a song
                    start_column += width
                    continue
                found = line.find(value_text, position)
                check(found >= 0 and line[position:found].strip(" ") == "" and
                      columns(line[:found]) == start_column,
                      f"{value_text!r} does not start at column {start_column}"
                      f" in {line!r}")
                position = found + len(value_text)
                start_column += width


# Accented Latin, precomposed and with a combining accent; CJK; values of
# exactly a column's width in columns and wider ones, in every text column.
WORLD = [
    cd("Motörhead", "Café Noir", 2710,
       [("Ame\u0301lie", 305), ("坂本の歌", 412), ("千のナイフThous", 9)]),
    cd("坂本龍一", "音楽図鑑", 3000, [("Ça plane", 180)]),
    cd("龍一坂本龍一坂本", "Noe\u0308l", 1, []),  # 16 columns: one too many
    dvd("Amélie", 2001, 7200,
        [("Audrey Tautou", "Amélie"), ("Rufus", "Raphaël"),
         ("Zoe\u0308", "Noe\u0308l")]),
    dvd("千と千尋", 2001, 7500,
        [("柊瑠美", "荻野千尋"), ("入野自由", "ハク")]),
    dvd("Ｆｕｌｌｗｉｄｔｈ", 1999, 60, [("Élodie", "千と千尋の神隠し")]),
]


def by_bytes(shown):
    return len(shown)


def by_columns(shown):
    return columns(shown.decode())


def world_in_utf8(program, env):
    shown = listed_at_terminal(program, env, WORLD)
    compare(shown, expected_listing(WORLD, by_columns))
    check_columns_on_screen(shown, WORLD)


def world_by_bytes(program, name):
    shown = listed_at_terminal(program, {"LC_ALL": name}, WORLD)
    compare(shown, expected_listing(WORLD, by_bytes))


# Two cells that would make C2 9B (the C1 control CSI) when written one after
# the other, and a lone 9B: shown in both locales, never sent.
JOINED = [
    cd("Artist", Text(b"ABCDEFGHIJKLMN\xc2", b"ABCDEFGHIJKLMNM-B"), 1,
       [(Text(b"\x9b31m", b"M-^[31m"), 2)]),
    dvd("Title", 2000, 1,
        [(Text(b"ABCDEFGHIJKLMN\xc2", b"ABCDEFGHIJKLMNM-B"),
          Text(b"\x9b2J", b"M-^[2J"))]),
]
JOINED_IN_C = [
    cd("Artist", Text(b"ABCDEFGHIJKLMN\xc2"), 1,
       [(Text(b"\x9b31m", b"M-^[31m"), 2)]),
    dvd("Title", 2000, 1,
        [(Text(b"ABCDEFGHIJKLMN\xc2"), Text(b"\x9b2J", b"M-^[2J"))]),
]


def no_c1_control(program, env, collection, width_of):
    shown = listed_at_terminal(program, env, collection)
    compare(shown, expected_listing(collection, width_of))
    check(b"\x9b" not in shown, f"a C1 byte reached the terminal: {shown!r}")


def escape_in(field):
    """The collection with OSC in field alone: every text column of the
    listing, continuation rows included."""
    def at(name, plain):
        if name != field:
            return plain
        return Text(plain.encode() + OSC, plain.encode() + OSC_SHOWN)
    return [
        cd(at("artist", "Band"), at("cd title", "Album"), 10,
           [(at("first song", "One"), 1), (at("later song", "Two"), 2)]),
        dvd(at("dvd title", "Film"), 2000, 90,
            [(at("first actor", "Ann"), at("first role", "Hero")),
             (at("later actor", "Bob"), at("later role", "Foe"))]),
    ]


ESCAPE_FIELDS = ("artist", "cd title", "first song", "later song",
                 "dvd title", "first actor", "first role", "later actor",
                 "later role")


def escape_sequence_shown(program, field, env, width_of):
    collection = escape_in(field)
    shown = listed_at_terminal(program, env, collection)
    compare(shown, expected_listing(collection, width_of))
    check(b"\x1b" not in shown and b"\x07" not in shown,
          f"ESC or BEL reached the terminal: {shown!r}")


def made_locale(folder, source, charmap):
    """Makes the locale source.charmap in folder; returns its environment,
    or raises Skipped when this machine cannot."""
    name = f"{source}.{charmap}"
    localedef = shutil.which("localedef")
    if localedef is None:
        raise Skipped(f"{name} at a terminal: no localedef")
    # A codeset that is not ASCII's superset (Shift_JIS) is warned of, and
    # the warning ends localedef with status 1.
    made = subprocess.run([localedef, "--no-warnings=ascii", "-i", source,
                           "-f", charmap, str(pathlib.Path(folder) / name)],
                          capture_output=True)
    if made.returncode != 0:
        raise Skipped(f"{name} at a terminal: localedef failed "
                      "(no locale sources; Debian package locales): "
                      f"{made.stderr.decode(errors='replace').strip()}")
    return {"LOCPATH": str(folder), "LC_ALL": name}


LATIN1 = [
    cd(b"Caf\xe9", Text(b"\xc2\x9b", b"\xc2M-^["), 1,
       [(Text(b"\x80\x9f", b"M-^@M-^_"), 2)]),
]


def single_byte_codeset(program, locales):
    env = made_locale(locales, "en_US", "ISO-8859-1")
    shown = listed_at_terminal(program, env, LATIN1)
    compare(shown, expected_listing(LATIN1, by_bytes))


# Codesets where the C library decodes one sequence into two characters,
# the second given at the next byte, which it does not consume: æ with a
# combining grave in the JIS X 0213 codesets, Ê with a combining macron in
# Hong Kong's Big5. Each locale: where glibc has its source, the pair, its
# columns there, another character of the codeset and its columns.
PAIRS = [
    ("ja_JP", "EUC-JISX0213", b"\xab\xc4", 2, b"\xa4\xa2", 2),
    ("ja_JP", "SHIFT_JISX0213", b"\x86\x63", 2, b"\x82\xa0", 2),
    ("zh_HK", "BIG5-HKSCS", b"\x88\x62", 1, b"\xa4\x40", 2),
]


def by_characters(widths):
    """Measures shown bytes in a codeset: each of widths' sequences (bytes to
    columns) takes its columns, every other byte one."""
    def width_of(shown):
        total = 0
        position = 0
        while position < len(shown):
            for sequence, columns_ in widths.items():
                if shown.startswith(sequence, position):
                    total += columns_
                    position += len(sequence)
                    break
            else:
                total += 1
                position += 1
        return total
    return width_of


def pair_then_escape(program, locales, source, charmap, pair, pair_columns,
                     other, other_columns):
    """The pair before an escape sequence, before another character, and
    last: each escape is shown, each character kept, the cells padded by
    the columns they take."""
    env = made_locale(locales, source, charmap)
    collection = [
        cd(Text(pair + b"\x1b[7mX\x1b[0m", pair + b"^[[7mX^[[0m"),
           Text(pair + other + b"A"), 1, [(Text(b"Song" + pair), 2)]),
        dvd(Text(pair + OSC, pair + OSC_SHOWN), 2000, 1,
            [(Text(pair + pair), Text(other + pair + b"\x1b[2J",
                                      other + pair + b"^[[2J"))]),
    ]
    shown = listed_at_terminal(program, env, collection)
    width_of = by_characters({pair: pair_columns, other: other_columns})
    compare(shown, expected_listing(collection, width_of))
    check(b"\x1b" not in shown and b"\x07" not in shown,
          f"ESC or BEL reached the terminal: {shown!r}")


def through_a_pipe(program):
    """The golden scenario of non-ASCII texts, piped in a UTF-8 locale: a
    pipe gets the bytes it always got, padded by bytes."""
    scenario = GOLDEN / "non_ascii_texts"
    with open(scenario.with_suffix(".in"), "rb") as answers:
        run = subprocess.run([program], stdin=answers, capture_output=True,
                             timeout=30, env=dict(os.environ, LC_ALL="C.UTF-8"))
    check(run.returncode == 0 and run.stderr == b"",
          f"status {run.returncode}, standard error {run.stderr!r}")
    check(run.stdout == scenario.with_suffix(".out").read_bytes(),
          "the piped output differs from the golden scenario's")


# A row longer than the program's output buffer (4,096 bytes) between two
# line ends; each answer stays within the terminal's line (4,095 bytes).
LONG_ROW = [cd("A" * 4000, "\u20ac" * 1300, 1, [("Song", 2)])]


def long_row_shown_whole(program):
    shown = listed_at_terminal(program, {"LC_ALL": "C.UTF-8"}, LONG_ROW)
    compare(shown, expected_listing(LONG_ROW, by_columns))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--locales", required=True, type=pathlib.Path,
                        help="a folder for the locales that the test makes")
    arguments = parser.parse_args()
    program = arguments.program
    locales = arguments.locales
    locales.mkdir(parents=True, exist_ok=True)
    os.environ["TERM"] = "xterm"
    utf8 = {"LC_ALL": "C.UTF-8"}
    c_locale = {"LC_ALL": "C"}
    checks = [
        ("UTF-8: padded by columns", lambda: world_in_utf8(program, utf8)),
        ("C locale: padded by bytes", lambda: world_by_bytes(program, "C")),
        ("a locale named but not installed: as the C locale",
         lambda: world_by_bytes(program, "xx_XX.ISO-8859-1")),
        ("a UTF-8 locale named in LANG but not installed: padded by columns",
         lambda: world_in_utf8(program, {"LC_ALL": "", "LC_CTYPE": "",
                                         "LANG": "en_US.UTF-8"})),
        ("a utf8 locale named in LC_CTYPE but not installed: padded by"
         " columns",
         lambda: world_in_utf8(program, {"LC_ALL": "", "LC_CTYPE": "xx_XX.utf8",
                                         "LANG": "C"})),
        ("UTF-8: no cells joined into a C1 control",
         lambda: no_c1_control(program, utf8, JOINED, by_columns)),
        ("C locale: no cells joined into a C1 control, a lone C1 byte shown",
         lambda: no_c1_control(program, c_locale, JOINED_IN_C, by_bytes)),
        ("ISO-8859-1: bytes 0x80 to 0x9F shown",
         lambda: single_byte_codeset(program, locales)),
        ("a pipe in a UTF-8 locale: the bytes as ever",
         lambda: through_a_pipe(program)),
        ("a row longer than the output buffer: shown whole",
         lambda: long_row_shown_whole(program)),
    ]
    for source, charmap, *characters in PAIRS:
        checks.append((
            f"{source}.{charmap}: a character decoded as two, then an escape"
            " sequence, shown",
            lambda source=source, charmap=charmap, characters=characters:
            pair_then_escape(program, locales, source, charmap, *characters)))
    for field in ESCAPE_FIELDS:
        for name, env, width_of in (("UTF-8", utf8, by_columns),
                                    ("C locale", c_locale, by_bytes)):
            checks.append((
                f"{name}: an escape sequence in the {field} shown",
                lambda field=field, env=env, width_of=width_of:
                escape_sequence_shown(program, field, env, width_of)))
    return run_checks(checks)


if __name__ == "__main__":
    sys.exit(main())
