// The console on a POSIX system.
//
// At a terminal a read that blocks cannot be made safe: Ctrl-C makes the
// terminal throw away the line it holds, and a read that then blocks waits
// for the next line, however the signal is handled. So the program reads
// each answer itself, a byte at a time, through a descriptor of its own on
// standard input's terminal that never blocks, and waits only in
// waitForInput, which no caught signal can outlast. That descriptor's open
// file is the program's, so that this changes nothing for the other
// programs that share the terminal, and the terminal's modes are left
// alone: canonical input, echo and line editing remain the terminal's own.
//
// The terminal's shared open file can be left non-blocking by any program
// run on it. Writes to a terminal then fail with EAGAIN whenever it is slow
// or output is held (Ctrl-S), so standard output, at a terminal, is written
// through a buffer of the program's own that makes the descriptor blocking
// again and goes on.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/output_buffer.h"
#include "text/codeset.h"

namespace media_collection {

namespace {

// What the handlers note, for the program to find at its next look: a
// handler can reach nothing but such globals, and a lock-free atomic is safe
// to set from one.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interrupted{0};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> continued{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

extern "C" {
static void onInterrupt(int /*signal*/) { interrupted = 1; }
static void onContinue(int /*signal*/) { continued = 1; }
}

namespace {

// What startConsole decided: written there, once, and only read afterwards.
struct Decisions {
  int ownTerminal = -1;  // the descriptor of our own, or -1: std::cin
  bool inputIsTerminal = false;
  bool outputIsTerminal = false;
  Encoding encoding = Encoding::kCLocale;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Decisions decisions;

// How long a wait lasts where the safe one cannot be had: a Ctrl-C that
// comes meanwhile is seen when it ends.
constexpr int kRetryMilliseconds = 50;

// POSIX lets EWOULDBLOCK be a value of its own.
bool wouldBlock(int error) {
  constexpr int kAlsoWouldBlock = EWOULDBLOCK;
  return error == EAGAIN || error == kAlsoWouldBlock;
}

void pauseBriefly() {
  constexpr long kNanosecondsPerMillisecond = 1'000'000;
  const timespec pause{0, kRetryMilliseconds * kNanosecondsPerMillisecond};
  static_cast<void>(nanosleep(&pause, nullptr));
}

// Waits for descriptor to be ready for events, at most kRetryMilliseconds,
// or ever where forever is set; a wait that fails is a pause instead.
void pollFor(int descriptor, short events, bool forever) {
  pollfd watched{descriptor, events, 0};
  if (poll(&watched, 1, forever ? -1 : kRetryMilliseconds) < 0 &&
      errno != EINTR) {
    pauseBriefly();
  }
}

// Clears O_NONBLOCK on descriptor; whether it was cleared.
bool makeBlocking(int descriptor) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  const int flags = fcntl(descriptor, F_GETFL);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  return flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

// Standard output at a terminal: its bytes go out with write(), which waits
// where the descriptor was left non-blocking instead of failing.
class TerminalOutput : public OutputBuffer {
 protected:
  bool send(std::span<const char>& pending) override {
    while (!pending.empty()) {
      const ssize_t written =
          write(STDOUT_FILENO, pending.data(), pending.size());
      if (written > 0) {
        pending = pending.subspan(static_cast<std::size_t>(written));
      } else if (written < 0 && wouldBlock(errno)) {
        // Blocking again, the next write waits; where that could not be
        // done, this does.
        if (!makeBlocking(STDOUT_FILENO)) {
          pollFor(STDOUT_FILENO, POLLOUT, true);
        }
      } else if (written == 0) {
        errno = EIO;  // a terminal that takes nothing would be asked forever
        return false;
      } else if (errno != EINTR) {
        return false;
      }
    }
    return true;
  }
};

// Whether signal was ignored when the program started; a failed query counts
// as ignored, so that the program leaves the signal alone.
bool ignoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) != 0 ||
         current.sa_handler == SIG_IGN;
}

bool handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a write that it interrupts goes on
  return sigaction(signal, &action, nullptr) == 0;
}

sigset_t caughtSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  sigaddset(&caught, SIGINT);
  sigaddset(&caught, SIGCONT);
  return caught;
}

// Unblocks the caught signals, which a failed call may have left blocked,
// or the program's starter may have blocked; a failure is mended at the
// next wait.
void unblockCaught() {
  const sigset_t caught = caughtSignals();
  static_cast<void>(sigprocmask(SIG_UNBLOCK, &caught, nullptr));
}

// A device that makes a new terminal at each open is not the terminal
// already open on standard input, though it has the same device number.
bool isCloningDevice(std::string_view name) {
  return name == "/dev/tty" || name.ends_with("/ptmx");
}

// A descriptor of our own on standard input's terminal, non-blocking, or -1
// when it cannot be opened by its name (after su, for instance) or the name
// leads elsewhere.
int openOwnTerminal() {
  const char* name = ttyname(STDIN_FILENO);
  if (name == nullptr || isCloningDevice(name)) {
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
  // The same node too: terminals of two pseudo-terminal mounts (a
  // container's and its host's) can share a device number.
  if (fstat(descriptor, &own) != 0 || fstat(STDIN_FILENO, &input) != 0 ||
      !S_ISCHR(own.st_mode) || own.st_rdev != input.st_rdev ||
      own.st_dev != input.st_dev || own.st_ino != input.st_ino) {
    static_cast<void>(close(descriptor));
    return -1;
  }
  return descriptor;
}

void catchInterrupts() {
  if (ignoredAtStart(SIGINT)) {
    return;
  }
  const int own = openOwnTerminal();
  if (own < 0) {
    return;
  }
  if (!handle(SIGINT, onInterrupt)) {
    static_cast<void>(close(own));
    return;
  }
  decisions.ownTerminal = own;
  // Without this the prompt is not shown again after fg; Ctrl-C still works.
  if (!ignoredAtStart(SIGCONT)) {
    static_cast<void>(handle(SIGCONT, onContinue));
  }
  unblockCaught();
}

bool signalCame() { return interrupted != 0 || continued != 0; }

enum class Wait { kReadable, kSignalled, kFailed };

// Waits in pselect with the caught signals unblocked, the rest of the mask
// as previous had it.
Wait waitUnblocked(int descriptor, const sigset_t& previous) {
  sigset_t waiting = previous;
  sigdelset(&waiting, SIGINT);
  sigdelset(&waiting, SIGCONT);
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(descriptor, &readable);
  const int ready =
      pselect(descriptor + 1, &readable, nullptr, nullptr, nullptr, &waiting);
  if (ready > 0) {
    return Wait::kReadable;
  }
  // An EINTR that no note explains counts as a failed wait, which a
  // repeated one must not turn into a spin.
  return ready < 0 && errno == EINTR && signalCame() ? Wait::kSignalled
                                                     : Wait::kFailed;
}

// Waits until descriptor has something to read or a caught signal comes.
// The signals are blocked from the test of their notes until pselect
// unblocks them, so that none can slip in between and leave the wait to
// outlast it. Where that wait cannot be had, a short one stands in.
Wait waitForInput(int descriptor) {
  const sigset_t caught = caughtSignals();
  sigset_t previous;
  sigemptyset(&previous);
  Wait result = Wait::kFailed;
  if (sigprocmask(SIG_BLOCK, &caught, &previous) == 0) {
    result =
        signalCame() ? Wait::kSignalled : waitUnblocked(descriptor, previous);
  }
  unblockCaught();
  if (result == Wait::kFailed) {
    pollFor(descriptor, POLLIN, false);
  }
  return result;
}

// After Ctrl-C: what the terminal still holds of the line that was being
// read, if any of it was, is no answer either.
void dropRestOfLine(int descriptor, const std::string& line) {
  if (line.empty()) {
    return;
  }
  char byte = '\0';
  while (read(descriptor, &byte, 1) == 1 && byte != '\n') {
  }
}

// After fg the shell has written over the screen, so the prompt is no longer
// where the person looks; only the foreground job's output is seen there.
bool inForeground(int descriptor) {
  return decisions.outputIsTerminal && tcgetpgrp(descriptor) == getpgrp();
}

}  // namespace

void startConsole() {
  // Past a file-size limit a write then fails with EFBIG and is reported as
  // a failed write, instead of the signal ending the run with nothing said.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  decisions.outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  if (decisions.outputIsTerminal) {
    // The one thing the program takes from the environment: how the user's
    // terminal makes characters of bytes, which the listing needs to show a
    // text there and to pad it by the columns it takes. Only the character
    // type, so that messages and numbers stay as they are, and only for a
    // terminal, so that a pipe gets the same bytes whatever the environment
    // says. A locale that is named but not installed leaves the C locale,
    // and its name alone tells whether the terminal is UTF-8.
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
      decisions.encoding = encodingOfCodeset(nl_langinfo(CODESET),
                                             MB_CUR_MAX > 1, kWideIsCodePoint);
    } else {
      decisions.encoding = encodingOfLocaleName(environmentLocale(
          std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
    }
    static TerminalOutput output;
  }
  decisions.inputIsTerminal = isatty(STDIN_FILENO) != 0;
  if (decisions.inputIsTerminal) {
    catchInterrupts();
  }
}

bool answersFromTerminal() { return decisions.ownTerminal >= 0; }

bool outputIsTerminal() { return decisions.outputIsTerminal; }

Encoding outputEncoding() { return decisions.encoding; }

TerminalRead readTerminalLine(std::string& line, int& error) {
  const int terminal = decisions.ownTerminal;
  // The prompt was written after any fg so far.
  continued = 0;
  Wait last = Wait::kSignalled;
  while (true) {
    if (takeInterrupt()) {
      dropRestOfLine(terminal, line);
      return TerminalRead::kInterrupted;
    }
    if (continued.exchange(0) != 0 && inForeground(terminal)) {
      // What the terminal holds of the half answer is not on the screen
      // once the prompt is shown again.
      static_cast<void>(tcflush(terminal, TCIFLUSH));
      return TerminalRead::kContinued;
    }
    // One byte at a time: a terminal that is not in canonical mode could
    // give more than this line, and what follows belongs to the next answer.
    char byte = '\0';
    const ssize_t got = read(terminal, &byte, 1);
    if (got == 1) {
      if (byte == '\n') {
        return TerminalRead::kLine;
      }
      line += byte;
      continue;
    }
    if (got == 0) {
      return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
    }
    if (!wouldBlock(errno) && errno != EINTR) {
      error = errno;
      return TerminalRead::kFailed;
    }
    // Readable, yet nothing to read: wait a moment before asking again.
    if (last == Wait::kReadable) {
      pauseBriefly();
    }
    last = waitForInput(terminal);
  }
}

bool retryRead(int error) {
  return decisions.inputIsTerminal && wouldBlock(error) &&
         makeBlocking(STDIN_FILENO);
}

bool takeInterrupt() { return interrupted.exchange(0) != 0; }

}  // namespace media_collection
