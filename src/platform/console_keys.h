// A Windows console's key events made the bytes that xterm sends for the
// same keys, so that the line editor reads a key at a console as it reads
// it at a Unix terminal: an arrow by its virtual key, with Ctrl, Alt and
// Shift as xterm's modifier parameter (Ctrl-Left: ESC [ 1 ; 5 D); a
// character by its UTF-16 units, a surrogate pair joined, in UTF-8; Alt and
// a character as ESC and the character. Portable, so that every build tests
// it; the Windows console checks the numbers below against its headers.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_KEYS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_KEYS_H_

#include <cstdint>
#include <string>

#include "text/utf16.h"

namespace media_collection {

// The virtual keys that are read by their code, as Windows numbers them
// (VK_BACK and the rest).
constexpr std::uint16_t kKeyBackspace = 0x08;
constexpr std::uint16_t kKeyTab = 0x09;
constexpr std::uint16_t kKeyEnter = 0x0D;
constexpr std::uint16_t kKeyShift = 0x10;
constexpr std::uint16_t kKeyControl = 0x11;
constexpr std::uint16_t kKeyAlt = 0x12;
constexpr std::uint16_t kKeyCapsLock = 0x14;
constexpr std::uint16_t kKeyEscape = 0x1B;
constexpr std::uint16_t kKeySpace = 0x20;
constexpr std::uint16_t kKeyPageUp = 0x21;
constexpr std::uint16_t kKeyPageDown = 0x22;
constexpr std::uint16_t kKeyEnd = 0x23;
constexpr std::uint16_t kKeyHome = 0x24;
constexpr std::uint16_t kKeyLeft = 0x25;
constexpr std::uint16_t kKeyUp = 0x26;
constexpr std::uint16_t kKeyRight = 0x27;
constexpr std::uint16_t kKeyDown = 0x28;
constexpr std::uint16_t kKeyInsert = 0x2D;
constexpr std::uint16_t kKeyDelete = 0x2E;
constexpr std::uint16_t kKeyA = 0x41;  // the letters are their capitals
constexpr std::uint16_t kKeyZ = 0x5A;
constexpr std::uint16_t kKeyLeftWindows = 0x5B;
constexpr std::uint16_t kKeyRightWindows = 0x5C;
constexpr std::uint16_t kKeyF1 = 0x70;
constexpr std::uint16_t kKeyF12 = 0x7B;
constexpr std::uint16_t kKeyNumLock = 0x90;
constexpr std::uint16_t kKeyScrollLock = 0x91;
constexpr std::uint16_t kKeyLeftShift = 0xA0;  // to the right Alt, 0xA5
constexpr std::uint16_t kKeyRightAlt = 0xA5;

// The control keys' state of a key event (RIGHT_ALT_PRESSED and the rest).
// AltGr is the right Alt with the left Ctrl.
constexpr std::uint32_t kRightAltPressed = 0x0001;
constexpr std::uint32_t kLeftAltPressed = 0x0002;
constexpr std::uint32_t kRightCtrlPressed = 0x0004;
constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
constexpr std::uint32_t kShiftPressed = 0x0010;

// One key event, as KEY_EVENT_RECORD holds it.
struct ConsoleKey {
  std::uint16_t virtualKey = 0;
  char16_t unit = 0;  // the UTF-16 unit that the key types; 0 for none
  std::uint32_t controls = 0;
  bool down = true;
  std::uint16_t repeat = 1;
};

// Turns key events, in the order that the console gives them, into bytes.
// It holds the high surrogate of a character whose low one is still to
// come, perhaps in the next read.
class ConsoleKeys {
 public:
  // Appends to bytes what xterm sends for key, repeat times over. A key
  // going up, and a modifier going down alone, send nothing; so does a key
  // that xterm has no bytes for. The one key going up that sends is Alt, with
  // the character typed by its code on the keypad.
  void append(const ConsoleKey& key, std::string& bytes);

 private:
  void appendUnit(char16_t unit, bool alt, std::string& bytes);

  Utf16Joiner joiner_;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_KEYS_H_
