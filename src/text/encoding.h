// How a terminal's bytes make characters: decided by the platform for
// standard output (platform/console.h), and used by the listing to show a
// text there and to pad it by the columns it takes.

#ifndef MEDIA_COLLECTION_TEXT_ENCODING_H_
#define MEDIA_COLLECTION_TEXT_ENCODING_H_

namespace media_collection {

enum class Encoding {
  // The C and POSIX locales: each byte takes one column, as ls counts there.
  // Such a locale often runs on a UTF-8 terminal, so well-formed UTF-8 is
  // kept; only what a terminal would obey is shown.
  kCLocale,
  // Another single-byte codeset (ISO-8859-x, KOI8-R): one byte, one column.
  kSingleByte,
  // A multibyte codeset such as UTF-8, decoded by mbrtowc in the process's
  // current LC_CTYPE, which must be of that codeset; wcwidth gives each
  // character's columns. Where the C library has no wcwidth, as kUtf8.
  kMultibyte,
  // UTF-8 decoded by the program itself, whatever the locale, and measured
  // by its own table (text/character_width.h): a Windows console, written
  // in UTF-16 from UTF-8, and a locale that says UTF-8 in its name but that
  // the C library does not have. It shows what kMultibyte shows in a UTF-8
  // locale.
  kUtf8,
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_ENCODING_H_
