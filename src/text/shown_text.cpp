#include "text/shown_text.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "text/character_width.h"
#include "text/codeset.h"
#include "text/utf8.h"

#if defined(MEDIA_HAVE_WCWIDTH)
#include <cwchar>
#include <cwctype>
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

// Each byte takes one column, so the columns are the shown form's length.
ShownText shownByBytes(std::string_view text, Encoding encoding) {
  ShownText shown{{}, 0};
  shown.text.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    char32_t character = byte;
    std::size_t length = 1;
    if (byte >= kHighBit && encoding == Encoding::kCLocale) {
      const Utf8Character decoded = decodeUtf8(text.substr(i));
      if (decoded.length != 0) {
        length = decoded.length;
        character = decoded.codePoint;
      }  // else a lone byte, shown below if it is 0x80 to 0x9F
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
  std::size_t length = 0;  // its bytes; 0 if the first byte is part of none
  int width = -1;          // its columns, -1 if it is not printable
  // Its Unicode code point, where the codeset's characters are known by
  // theirs; without one, width alone tells whether it is sent as it is.
  std::optional<char32_t> codePoint;
};

bool sentAsItIs(const Decoded& next) {
  return next.width >= 0 &&
         !(next.codePoint &&
           (isControl(*next.codePoint) || isBidiControl(*next.codePoint)));
}

// Each character that decode finds in text, kept or shown, and measured.
// decode is called with the text from each character on; the columns it
// tells are counted for a character kept, the shown form's length for one
// shown. A character without a code point is shown by its bytes.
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
    if (sentAsItIs(next)) {
      shown.text.append(text.substr(i, next.length));
      shown.columns += static_cast<std::size_t>(next.width);
    } else {
      if (next.codePoint) {
        appendShownForm(shown.text, *next.codePoint);
      } else {
        for (const char byte : text.substr(i, next.length)) {
          appendCatV(shown.text, static_cast<unsigned char>(byte));
        }
      }
      shown.columns += shown.text.size() - before;
    }
    i += next.length;
  }
  return shown;
}

// UTF-8 decoded here, whatever the locale, measured by the program's table.
Decoded decodedByTable(std::string_view bytes) {
  const Utf8Character decoded = decodeUtf8(bytes);
  return {decoded.length, characterWidth(decoded.codePoint), decoded.codePoint};
}

#if defined(MEDIA_HAVE_WCWIDTH)

// A character that mbrtowc gives in wide, of length bytes, measured by
// wcwidth. Where wchar_t is not known to hold the Unicode code point, it is
// the locale's own number for the character (the BSDs' and macOS's in a
// multibyte codeset other than UTF-8), and only the C library can tell
// what is a control and what is printable.
Decoded inLocale(std::size_t length, wchar_t wide) {
  if constexpr (kWideIsCodePoint) {
    return {length, wcwidth(wide), static_cast<char32_t>(wide)};
  } else {
    // NOLINTNEXTLINE(bugprone-signed-char-misuse,cert-str34-c): wide, not char
    const auto character = static_cast<std::wint_t>(wide);
    const bool sent =
        std::iswprint(character) != 0 && std::iswcntrl(character) == 0;
    return {length, sent ? wcwidth(wide) : -1, std::nullopt};
  }
}

// Decoded by mbrtowc in the current LC_CTYPE, measured by wcwidth.
ShownText shownInLocale(std::string_view text) {
  std::mbstate_t state{};
  return shownByCharacters(text, [&state](std::string_view bytes) {
    wchar_t wide = 0;
    std::size_t length =
        std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    if (length == 0 && wide != L'\0') {
      // Some codesets (glibc's JIS X 0213 and Big5-HKSCS) decode one
      // sequence into two characters, and give the second at the next call
      // without consuming a byte. Its bytes went out with the first, which
      // the terminal shows with it; this byte is decoded afresh.
      state = std::mbstate_t{};
      length = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
    }
    if (length == static_cast<std::size_t>(-1) ||
        length == static_cast<std::size_t>(-2) ||
        (length == 0 && wide != L'\0')) {
      state = std::mbstate_t{};
      return Decoded{0, -1, std::nullopt};
    }
    return inLocale(length == 0 ? 1 : length, wide);  // 0: a NUL byte
  });
}

#else

// Without wcwidth the C library cannot tell a character's columns: the text
// is read as UTF-8, by the program itself.
ShownText shownInLocale(std::string_view text) {
  return shownByCharacters(text, decodedByTable);
}

#endif

}  // namespace

ShownText shownOnTerminal(std::string_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return shownByCharacters(text, decodedByTable);
    case Encoding::kMultibyte:
      return shownInLocale(text);
    case Encoding::kCLocale:
    case Encoding::kSingleByte:
      break;
  }
  return shownByBytes(text, encoding);
}

namespace {

// A well-formed sequence, the first bytes of one that text cuts short (0),
// or a byte of none.
std::size_t utf8CharacterLength(std::string_view text) {
  const Utf8Character decoded = decodeUtf8(text);
  if (decoded.length != 0) {
    return decoded.length;
  }
  return utf8CutAtEnd(text) == text.size() ? 0 : 1;
}

#if defined(MEDIA_HAVE_WCWIDTH)

// The current LC_CTYPE decodes the euro sign's UTF-8 bytes, and only
// those, as U+20AC: a codeset that is not UTF-8 (GB18030, EUC-JP, Big5)
// makes them another character, or none.
bool localeIsUtf8() {
  if constexpr (!kWideIsCodePoint) {
    return false;  // such a locale is read as Encoding::kUtf8
  }
  constexpr std::string_view kEuro = "\xe2\x82\xac";
  constexpr wchar_t kEuroSign = 0x20AC;
  std::mbstate_t state{};
  wchar_t wide = 0;
  return std::mbrtowc(&wide, kEuro.data(), kEuro.size(), &state) ==
             kEuro.size() &&
         wide == kEuroSign;
}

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

bool localeIsUtf8() { return true; }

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
    case Encoding::kCLocale:
    case Encoding::kUtf8:
      break;
  }
  return utf8CharacterLength(text);
}

bool charactersAreUtf8(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return true;
    case Encoding::kMultibyte:
      return localeIsUtf8();
    case Encoding::kCLocale:
    case Encoding::kSingleByte:
      break;
  }
  return false;
}

}  // namespace media_collection
