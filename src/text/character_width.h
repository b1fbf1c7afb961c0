// The columns that a character takes at a terminal, from the program's own
// table, for where the C library has no wcwidth or is not to be asked: a
// Windows console, written in UTF-16 from the program's UTF-8. It gives what
// glibc's wcwidth gives in a UTF-8 locale, by glibc's rules applied to the
// Unicode Character Database that the table was generated from
// (text/character_widths.inc, by tools/generate_character_widths.py).

#ifndef MEDIA_COLLECTION_TEXT_CHARACTER_WIDTH_H_
#define MEDIA_COLLECTION_TEXT_CHARACTER_WIDTH_H_

namespace media_collection {

// The columns that character takes, as wcwidth counts them:
// -1, not printable: past U+10FFFF, unassigned (the noncharacters too),
//   surrogates, the controls but NUL (U+0001 to U+001F, DEL, U+0080 to
//   U+009F), the line and paragraph separators U+2028 and U+2029;
// 0: NUL, nonspacing and enclosing marks, format characters (U+200B, the
//   bidirectional controls, U+FEFF, ...) but the soft hyphen U+00AD and the
//   prepended concatenation marks (U+0600 to U+0605, ...), which take 1, and
//   the Hangul medial vowels and final consonants (U+1160 to U+11FF, U+D7B0
//   to U+D7FF), which join the syllable before them;
// 2: East Asian Wide and Fullwidth (CJK, Hangul syllables, most emoji), and
//   U+3248 to U+324F and U+4DC0 to U+4DFF, which glibc counts so too;
// 1: every other character, private use included.
// The default ignorable code points are not all 0: U+3164 HANGUL FILLER
// takes 1, as in glibc. Where glibc's tables are of another Unicode version
// the two differ on what only one of them has assigned.
int characterWidth(char32_t character);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_CHARACTER_WIDTH_H_
