#include "text/codeset.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace media_collection {

namespace {

// Locale names are ASCII, compared whatever the current locale's case
// rules.
char asciiLower(char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a')
                                    : byte;
}

bool equalIgnoringCase(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](char leftByte, char rightByte) {
                      return asciiLower(leftByte) == asciiLower(rightByte);
                    });
}

bool namesUtf8(std::string_view codeset) {
  return equalIgnoringCase(codeset, "UTF-8") ||
         equalIgnoringCase(codeset, "utf8");
}

}  // namespace

Encoding encodingOfCodeset(std::string_view codeset, bool multibyte,
                           bool wideIsCodePoint) {
  if (multibyte) {
    return wideIsCodePoint || !namesUtf8(codeset) ? Encoding::kMultibyte
                                                  : Encoding::kUtf8;
  }
  if (codeset == "ANSI_X3.4-1968" || codeset == "US-ASCII" ||
      codeset == "ASCII") {
    return Encoding::kCLocale;
  }
  return Encoding::kSingleByte;
}

std::string_view environmentLocale(const char* all, const char* ctype,
                                   const char* lang) {
  for (const char* name : std::array{all, ctype, lang}) {
    if (name != nullptr && *name != '\0') {
      return name;
    }
  }
  return {};
}

Encoding encodingOfLocaleName(std::string_view locale) {
  std::string_view codeset = locale.substr(0, locale.find('@'));
  if (const std::size_t dot = codeset.find('.');
      dot != std::string_view::npos) {
    codeset.remove_prefix(dot + 1);
  }
  return namesUtf8(codeset) ? Encoding::kUtf8 : Encoding::kCLocale;
}

}  // namespace media_collection
