// The console on Windows.
//
// The C runtime opens the standard streams in text mode, which writes every
// LF as CR LF, drops the CR of a CR LF that it reads and ends the input at
// byte 0x1A; in binary mode a pipe or a file carries the same bytes as on
// any other system. At a console the program reads each answer from the
// console itself, under the console's line rules (platform/console_line.h),
// and a console control handler, which Windows runs on a thread of its own,
// notes Ctrl-C.

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/console_line.h"

namespace media_collection {

namespace {

// What the handler notes, for the program to find at its next look.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free);

// What startConsole decided: written there, once, and only read afterwards.
struct Decisions {
  bool answersFromConsole = false;
  bool outputIsConsole = false;
  Encoding encoding = Encoding::kAscii;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Decisions decisions;

}  // namespace

extern "C" {
static BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT) {
    return FALSE;  // Ctrl-Break and closing the console keep their defaults
  }
  interrupted = 1;
  return TRUE;
}
}

namespace {

HANDLE standardInput() { return GetStdHandle(STD_INPUT_HANDLE); }

// A console, not just a character device: _isatty is true for NUL too.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Ctrl-C at the console cuts a read short, empty, before the control
// handler, which runs on a thread of its own, may have noted it. Whether it
// was Ctrl-C: the note is awaited for a moment before the read counts as
// the end of input.
bool cutShortByInterrupt() {
  constexpr int kWaitMilliseconds = 200;
  for (int waited = 0; waited < kWaitMilliseconds && interrupted == 0;
       ++waited) {
    Sleep(1);
  }
  return interrupted != 0;
}

// Reads and drops what the console still holds of the line being read. It
// gives a line only once it is whole, so this cannot wait.
void dropRestOfLine() {
  char byte = '\0';
  DWORD got = 0;
  while (ReadFile(standardInput(), &byte, 1, &got, nullptr) != 0 && got == 1 &&
         byte != '\n') {
  }
}

}  // namespace

void startConsole() {
  // Where a stream is not open the switch fails, and there is nothing to
  // change.
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stderr), _O_BINARY));
  decisions.outputIsConsole = isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
  if (decisions.outputIsConsole) {
    // Without wcwidth a character's columns are unknown there: each byte
    // counts one, which is right for the single-byte code pages.
    constexpr UINT kUtf8 = 65001;
    decisions.encoding = GetConsoleOutputCP() == kUtf8
                             ? Encoding::kAscii
                             : Encoding::kConsoleCodePage;
  }
  decisions.answersFromConsole =
      isConsole(standardInput()) &&
      SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
}

bool answersFromTerminal() { return decisions.answersFromConsole; }

bool outputIsTerminal() { return decisions.outputIsConsole; }

Encoding outputEncoding() { return decisions.encoding; }

TerminalRead readTerminalLine(std::string& line, int& error) {
  while (true) {
    // Where a Ctrl-C does not cut the read short (wine's console does not),
    // it is noted while the read waits and seen in the line that comes next:
    // that line is no answer, and none of it is left for the next prompt.
    if (interrupted != 0 && !line.empty()) {
      dropRestOfLine();
    }
    if (takeInterrupt()) {
      return TerminalRead::kInterrupted;
    }
    char byte = '\0';
    DWORD got = 0;
    if (ReadFile(standardInput(), &byte, 1, &got, nullptr) == 0) {
      if (GetLastError() == ERROR_OPERATION_ABORTED && cutShortByInterrupt()) {
        continue;
      }
      error = EIO;
      return TerminalRead::kFailed;
    }
    if (got == 0) {
      if (cutShortByInterrupt()) {
        continue;
      }
      return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
    }
    if (byte != '\n') {
      line += byte;
      continue;
    }
    return endConsoleLine(line) == ConsoleLine::kEndOfInput
               ? TerminalRead::kEnd
               : TerminalRead::kLine;
  }
}

bool retryRead(int /*error*/) { return false; }

bool takeInterrupt() { return interrupted.exchange(0) != 0; }

}  // namespace media_collection
