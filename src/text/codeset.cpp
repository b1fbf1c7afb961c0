#include "text/codeset.h"

namespace media_collection {

Encoding encodingOfCodeset(std::string_view codeset, bool multibyte) {
  if (multibyte) {
    return Encoding::kMultibyte;
  }
  if (codeset == "ANSI_X3.4-1968" || codeset == "US-ASCII" ||
      codeset == "ASCII") {
    return Encoding::kCLocale;
  }
  return Encoding::kSingleByte;
}

}  // namespace media_collection
