// Which Encoding a locale's codeset name stands for, as nl_langinfo(CODESET)
// gives it.

#ifndef MEDIA_COLLECTION_TEXT_CODESET_H_
#define MEDIA_COLLECTION_TEXT_CODESET_H_

#include <cwchar>  // __STDC_ISO_10646__, where the C library defines it
#include <string_view>

#include "text/encoding.h"

namespace media_collection {

// Whether the C library's wchar_t holds a character's Unicode code point in
// every locale, as __STDC_ISO_10646__ says (glibc, musl). On the BSDs and
// macOS it holds one in a UTF-8 locale only, and a number of the locale's
// own in another.
#if defined(__STDC_ISO_10646__)
inline constexpr bool kWideIsCodePoint = true;
#else
inline constexpr bool kWideIsCodePoint = false;
#endif

// multibyte: whether a character of the locale can take more than one byte
// (MB_CUR_MAX > 1), which makes it Encoding::kMultibyte whatever its name;
// but where wideIsCodePoint (kWideIsCodePoint, for this C library) is false,
// a UTF-8 codeset ("UTF-8" or "utf8", in any case) is Encoding::kUtf8, read
// by the program, which knows its characters by their code points.
// The C and POSIX locales are Encoding::kCLocale: glibc names their codeset
// ANSI_X3.4-1968, the BSDs and macOS US-ASCII, others ASCII. Any other name
// is Encoding::kSingleByte.
Encoding encodingOfCodeset(std::string_view codeset, bool multibyte,
                           bool wideIsCodePoint);

// The locale whose character type the environment asks for, as
// setlocale(LC_CTYPE, "") reads it: the first of all (LC_ALL), ctype
// (LC_CTYPE) and lang (LANG) that is set and not empty (a null pointer is
// not set); empty where none is.
std::string_view environmentLocale(const char* all, const char* ctype,
                                   const char* lang);

// The Encoding of a locale that the C library could not set, by its name
// alone: Encoding::kUtf8 where the name says UTF-8 ("UTF-8" or "utf8", in any
// case, as its codeset, after the dot of language_territory.codeset@modifier,
// or as the whole name before any modifier: en_US.UTF-8, de_DE.utf8), so that
// a UTF-8 terminal's texts are still measured by their columns; otherwise
// Encoding::kCLocale, the locale that the process is left in.
Encoding encodingOfLocaleName(std::string_view locale);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_CODESET_H_
