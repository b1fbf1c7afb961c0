// Texts are kept exactly as typed, control characters included. Written to a
// terminal as they are, those would be obeyed: an ESC [ A moves the cursor, a
// CR sends it back over the row, an escape sequence from someone else's
// script could set the window title, and a bidirectional override reorders
// the rest of the row. So the listing shows them instead, as cat -v and the
// terminal's own echo do, when standard output is a terminal; elsewhere it
// writes every byte as it is. On the terminal it also pads each cell by the
// columns its characters take there, which the shown form tells as well.

#ifndef MEDIA_COLLECTION_TEXT_SHOWN_TEXT_H_
#define MEDIA_COLLECTION_TEXT_SHOWN_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/encoding.h"

namespace media_collection {

struct ShownText {
  std::string text;     // what the terminal is sent
  std::size_t columns;  // how many columns it takes there
};

// text as the terminal is to show it, and the columns that takes. In cat -v's
// form, one column a character: the C0 controls and DEL ("^@" to "^_" and
// "^?": ESC is "^[", CR "^M") and the C1 controls U+0080 to U+009F ("M-^@"
// to "M-^_": some terminals obey U+009B as ESC [); in a multibyte codeset
// and in UTF-8, each byte that is part of no whole character of text ("M-B" for
// a C2 that it ends with), so that texts written one after the other cannot
// join into a control; in the C locale, a byte 0x80 to 0x9F outside well-formed
// UTF-8; in a single-byte codeset, every byte 0x80 to 0x9F. As "<U+202E>" and
// the like: the bidirectional controls U+202A to U+202E and U+2066 to U+2069,
// which wcwidth counts 0 but some terminals obey, and in a multibyte codeset
// and in UTF-8 every character that wcwidth, or the program's table, calls
// unprintable. Where the C library's wide character is not a Unicode code
// point (__STDC_ISO_10646__ undefined: the BSDs and macOS), a multibyte
// codeset's character that iswcntrl calls a control, or iswprint or wcwidth
// unprintable, is shown instead by its bytes in cat -v's form. Every other
// character is kept as it is.
ShownText shownOnTerminal(std::string_view text, Encoding encoding);

// The bytes of the first character of text, split as shownOnTerminal splits
// it: in the C locale a well-formed UTF-8 sequence, as it is kept whole there;
// in a single-byte codeset one byte; in a multibyte codeset and in UTF-8 a
// character as decoded there. 1 for a byte that is part of no character; 0
// when text is empty or begins a character that it cuts short, so that the
// rest of it is awaited.
std::size_t characterLength(std::string_view text, Encoding encoding);

// Whether the characters of encoding are UTF-8's, so that each is known by
// its Unicode code point: Encoding::kUtf8, and Encoding::kMultibyte where
// the current LC_CTYPE decodes UTF-8 as UTF-8 (where the C library has no
// wcwidth, kMultibyte is read as UTF-8 anyway).
bool charactersAreUtf8(Encoding encoding);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_SHOWN_TEXT_H_
