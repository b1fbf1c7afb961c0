// UTF-8 as the program reads it wherever it decodes the bytes itself (the
// listing's visible forms, a Windows console), whatever the locale. Only the
// well-formed sequences count as characters: a lead byte C2 to F4, then
// continuation bytes 80 to BF, with no overlong form (E0 80 to 9F, F0 80 to
// 8F), no surrogate (ED A0 to BF) and nothing past U+10FFFF (F4 90 to BF).

#ifndef MEDIA_COLLECTION_TEXT_UTF8_H_
#define MEDIA_COLLECTION_TEXT_UTF8_H_

#include <cstddef>
#include <string_view>

namespace media_collection {

struct Utf8Character {
  std::size_t length;  // its bytes, 1 to 4; 0 where there is no character
  char32_t codePoint;  // 0 where there is no character
};

// The character of the well-formed sequence that bytes starts with; length 0
// where bytes starts with none (an empty text, a byte that starts no
// sequence, a sequence broken or cut short by the end).
Utf8Character decodeUtf8(std::string_view bytes);

// How many bytes at the end of bytes, 0 to 3, are the start of a well-formed
// sequence that the end cuts short, so that the next bytes can complete it.
std::size_t utf8CutAtEnd(std::string_view bytes);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TEXT_UTF8_H_
