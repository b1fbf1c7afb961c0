#include "text/shown_text.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "text/character_width.h"

#if defined(MEDIA_HAVE_WCWIDTH)
#include <cwchar>
#endif

namespace media_collection {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kHighBit = 0x80;
constexpr unsigned char kCaretOffset = 0x40;  // ^@ is 0x00, ^[ is 0x1B
constexpr char32_t kC1First = 0x80;
constexpr char32_t kC1Last = 0x9F;

bool isControl(char32_t character) {
  return character < 0x20 || character == kDelete ||
         (character >= kC1First && character <= kC1Last);
}

// Embeddings, overrides and isolates: they take no column, but a terminal
// that obeys them reorders the rest of the row, cells and padding alike.
bool isBidiControl(char32_t character) {
  return (character >= 0x202A && character <= 0x202E) ||
         (character >= 0x2066 && character <= 0x2069);
}

// cat -v's form of one byte, or of a control character below U+0100.
void appendCatV(std::string& out, char32_t value) {
  auto byte = static_cast<unsigned char>(value);
  if (byte >= kHighBit) {
    out += "M-";
    byte = static_cast<unsigned char>(byte - kHighBit);
  }
  if (byte < 0x20 || byte == kDelete) {
    out += '^';
    out += byte == kDelete ? '?' : static_cast<char>(byte + kCaretOffset);
  } else {
    out += static_cast<char>(byte);
  }
}

void appendCodePoint(std::string& out, char32_t character) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  constexpr int kBitsPerDigit = 4;
  constexpr int kLeastDigits = 4;
  int digits = kLeastDigits;
  while (digits < 8 && (character >> (digits * kBitsPerDigit)) != 0) {
    ++digits;
  }
  out += "<U+";
  for (int digit = digits - 1; digit >= 0; --digit) {
    out += kDigits[(character >> (digit * kBitsPerDigit)) & 0xFU];
  }
  out += '>';
}

// The visible form of a character that the terminal must not be sent; it is
// ASCII, one column a byte.
void appendShownForm(std::string& out, char32_t character) {
  if (isControl(character)) {
    appendCatV(out, character);
  } else {
    appendCodePoint(out, character);
  }
}

// The length of the well-formed UTF-8 sequence that bytes starts with, its
// character in character; 0 if it starts with none.
std::size_t utf8Sequence(std::string_view bytes, char32_t& character) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  std::size_t length = 0;
  // The range of the second byte, narrower after some leads: it excludes
  // overlong forms, surrogates and code points past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0FU;
    low = lead == 0xE0 ? 0xA0 : low;
    high = lead == 0xED ? 0x9F : high;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07U;
    low = lead == 0xF0 ? 0x90 : low;
    high = lead == 0xF4 ? 0x8F : high;
  } else {
    return 0;
  }
  if (bytes.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) {
      return 0;
    }
    character = (character << 6U) | (next & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  return length;
}

// Each byte takes one column, so the columns are the shown form's length.
ShownText shownByBytes(std::string_view text, Encoding encoding) {
  ShownText shown{{}, 0};
  shown.text.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t character = byte;
    std::size_t length = 1;
    if (byte >= kHighBit && encoding == Encoding::kAscii) {
      length = utf8Sequence(text.substr(i), character);
      if (length == 0) {
        length = 1;  // a lone byte, shown below if it is 0x80 to 0x9F
        character = byte;
      }
    }
    if (isControl(character) || isBidiControl(character)) {
      appendShownForm(shown.text, character);
    } else {
      shown.text.append(text.substr(i, length));
    }
    i += length;
  }
  shown.columns = shown.text.size();
  return shown;
}

// One character at the start of some bytes, as a codeset decodes it.
struct Decoded {
  std::size_t length;  // its bytes; 0 if the first byte is part of none
  char32_t character;
  int width;  // its columns, -1 if it is not printable
};

// Each character that decode finds in text, kept or shown, and measured.
// decode is called with the text from each character on; the columns it
// tells are counted for a character kept, the shown form's length for one
// shown.
template <typename Decode>
ShownText shownByCharacters(std::string_view text, Decode decode) {
  ShownText shown{{}, 0};
  shown.text.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t before = shown.text.size();
    const Decoded next = decode(text.substr(i));
    if (next.length == 0) {
      // Invalid here, or cut by the end of the text: shown alone, and the
      // next byte starts afresh.
      appendCatV(shown.text, static_cast<unsigned char>(text[i]));
      shown.columns += shown.text.size() - before;
      ++i;
      continue;
    }
    if (isControl(next.character) || isBidiControl(next.character) ||
        next.width < 0) {
      appendShownForm(shown.text, next.character);
      shown.columns += shown.text.size() - before;
    } else {
      shown.text.append(text.substr(i, next.length));
      shown.columns += static_cast<std::size_t>(next.width);
    }
    i += next.length;
  }
  return shown;
}

// UTF-8 decoded here, whatever the locale, measured by the program's table.
Decoded decodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  Decoded next{1, lead, 0};
  if (lead >= kHighBit) {
    next.length = utf8Sequence(bytes, next.character);
  }
  next.width = characterWidth(next.character);
  return next;
}

#if defined(MEDIA_HAVE_WCWIDTH)

// Decoded by mbrtowc in the current LC_CTYPE, measured by wcwidth.
ShownText shownInLocale(std::string_view text) {
  std::mbstate_t state{};
  return shownByCharacters(text, [&state](std::string_view bytes) {
    wchar_t wide = 0;
    const std::size_t length =
        std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    if (length == static_cast<std::size_t>(-1) ||
        length == static_cast<std::size_t>(-2)) {
      state = std::mbstate_t{};
      return Decoded{0, 0, -1};
    }
    // glibc's and macOS's wchar_t holds the Unicode code point.
    return Decoded{length == 0 ? 1 : length,  // 0: a NUL byte
                   static_cast<char32_t>(wide), wcwidth(wide)};
  });
}

#else

// Without wcwidth the C library cannot tell a character's columns: the text
// is read as UTF-8, by the program itself.
ShownText shownInLocale(std::string_view text) {
  return shownByCharacters(text, decodeUtf8);
}

#endif

}  // namespace

ShownText shownOnTerminal(std::string_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return shownByCharacters(text, decodeUtf8);
    case Encoding::kMultibyte:
      return shownInLocale(text);
    case Encoding::kAscii:
    case Encoding::kSingleByte:
      break;
  }
  return shownByBytes(text, encoding);
}

namespace {

// Whether bytes, shorter than the UTF-8 sequence that their lead begins, are
// the start of a well-formed one.
bool beginsUtf8Sequence(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0xC2 || lead > 0xF4) {
    return false;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (bytes.size() >= length) {
    return false;
  }
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < low || next > high) {
      return false;
    }
    low = 0x80;
    high = 0xBF;
  }
  return true;
}

std::size_t utf8CharacterLength(std::string_view text) {
  if (static_cast<unsigned char>(text[0]) < kHighBit) {
    return 1;
  }
  char32_t character = 0;
  const std::size_t length = utf8Sequence(text, character);
  if (length != 0) {
    return length;
  }
  return beginsUtf8Sequence(text) ? 0 : 1;
}

#if defined(MEDIA_HAVE_WCWIDTH)

std::size_t localeCharacterLength(std::string_view text) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t length =
      std::mbrtowc(&wide, text.data(), text.size(), &state);
  if (length == static_cast<std::size_t>(-2)) {
    return 0;
  }
  if (length == static_cast<std::size_t>(-1) || length == 0) {
    return 1;  // a byte of no character, or NUL
  }
  return length;
}

#else

std::size_t localeCharacterLength(std::string_view text) {
  return utf8CharacterLength(text);
}

#endif

}  // namespace

std::size_t characterLength(std::string_view text, Encoding encoding) {
  if (text.empty()) {
    return 0;
  }
  switch (encoding) {
    case Encoding::kMultibyte:
      return localeCharacterLength(text);
    case Encoding::kSingleByte:
      return 1;
    case Encoding::kAscii:
    case Encoding::kUtf8:
      break;
  }
  return utf8CharacterLength(text);
}

}  // namespace media_collection
