#include "editor/keys.h"

#include <cstddef>
#include <string_view>

#include "text/shown_text.h"

namespace media_collection {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kDeleteByte = '\x7f';
// Longer than any key's: a sequence still open after this many bytes is
// taken as it stands, so that a stray ESC [ cannot hold the rest of a paste.
constexpr std::size_t kLongestSequence = 64;
constexpr std::string_view kPasteEndMarker = "\x1b[201~";

constexpr char control(char letter) { return static_cast<char>(letter & 0x1F); }

bool within(char byte, int low, int high) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

// The final byte of ESC [ A or ESC O A and the like.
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

// rxvt's modified arrows, a to d for A to D: ESC [ a with Shift, ESC O a with
// Ctrl.
EditKey rxvtKey(char final) {
  if (final < 'a' || final > 'd') {
    return EditKey::kIgnored;
  }
  return cursorKey(static_cast<char>(final - 'a' + 'A'));
}

// What Alt or Ctrl makes of a cursor key: Left and Right go by words; Up,
// Down, Home and End stay the plain keys.
EditKey byWords(EditKey key) {
  switch (key) {
    case EditKey::kLeft:
      return EditKey::kWordLeft;
    case EditKey::kRight:
      return EditKey::kWordRight;
    case EditKey::kWordLeft:
    case EditKey::kWordRight:
    case EditKey::kPrevious:
    case EditKey::kNext:
    case EditKey::kHome:
    case EditKey::kEnd:
      return key;
    default:
      return EditKey::kIgnored;
  }
}

// The parameters of a control sequence: the key's number and xterm's
// modifier after a semicolon, 1 plus Shift 1, Alt 2 and Ctrl 4 (2 to 8); 1
// where there is none, 0 where it is not one.
struct Parameters {
  std::string_view number;
  int modifier;
};

Parameters splitParameters(std::string_view parameters) {
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string_view::npos) {
    return {parameters, 1};
  }
  const std::string_view modifier = parameters.substr(semicolon + 1);
  const bool valid = modifier.size() == 1 && within(modifier[0], '2', '8');
  return {parameters.substr(0, semicolon), valid ? modifier[0] - '0' : 0};
}

EditKey withModifier(EditKey key, int modifier) {
  constexpr int kAltOrCtrl = 2 | 4;
  if (modifier == 1 || key == EditKey::kIgnored) {
    return key;
  }
  if (((modifier - 1) & kAltOrCtrl) == 0) {
    return key;  // Shift alone
  }
  return byWords(key);
}

// ESC [ n ~, and rxvt's ESC [ n ^ (Ctrl), ESC [ n @ (Ctrl and Shift) and
// ESC [ n $ (Shift): Home and End with any modifier; Delete and the markers
// of a bracketed paste only plain.
EditKey numberedKey(Parameters parameters, char final) {
  const std::string_view number = parameters.number;
  if (parameters.modifier == 0) {
    return EditKey::kIgnored;
  }
  if (number == "1" || number == "7") {
    return EditKey::kHome;
  }
  if (number == "4" || number == "8") {
    return EditKey::kEnd;
  }
  if (final != '~' || parameters.modifier != 1) {
    return EditKey::kIgnored;
  }
  if (number == "3") {
    return EditKey::kDelete;
  }
  if (number == "200") {
    return EditKey::kPasteStart;
  }
  if (number == "201") {
    return EditKey::kPasteEnd;
  }
  return EditKey::kIgnored;
}

// The key of a whole control sequence, by its parameters and final byte.
EditKey sequenceKey(std::string_view parameters, char final) {
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    return numberedKey(splitParameters(parameters), final);
  }
  if (parameters.empty()) {
    const EditKey key = cursorKey(final);
    return key == EditKey::kIgnored ? rxvtKey(final) : key;
  }
  const Parameters split = splitParameters(parameters);
  if (split.number != "1" || split.modifier < 2) {
    return EditKey::kIgnored;
  }
  return withModifier(cursorKey(final), split.modifier);
}

// ESC [ and what follows: the Linux console's function keys (ESC [ [ A), an
// X10 mouse report (ESC [ M and three bytes of any value), or a control
// sequence: parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte
// 0x40-0x7E (SGR mouse reports, ESC [ < ... M, among them). rxvt ends its
// Shift forms with $, an intermediate: there it is the final byte.
KeyRead readControlSequence(std::string_view bytes) {
  constexpr std::size_t kLinuxFunctionKey = 4;
  constexpr std::size_t kMouseReport = 6;
  constexpr std::size_t kIntroducer = 2;
  if (bytes.size() == kIntroducer) {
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
  const std::string_view parameters =
      bytes.substr(kIntroducer, parametersEnd - kIntroducer);
  if (end < bytes.size() && bytes[end] == '$' && !parameters.empty()) {
    return {end + 1, sequenceKey(parameters, '$')};
  }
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
  const EditKey key = parametersEnd == end ? sequenceKey(parameters, bytes[end])
                                           : EditKey::kIgnored;
  return {end + 1, key};
}

// ESC O and one byte: the cursor keys in application mode, rxvt's Ctrl
// forms (ESC O a to d), F1 to F4.
KeyRead readSs3(std::string_view bytes) {
  constexpr std::size_t kLength = 3;
  if (bytes.size() < kLength) {
    return {0, EditKey::kIgnored};
  }
  const EditKey plain = cursorKey(bytes[2]);
  return {kLength,
          plain != EditKey::kIgnored ? plain : byWords(rxvtKey(bytes[2]))};
}

// ESC and what follows: a control sequence, ESC O and one byte, a cursor key
// after an ESC of its own (Alt as the Linux console and others send it), or
// Alt and a character.
KeyRead readEscape(std::string_view bytes, Encoding encoding) {
  if (bytes.size() < 2) {
    return {0, EditKey::kIgnored};
  }
  switch (bytes[1]) {
    case '[':
      return readControlSequence(bytes);
    case 'O':
      return readSs3(bytes);
    case kEscape: {
      if (bytes.size() < 3) {
        return {0, EditKey::kIgnored};
      }
      if (bytes[2] != '[' && bytes[2] != 'O') {
        return {2, EditKey::kIgnored};
      }
      const std::string_view sequence = bytes.substr(1);
      const KeyRead inner = sequence[1] == '[' ? readControlSequence(sequence)
                                               : readSs3(sequence);
      return {inner.length == 0 ? 0 : 1 + inner.length, byWords(inner.key)};
    }
    case 'b':
    case 'B':
      return {2, EditKey::kWordLeft};
    case 'f':
    case 'F':
      return {2, EditKey::kWordRight};
    case 'd':
    case 'D':
      return {2, EditKey::kCutWordRight};
    case kDeleteByte:
    case control('H'):
      return {2, EditKey::kCutWordLeft};
    default:
      break;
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
    case kDeleteByte:
    case control('H'):
      return {1, EditKey::kBackspace};
    case '\t':
      return {1, EditKey::kComplete};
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
    case control('Y'):
      return {1, EditKey::kYank};
    case control('T'):
      return {1, EditKey::kTranspose};
    case control('R'):
      return {1, EditKey::kSearch};
    case control('G'):
      return {1, EditKey::kAbort};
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

KeyRead readPastedKey(std::string_view bytes, Encoding encoding) {
  const char first = bytes[0];
  if (first == kEscape) {
    if (bytes.substr(0, kPasteEndMarker.size()) == kPasteEndMarker) {
      return {kPasteEndMarker.size(), EditKey::kPasteEnd};
    }
    // The marker's first bytes, cut by the end of the read, wait for the
    // rest.
    const bool cut = bytes.size() < kPasteEndMarker.size() &&
                     kPasteEndMarker.starts_with(bytes);
    return {cut ? 0U : 1U, EditKey::kCharacter};
  }
  if (first == '\r' || first == '\n') {
    return {1, EditKey::kEnter};
  }
  if (within(first, 0x00, 0x1F) || first == kDeleteByte) {
    return {1, EditKey::kCharacter};
  }
  return {characterLength(bytes, encoding), EditKey::kCharacter};
}

}  // namespace media_collection
