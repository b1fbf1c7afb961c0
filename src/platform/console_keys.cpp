#include "platform/console_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace media_collection {

namespace {

constexpr char kEscape = '\x1b';
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr char16_t kLastLowSurrogate = 0xDFFF;
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDeleteCharacter = 0x7F;

bool isModifier(std::uint16_t key) {
  switch (key) {
    case kKeyShift:
    case kKeyControl:
    case kKeyAlt:
    case kKeyCapsLock:
    case kKeyLeftWindows:
    case kKeyRightWindows:
    case kKeyNumLock:
    case kKeyScrollLock:
      return true;
    default:
      return key >= kKeyLeftShift && key <= kKeyRightAlt;
  }
}

bool altHeld(std::uint32_t controls) {
  return (controls & (kLeftAltPressed | kRightAltPressed)) != 0;
}

bool ctrlHeld(std::uint32_t controls) {
  return (controls & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
}

bool shiftHeld(std::uint32_t controls) {
  return (controls & kShiftPressed) != 0;
}

// xterm's modifier parameter: 1, and 1 for Shift, 2 for Alt, 4 for Ctrl.
int modifiers(std::uint32_t controls) {
  return 1 + (shiftHeld(controls) ? 1 : 0) + (altHeld(controls) ? 2 : 0) +
         (ctrlHeld(controls) ? 4 : 0);
}

// ESC [ final, or ESC [ 1 ; m final with modifiers.
std::string cursorKey(char final, int modified) {
  std::string bytes{kEscape, '['};
  if (modified > 1) {
    bytes += "1;" + std::to_string(modified);
  }
  bytes += final;
  return bytes;
}

// ESC [ n ~, or ESC [ n ; m ~ with modifiers.
std::string tildeKey(int number, int modified) {
  std::string bytes{kEscape, '['};
  bytes += std::to_string(number);
  if (modified > 1) {
    bytes += ";" + std::to_string(modified);
  }
  bytes += '~';
  return bytes;
}

// F1 to F4 as ESC O P to S (ESC [ 1 ; m P with modifiers), the rest by
// their numbers, which skip 16 and 22.
std::string functionKey(int index, int modified) {
  constexpr std::array<char, 4> kFirstFour{'P', 'Q', 'R', 'S'};
  constexpr std::array<int, 8> kNumbers{15, 17, 18, 19, 20, 21, 23, 24};
  const auto at = static_cast<std::size_t>(index);
  if (at < kFirstFour.size()) {
    return modified > 1 ? cursorKey(kFirstFour.at(at), modified)
                        : std::string{kEscape, 'O', kFirstFour.at(at)};
  }
  return tildeKey(kNumbers.at(at - kFirstFour.size()), modified);
}

// The bytes of a key that is read by its virtual key, without the ESC that
// Alt puts before a plain key's byte; nothing for a key read by its
// character.
std::optional<std::string> keyBytes(const ConsoleKey& key) {
  const int modified = modifiers(key.controls);
  const bool ctrl = ctrlHeld(key.controls);
  switch (key.virtualKey) {
    case kKeyUp:
      return cursorKey('A', modified);
    case kKeyDown:
      return cursorKey('B', modified);
    case kKeyRight:
      return cursorKey('C', modified);
    case kKeyLeft:
      return cursorKey('D', modified);
    case kKeyHome:
      return cursorKey('H', modified);
    case kKeyEnd:
      return cursorKey('F', modified);
    case kKeyInsert:
      return tildeKey(2, modified);
    case kKeyDelete:
      return tildeKey(3, modified);
    case kKeyPageUp:
      return tildeKey(5, modified);
    case kKeyPageDown:
      return tildeKey(6, modified);
    case kKeyBackspace:
      return std::string(1, ctrl ? '\b' : '\x7f');
    case kKeyEscape:
      return std::string(1, kEscape);
    case kKeyEnter:
      return std::string(1, '\r');
    case kKeyTab:
      return shiftHeld(key.controls) ? cursorKey('Z', 1) : std::string(1, '\t');
    case kKeySpace:
      if (ctrl) {
        return std::string(1, '\0');
      }
      return std::nullopt;
    default:
      break;
  }
  if (key.virtualKey >= kKeyF1 && key.virtualKey <= kKeyF12) {
    return functionKey(key.virtualKey - kKeyF1, modified);
  }
  // Ctrl and a letter that types nothing (Ctrl-Alt-U, where the layout
  // gives Ctrl-Alt no character): the letter's control, as xterm sends it.
  if (key.unit == 0 && ctrl && key.virtualKey >= kKeyA &&
      key.virtualKey <= kKeyZ) {
    return std::string(1, static_cast<char>(key.virtualKey - kKeyA + 1));
  }
  return std::nullopt;
}

// Whether the sequence is one of xterm's own, which carries Alt in its
// modifier parameter, not as an ESC before it.
bool isSequence(const std::string& bytes) {
  return bytes.size() > 1 && bytes.front() == kEscape;
}

}  // namespace

void ConsoleKeys::append(const ConsoleKey& key, std::string& bytes) {
  const bool alt = altHeld(key.controls);
  if (!key.down) {
    if (key.virtualKey == kKeyAlt && key.unit != 0) {
      appendUnit(key.unit, false, bytes);
    }
    return;
  }
  if (isModifier(key.virtualKey)) {
    return;
  }
  const int times = std::max<int>(key.repeat, 1);
  if (const std::optional<std::string> special = keyBytes(key)) {
    joiner_.finish(bytes);
    for (int i = 0; i < times; ++i) {
      if (alt && !isSequence(*special)) {
        bytes += kEscape;
      }
      bytes += *special;
    }
    return;
  }
  if (key.unit == 0) {
    return;
  }
  // AltGr types a character of its own, which takes no ESC; Ctrl-Alt and a
  // control does.
  const bool control =
      key.unit < kFirstPrintable || key.unit == kDeleteCharacter;
  const bool escaped = alt && (!ctrlHeld(key.controls) || control);
  for (int i = 0; i < times; ++i) {
    appendUnit(key.unit, escaped, bytes);
  }
}

void ConsoleKeys::appendUnit(char16_t unit, bool alt, std::string& bytes) {
  const bool low = unit >= kFirstLowSurrogate && unit <= kLastLowSurrogate;
  if (!low) {
    // A high surrogate that waits gets no low one now: it is U+FFFD.
    joiner_.finish(bytes);
    if (alt) {
      bytes += kEscape;
    }
  }
  joiner_.append(bytes, unit);
}

}  // namespace media_collection
