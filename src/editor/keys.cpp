#include "editor/keys.h"

#include <cstddef>
#include <string_view>

#include "text/shown_text.h"

namespace media_collection {

namespace {

constexpr char kEscape = '\x1b';
// Longer than any key's: a sequence still open after this many bytes is
// taken as it stands, so that a stray ESC [ cannot hold the rest of a paste.
constexpr std::size_t kLongestSequence = 64;

constexpr char control(char letter) { return static_cast<char>(letter & 0x1F); }

bool within(char byte, int low, int high) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

// The final byte of ESC [ A or ESC O A and the like, without parameters.
EditKey cursorKey(char final) {
  switch (final) {
    case 'A':
      return EditKey::kPrevious;
    case 'B':
      return EditKey::kNext;
    case 'C':
      return EditKey::kRight;
    case 'D':
      return EditKey::kLeft;
    case 'H':
      return EditKey::kHome;
    case 'F':
      return EditKey::kEnd;
    default:
      return EditKey::kIgnored;
  }
}

// The parameter of ESC [ n ~.
EditKey tildeKey(std::string_view parameter) {
  if (parameter == "1" || parameter == "7") {
    return EditKey::kHome;
  }
  if (parameter == "4" || parameter == "8") {
    return EditKey::kEnd;
  }
  if (parameter == "3") {
    return EditKey::kDelete;
  }
  return EditKey::kIgnored;
}

// ESC [ and what follows: the Linux console's function keys (ESC [ [ A), an
// X10 mouse report (ESC [ M and three bytes of any value), or a control
// sequence: parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte
// 0x40-0x7E (SGR mouse reports, ESC [ < ... M, among them).
KeyRead readControlSequence(std::string_view bytes) {
  constexpr std::size_t kLinuxFunctionKey = 4;
  constexpr std::size_t kMouseReport = 6;
  constexpr std::size_t kIntroducer = 2;
  if (bytes.size() <= kIntroducer) {
    return {0, EditKey::kIgnored};
  }
  if (bytes[kIntroducer] == '[' || bytes[kIntroducer] == 'M') {
    const std::size_t length =
        bytes[kIntroducer] == '[' ? kLinuxFunctionKey : kMouseReport;
    return {bytes.size() < length ? 0 : length, EditKey::kIgnored};
  }
  std::size_t end = kIntroducer;
  while (end < bytes.size() && end < kLongestSequence &&
         within(bytes[end], 0x30, 0x3F)) {
    ++end;
  }
  const std::size_t parametersEnd = end;
  while (end < bytes.size() && end < kLongestSequence &&
         within(bytes[end], 0x20, 0x2F)) {
    ++end;
  }
  if (end == kLongestSequence) {
    return {end, EditKey::kIgnored};
  }
  if (end == bytes.size()) {
    return {0, EditKey::kIgnored};
  }
  if (!within(bytes[end], 0x40, 0x7E)) {
    return {end, EditKey::kIgnored};
  }
  const std::string_view parameters =
      bytes.substr(kIntroducer, parametersEnd - kIntroducer);
  EditKey key = EditKey::kIgnored;
  if (parametersEnd == end && bytes[end] == '~') {
    key = tildeKey(parameters);
  } else if (parametersEnd == end && parameters.empty()) {
    key = cursorKey(bytes[end]);
  }
  return {end + 1, key};
}

// ESC and what follows: a control sequence, ESC O and one byte (the cursor
// keys in application mode, F1 to F4), or Alt and a character.
KeyRead readEscape(std::string_view bytes, Encoding encoding) {
  if (bytes.size() < 2) {
    return {0, EditKey::kIgnored};
  }
  if (bytes[1] == '[') {
    return readControlSequence(bytes);
  }
  if (bytes[1] == 'O') {
    return bytes.size() < 3 ? KeyRead{0, EditKey::kIgnored}
                            : KeyRead{3, cursorKey(bytes[2])};
  }
  const std::size_t length = characterLength(bytes.substr(1), encoding);
  return {length == 0 ? 0 : 1 + length, EditKey::kIgnored};
}

}  // namespace

KeyRead readKey(std::string_view bytes, Encoding encoding) {
  const char first = bytes[0];
  switch (first) {
    case kEscape:
      return readEscape(bytes, encoding);
    case control('V'):
      return {bytes.size() < 2 ? 0U : 2U, EditKey::kLiteral};
    case '\r':
    case '\n':
      return {1, EditKey::kEnter};
    case '\x7f':
    case control('H'):
      return {1, EditKey::kBackspace};
    case '\t':
      return {1, EditKey::kCharacter};
    case control('B'):
      return {1, EditKey::kLeft};
    case control('F'):
      return {1, EditKey::kRight};
    case control('A'):
      return {1, EditKey::kHome};
    case control('E'):
      return {1, EditKey::kEnd};
    case control('D'):
      return {1, EditKey::kDeleteOrEnd};
    case control('U'):
      return {1, EditKey::kDeleteToStart};
    case control('K'):
      return {1, EditKey::kDeleteToEnd};
    case control('W'):
      return {1, EditKey::kDeleteWord};
    case control('P'):
      return {1, EditKey::kPrevious};
    case control('N'):
      return {1, EditKey::kNext};
    case control('L'):
      return {1, EditKey::kClearScreen};
    default:
      break;
  }
  if (within(first, 0x00, 0x1F)) {
    return {1, EditKey::kIgnored};
  }
  const std::size_t length = characterLength(bytes, encoding);
  return {length, EditKey::kCharacter};
}

}  // namespace media_collection
