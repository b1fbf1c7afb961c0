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

#else

bool terminalOpensForReading() { return false; }

TerminalRead readTerminalLine(std::string& /*line*/,
                              std::string_view /*prompt*/) {
  stopCatchingInterrupts();
  return TerminalRead::kUnavailable;
}

#endif

}  // namespace media_collection
