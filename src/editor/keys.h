// The keys of a terminal as its bytes bring them: the line editor's keys in
// the forms that xterm, rxvt, the Linux console, tmux and screen send, a
// character to put in, and every other escape sequence read whole, so that
// none of its bytes lands in the answer.

#ifndef MEDIA_COLLECTION_EDITOR_KEYS_H_
#define MEDIA_COLLECTION_EDITOR_KEYS_H_

#include <cstddef>
#include <string_view>

#include "text/encoding.h"

namespace media_collection {

enum class EditKey {
  kIgnored,        // a sequence or a control that does nothing
  kCharacter,      // the key's bytes are one character to put in
  kLiteral,        // Ctrl-V: the byte after it, to put in as it is
  kEnter,          // CR, LF
  kLeft,           // Left, Ctrl-B
  kRight,          // Right, Ctrl-F
  kWordLeft,       // Alt-B, Ctrl-Left, Alt-Left
  kWordRight,      // Alt-F, Ctrl-Right, Alt-Right
  kHome,           // Home, Ctrl-A
  kEnd,            // End, Ctrl-E
  kBackspace,      // DEL, Ctrl-H
  kDelete,         // Delete
  kDeleteOrEnd,    // Ctrl-D
  kDeleteToStart,  // Ctrl-U
  kDeleteToEnd,    // Ctrl-K
  kDeleteWord,     // Ctrl-W: back to a blank
  kCutWordLeft,    // Alt-Backspace: back to a word's start
  kCutWordRight,   // Alt-D: on to a word's end
  kYank,           // Ctrl-Y
  kTranspose,      // Ctrl-T
  kComplete,       // Tab
  kSearch,         // Ctrl-R
  kAbort,          // Ctrl-G
  kPrevious,       // Up, Ctrl-P
  kNext,           // Down, Ctrl-N
  kClearScreen,    // Ctrl-L
  kPasteStart,     // a bracketed paste's start marker, ESC [ 2 0 0 ~
  kPasteEnd,       // its end marker, ESC [ 2 0 1 ~
};

struct KeyRead {
  std::size_t length;  // the key's bytes; 0 when they are cut short
  EditKey key;
};

// The key that bytes begin with, a character split as the listing splits
// text in encoding. A sequence broken off by a byte that cannot continue it
// is a key of the bytes before that one. Requires: bytes is not empty.
KeyRead readKey(std::string_view bytes, Encoding encoding);

// The same within a bracketed paste, where only the end marker and a line
// end (kEnter) are keys: every other byte, a control or ESC, is a
// character (kCharacter). Requires: bytes is not empty.
KeyRead readPastedKey(std::string_view bytes, Encoding encoding);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_KEYS_H_
