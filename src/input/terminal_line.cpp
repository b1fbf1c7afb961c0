#include "input/terminal_line.h"

#include <string>
#include <string_view>

#include "input/interrupts.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "input/console_failure.h"
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cerrno>

#include "input/console_failure.h"
#endif

namespace media_collection {

#if defined(__unix__) || defined(__APPLE__)

namespace {

// A descriptor of its own on standard input's terminal, which never blocks:
// its open file is the program's, so that this changes nothing for the
// other programs that share the terminal. -1 when the terminal cannot be
// opened by its name, or the name leads to another device.
int openOwnTerminal() {
  const char* name = ttyname(STDIN_FILENO);
  if (name == nullptr) {
    return -1;
  }
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  const int descriptor = open(name, kFlags);
  if (descriptor < 0) {
    return -1;
  }
  struct stat own {};
  struct stat input {};
  if (fstat(descriptor, &own) != 0 || fstat(STDIN_FILENO, &input) != 0 ||
      !S_ISCHR(own.st_mode) || own.st_rdev != input.st_rdev) {
    static_cast<void>(close(descriptor));
    return -1;
  }
  return descriptor;
}

// Holds a descriptor from openOwnTerminal while one answer is read.
class OwnTerminal {
 public:
  OwnTerminal() : descriptor(openOwnTerminal()) {}
  OwnTerminal(const OwnTerminal&) = delete;
  OwnTerminal& operator=(const OwnTerminal&) = delete;
  ~OwnTerminal() {
    if (descriptor >= 0) {
      static_cast<void>(close(descriptor));
    }
  }

  [[nodiscard]] int get() const { return descriptor; }

 private:
  int descriptor;
};

bool wouldBlock(int error) {
#if EAGAIN == EWOULDBLOCK
  return error == EAGAIN;
#else
  return error == EAGAIN || error == EWOULDBLOCK;
#endif
}

// After fg the shell has written over the screen, so the prompt is no longer
// where the person looks; only the foreground job's output is seen there.
bool promptNeedsShowing() {
  return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 &&
         tcgetpgrp(STDIN_FILENO) == getpgrp();
}

}  // namespace

bool terminalOpensForReading() {
  const OwnTerminal terminal;
  return terminal.get() >= 0;
}

TerminalRead readTerminalLine(std::string& line, std::string_view prompt) {
  const OwnTerminal terminal;
  if (terminal.get() < 0) {
    stopCatchingInterrupts();
    return TerminalRead::kUnavailable;
  }
  while (true) {
    throwIfInterrupted();
    if (takeContinued() && promptNeedsShowing()) {
      std::cout << '\n' << prompt << std::flush;
      checkOutput();
    }
    // One byte at a time: a terminal that is not in canonical mode could
    // give more than this line, and what follows belongs to the next answer.
    char byte = '\0';
    const ssize_t got = read(terminal.get(), &byte, 1);
    const int error = errno;
    if (got == 1) {
      if (byte == '\n') {
        return TerminalRead::kLine;
      }
      line += byte;
    } else if (got == 0) {
      return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
    } else if (wouldBlock(error)) {
      if (waitForInput(terminal.get()) == WaitResult::kFailed) {
        stopCatchingInterrupts();
        return TerminalRead::kUnavailable;
      }
    } else if (error != EINTR || !interruptPressed()) {
      // The handlers let calls go on, so an interrupted read that Ctrl-C
      // does not explain is a failure like any other.
      throw ConsoleFailure("cannot read standard input", error);
    }
  }
}

#elif defined(_WIN32)

namespace {

HANDLE standardInput() { return GetStdHandle(STD_INPUT_HANDLE); }

// Ctrl-C at the console cuts a read short, empty, before the control
// handler, which runs on a thread of its own, may have noted it. Whether it
// was Ctrl-C: the note is awaited for a moment before the read counts as
// the end of input.
bool cutShortByInterrupt() {
  constexpr int kWaitMilliseconds = 200;
  for (int waited = 0; waited < kWaitMilliseconds && !interruptPressed();
       ++waited) {
    Sleep(1);
  }
  return interruptPressed();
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

// A console, not just a character device: _isatty is true for NUL too.
bool terminalOpensForReading() {
  DWORD mode = 0;
  return GetConsoleMode(standardInput(), &mode) != 0;
}

TerminalRead readTerminalLine(std::string& line, std::string_view /*prompt*/) {
  while (true) {
    // Where a Ctrl-C does not cut the read short (wine's console does not),
    // it is noted while the read waits and seen in the line that comes next:
    // that line is no answer, and none of it is left for the next prompt.
    if (interruptPressed() && !line.empty()) {
      dropRestOfLine();
    }
    throwIfInterrupted();
    char byte = '\0';
    DWORD got = 0;
    if (ReadFile(standardInput(), &byte, 1, &got, nullptr) == 0) {
      if (GetLastError() == ERROR_OPERATION_ABORTED && cutShortByInterrupt()) {
        continue;
      }
      throw ConsoleFailure("cannot read standard input", EIO);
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
    // The console ends each line with CR LF; a line of Ctrl-Z alone is its
    // end of input, as Ctrl-D is at a Unix terminal.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line == "\x1a") {
      line.clear();
      return TerminalRead::kEnd;
    }
    return TerminalRead::kLine;
  }
}

#else

bool terminalOpensForReading() { return false; }

TerminalRead readTerminalLine(std::string& /*line*/,
                              std::string_view /*prompt*/) {
  stopCatchingInterrupts();
  return TerminalRead::kUnavailable;
}

#endif

}  // namespace media_collection
