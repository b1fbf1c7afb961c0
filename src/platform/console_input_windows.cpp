#include "platform/console_input_windows.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "platform/answer_loop.h"
#include "platform/console.h"
#include "platform/console_control.h"
#include "platform/console_line.h"
#include "platform/console_modes_windows.h"
#include "platform/console_port_windows.h"
#include "platform/console_state.h"
#include "platform/errors_windows.h"
#include "text/utf16.h"

namespace media_collection {

namespace {

// Set at each Ctrl-C, or null if none could be made: written by
// readAtConsole, once, before the handler is installed, and only read
// afterwards.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
HANDLE interruptEvent = nullptr;

// The console's port and the answer loop over it.
struct Editing {
  Editing(const ConsoleHandles& handles, bool consoleDraws)
      : port(handles, signalNotes, consoleDraws),
        loop(port, signalNotes, decisions.encoding, true) {}

  ConsolePort port;
  AnswerLoop loop;
};

// Made by editAtConsole, where the program edits the answers.
std::optional<Editing>& editing() {
  static std::optional<Editing> made;
  return made;
}

}  // namespace

static_assert(kCtrlCEvent == CTRL_C_EVENT &&
              kCtrlBreakEvent == CTRL_BREAK_EVENT &&
              kCloseEvent == CTRL_CLOSE_EVENT &&
              kLogoffEvent == CTRL_LOGOFF_EVENT &&
              kShutdownEvent == CTRL_SHUTDOWN_EVENT);

extern "C" {
static BOOL WINAPI onConsoleControl(DWORD event) {
  if (answerTo(event) != ControlAnswer::kNoteInterrupt) {
    // Windows ends the program: the console is left as it was found.
    static_cast<void>(giveBackConsoleModes());
    return FALSE;
  }
  noteInterrupt();
  if (interruptEvent != nullptr) {
    static_cast<void>(SetEvent(interruptEvent));
  }
  return TRUE;
}
}

namespace {

HANDLE standardInput() { return GetStdHandle(STD_INPUT_HANDLE); }

// Ctrl-C at the console cuts a read short, empty, before the control
// handler, which runs on a thread of its own, may have noted it. Whether it
// was Ctrl-C: the handler's event is awaited for a moment before the read
// counts as the end of input. The event is reset before the note is
// looked at, so that a Ctrl-C taken earlier cannot end the wait, and none
// noted after the look can be missed.
bool cutShortByInterrupt() {
  constexpr DWORD kWaitMilliseconds = 200;
  HANDLE event = interruptEvent;
  if (event == nullptr) {
    Sleep(kWaitMilliseconds);
    return interruptNoted();
  }
  const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
  while (true) {
    static_cast<void>(ResetEvent(event));
    if (interruptNoted()) {
      return true;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      return false;
    }
    static_cast<void>(
        WaitForSingleObject(event, static_cast<DWORD>(deadline - now)));
  }
}

enum class UnitRead {
  kUnit,         // a UTF-16 unit was read
  kInterrupted,  // Ctrl-C cut the read short, and the handler has noted it
  kNothing,      // the read gave nothing, and no Ctrl-C explains that
  kFailed,       // the read failed
};

// Reads the next UTF-16 unit of standard input's console into unit; on
// kFailed, error holds the errno value of the failure.
UnitRead readUnit(wchar_t& unit, int& error) {
  DWORD got = 0;
  if (ReadConsoleW(standardInput(), &unit, 1, &got, nullptr) == 0) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_OPERATION_ABORTED && cutShortByInterrupt()) {
      return UnitRead::kInterrupted;
    }
    const int reason = errnoOfWin32(failure);
    error = reason != 0 ? reason : EIO;
    return UnitRead::kFailed;
  }
  if (got == 1) {
    return UnitRead::kUnit;
  }
  return cutShortByInterrupt() ? UnitRead::kInterrupted : UnitRead::kNothing;
}

// Reads the next UTF-16 unit that the console holds of the line being read;
// false where none can be read.
bool readHeldUnit(wchar_t& unit) {
  DWORD got = 0;
  return ReadConsoleW(standardInput(), &unit, 1, &got, nullptr) != 0 &&
         got == 1;
}

// A line of Ctrl-Z alone, as the console's line mode ends the input; the
// port puts Ctrl-Z into an edited answer as it is.
constexpr std::string_view kCtrlZLine = "\x1a";

// An answer in the console's own line mode, read one UTF-16 unit at a time.
TerminalRead readInLineMode(std::string& line, int& error) {
  Utf16Joiner joiner;  // holds a high surrogate read, its low one not yet
  while (true) {
    // Where a Ctrl-C does not cut the read short (wine's console does not),
    // it is noted while the read waits and seen in the line that comes next:
    // that line is no answer, and none of it is left for the next prompt.
    if (interruptNoted() && (!line.empty() || joiner.waiting())) {
      dropRestOfLine<wchar_t>(readHeldUnit);
    }
    if (takeInterrupt()) {
      return TerminalRead::kInterrupted;
    }
    wchar_t unit = 0;
    const UnitRead read = readUnit(unit, error);
    if (read == UnitRead::kInterrupted) {
      continue;
    }
    if (read == UnitRead::kFailed) {
      return TerminalRead::kFailed;
    }
    if (read == UnitRead::kUnit && unit != L'\n') {
      joiner.append(line, static_cast<char16_t>(unit));
      continue;
    }
    // The end of the line, or of the input.
    joiner.finish(line);
    if (read == UnitRead::kNothing) {
      return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
    }
    return endConsoleLine(line) == ConsoleLine::kEndOfInput
               ? TerminalRead::kEnd
               : TerminalRead::kLine;
  }
}

}  // namespace

bool readAtConsole() {
  interruptEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
}

bool editAtConsole() {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!takeEditingModes(standardInput(), output)) {
    return false;
  }
  // A console that writes escape sequences as characters (wine's) is drawn
  // on by its own calls, without the VT mode that it does not obey.
  const bool obeys = obeysEscapeSequences(output);
  if (!obeys) {
    giveBackOutputMode();
  }
  editing().emplace(ConsoleHandles{standardInput(), output, interruptEvent},
                    obeys);
  return true;
}

TerminalRead readConsoleLine(std::string_view prompt, const Offer& offer,
                             std::string& line, int& error) {
  if (!editing()) {
    return readInLineMode(line, error);
  }
  const TerminalRead read = editing()->loop.read(prompt, offer, line, error);
  if (read == TerminalRead::kLine && line == kCtrlZLine) {
    line.clear();
    return TerminalRead::kEnd;
  }
  return read;
}

bool makeInputBlockingAfter(int /*error*/) { return false; }

int endConsole() { return giveBackConsoleModes(); }

}  // namespace media_collection
