// Which Encoding a locale's codeset name stands for, as nl_langinfo(CODESET)
// gives it.

#ifndef MEDIA_COLLECTION_TEXT_CODESET_H_
#define MEDIA_COLLECTION_TEXT_CODESET_H_

#include <string_view>

#include "text/encoding.h"

namespace media_collection {

// multibyte: whether a character of the locale can take more than one byte
// (MB_CUR_MAX > 1), which makes it Encoding::kMultibyte whatever its name.
// The C and POSIX locales are Encoding::kCLocale: glibc names their codeset
// ANSI_X3.4-1968, the BSDs and macOS US-ASCII, others ASCII. Any other name
// is Encoding::kSingleByte.
Encoding encodingOfCodeset(std::string_view codeset, bool multibyte);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_CODESET_H_
