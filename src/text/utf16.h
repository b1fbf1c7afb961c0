// UTF-16, as a Windows console takes and gives its characters, made from
// and into the program's UTF-8 by the rules of text/utf8.h. Portable, so
// that every build tests it.

#ifndef MEDIA_COLLECTION_TEXT_UTF16_H_
#define MEDIA_COLLECTION_TEXT_UTF16_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace media_collection {

// A character that no UTF-8 or UTF-16 gives: a byte that starts no
// sequence, a lone surrogate.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Writes the UTF-16 of bytes into units: each well-formed character as one
// unit or a surrogate pair, each byte that starts none as U+FFFD. Returns
// how many units it wrote. Unit is char16_t, or wchar_t where that is 16
// bits (Windows). Requires: units.size() >= bytes.size(), as a byte gives
// at most one unit.
template <typename Unit>
std::size_t toUtf16(std::string_view bytes, std::span<Unit> units) {
  constexpr char32_t kFirstPastBmp = 0x10000;
  constexpr unsigned kLowBits = 10;
  constexpr char32_t kLowMask = 0x3FF;
  constexpr char32_t kHighSurrogate = 0xD800;
  constexpr char32_t kLowSurrogate = 0xDC00;
  std::size_t written = 0;
  while (!bytes.empty()) {
    const Utf8Character character = decodeUtf8(bytes);
    const std::size_t length = character.length == 0 ? 1 : character.length;
    const char32_t codePoint =
        character.length == 0 ? kReplacementCharacter : character.codePoint;
    if (codePoint < kFirstPastBmp) {
      units[written++] = static_cast<Unit>(codePoint);
    } else {
      const char32_t above = codePoint - kFirstPastBmp;
      units[written++] =
          static_cast<Unit>(kHighSurrogate + (above >> kLowBits));
      units[written++] = static_cast<Unit>(kLowSurrogate + (above & kLowMask));
    }
    bytes.remove_prefix(length);
  }
  return written;
}

// Joins the UTF-16 units of a text, given one at a time as a console reads
// them, into UTF-8: a high surrogate waits for the low one that the next
// unit gives; a lone surrogate becomes U+FFFD.
class Utf16Joiner {
 public:
  // Appends what unit, the text's next unit, completes to text.
  void append(std::string& text, char16_t unit);
  // At the text's end: a high surrogate still waiting is appended as
  // U+FFFD.
  void finish(std::string& text);
  // Whether a high surrogate waits for its low one.
  [[nodiscard]] bool waiting() const { return high != 0; }

 private:
  char16_t high = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_UTF16_H_
