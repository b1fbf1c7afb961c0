// What the answer loop (platform/answer_loop.h) asks of the terminal that
// it reads: every system call of an answer's life, behind one small
// interface, so that the loop itself makes none. Each platform implements
// it in its console file (console_posix.cpp, console_input_windows.cpp);
// the unit tests implement it with a terminal of their own in memory and
// drive the loop row by row.
//
// The notes that signals leave (Ctrl-C, fg, a stop, a resize) are not the
// port's: the loop is given them beside it (platform/console_state.h).

#ifndef MEDIA_COLLECTION_PLATFORM_TERMINAL_PORT_H_
#define MEDIA_COLLECTION_PLATFORM_TERMINAL_PORT_H_

#include <optional>
#include <string>
#include <string_view>

#include "editor/screen_size.h"

namespace media_collection {

enum class PortRead {
  kSome,     // bytes were appended
  kNothing,  // nothing there now: the read would have waited
  kZero,     // the read gave nothing: the end of input, or no byte typed
             // where the terminal gives what it has at once (VMIN 0)
  kFailed,   // the read failed, with the error given
};

enum class Wait {
  kReadable,   // something to read
  kSignalled,  // a signal came, and left its note
  kFailed,     // the wait failed and a short pause stood in for it
};

// The terminal's own settings, as they bear on reading an answer.
struct InputModes {
  bool canonical = true;         // the terminal gives whole lines, edited by it
  bool givesAtOnce = false;      // non-canonical with VMIN 0: a read of
                                 // nothing is no end of input
  bool keepsTypedAhead = false;  // noflsh: Ctrl-C and Ctrl-Z leave what was
                                 // typed in the terminal
  bool echoes = true;            // what is typed is to be seen
};

class TerminalPort {
 public:
  TerminalPort() = default;
  TerminalPort(const TerminalPort&) = delete;
  TerminalPort& operator=(const TerminalPort&) = delete;
  virtual ~TerminalPort() = default;

  // Appends to typed what the terminal holds now, without waiting: at most
  // one read's worth. On kFailed, error holds the errno value.
  virtual PortRead read(std::string& typed, int& error) = 0;

  // Waits until there is something to read or a signal leaves a note; no
  // note left before the call is missed. Where the wait cannot be had, a
  // short pause stands in.
  virtual Wait wait() = 0;

  // A short pause, after a wait that said readable and a read that gave
  // nothing, so that such a terminal is not asked in a spin.
  virtual void pause() = 0;

  // Whether the terminal has hung up.
  virtual bool hungUp() = 0;

  // The terminal's settings now; nothing where they cannot be had.
  virtual std::optional<InputModes> modes() = 0;

  // Throws away what the terminal holds and the program has not read: in
  // canonical mode, the half line typed.
  virtual void dropUnread() = 0;

  // The terminal's size now; 0 for what is not known.
  virtual ScreenSize size() = 0;

  // Whether the program's process group holds the terminal.
  virtual bool inForeground() = 0;

  // Whether the editor's modes are the terminal's now, set by the program.
  virtual bool editing() = 0;

  // Sets the editor's modes, where the program may; whether they are the
  // terminal's now.
  virtual bool startEditing() = 0;

  // Writes all of bytes to the terminal; false, with error set, where that
  // failed.
  virtual bool write(std::string_view bytes, int& error) = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_TERMINAL_PORT_H_
