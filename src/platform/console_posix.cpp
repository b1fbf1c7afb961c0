// The console on a POSIX system: what startConsole decides, and the
// terminal's system calls behind the port (platform/terminal_port.h)
// through which the answer loop (platform/answer_loop.h) reads an answer.
//
// At a terminal a read that blocks cannot be made safe: Ctrl-C makes the
// terminal throw away what it holds, and a read that then blocks waits for
// the next line, however the signal is handled. So the program reads the
// terminal itself, through a descriptor of its own on standard input's
// terminal that never blocks, and waits only in waitForInput
// (platform/console_wait_posix.h). That descriptor's open file is the
// program's, so that this changes nothing for the other programs that share
// the terminal.
//
// Where standard output is that same terminal and TERM names one that can
// be drawn on, the program edits each answer itself (editor/line_editor.h),
// in modes of its own (platform/console_modes_posix.h). Elsewhere the
// terminal's modes are left alone: canonical input, echo and line editing
// remain the terminal's own.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/answer_loop.h"
#include "platform/blocking_posix.h"
#include "platform/console.h"
#include "platform/console_modes_posix.h"
#include "platform/console_state.h"
#include "platform/console_wait_posix.h"
#include "platform/kept_failure.h"
#include "platform/standard_output_posix.h"
#include "platform/terminal_port.h"
#include "text/codeset.h"

namespace media_collection {

namespace {

// How much one read of the terminal takes at most.
constexpr std::size_t kChunk = 4096;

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
  if (!catchInterrupt()) {
    static_cast<void>(close(own));
    return;
  }
  terminalDecisions.ownTerminal = own;
  decisions.answersFromTerminal = true;
  catchStopsAndContinue();
  unblockCaught();
}

// Whether the program can draw on the terminal: standard output is the
// terminal read, and TERM names a terminal that obeys the cursor's moves.
bool canEdit() {
  struct stat output {};
  struct stat own {};
  if (fstat(STDOUT_FILENO, &output) != 0 ||
      fstat(terminalDecisions.ownTerminal, &own) != 0 ||
      !S_ISCHR(output.st_mode) || output.st_rdev != own.st_rdev) {
    return false;
  }
  const char* term = std::getenv("TERM");  // NOLINT(concurrency-mt-unsafe)
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

// The terminal that the program reads, by the system's calls.
class PosixTerminal final : public TerminalPort {
 public:
  explicit PosixTerminal(int descriptor) : terminal(descriptor) {}

  PortRead read(std::string& typed, int& error) override {
    std::array<char, kChunk> chunk{};
    const ssize_t got = ::read(terminal, chunk.data(), chunk.size());
    if (got > 0) {
      typed.append(chunk.data(), static_cast<std::size_t>(got));
      return PortRead::kSome;
    }
    if (got == 0) {
      return PortRead::kZero;
    }
    if (wouldBlock(errno) || errno == EINTR) {
      return PortRead::kNothing;
    }
    error = errno;
    return PortRead::kFailed;
  }

  Wait wait() override { return waitForInput(terminal); }

  void pause() override { pauseBriefly(); }

  bool hungUp() override {
    pollfd watched{terminal, POLLIN, 0};
    return poll(&watched, 1, 0) > 0 &&
           (watched.revents & (POLLHUP | POLLERR)) != 0;
  }

  std::optional<InputModes> modes() override {
    termios now{};
    if (tcgetattr(terminal, &now) != 0) {
      return std::nullopt;
    }
    InputModes modes;
    modes.canonical = (now.c_lflag & ICANON) != 0;
    modes.givesAtOnce = !modes.canonical && now.c_cc[VMIN] == 0;
    modes.keepsTypedAhead = (now.c_lflag & NOFLSH) != 0;
    // While the editor's modes are set, echo is the program's to do, as
    // the terminal's own setting was found.
    const termios& echoing =
        editorModesSet() ? terminalDecisions.foundModes : now;
    modes.echoes = (echoing.c_lflag & ECHO) != 0;
    return modes;
  }

  void dropUnread() override { static_cast<void>(tcflush(terminal, TCIFLUSH)); }

  ScreenSize size() override {
    winsize size{};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
      return {};
    }
    return {size.ws_col, size.ws_row};
  }

  bool inForeground() override {
    return media_collection::inForeground(terminal);
  }

  bool editing() override { return editorModesSet(); }

  bool startEditing() override { return takeModes(); }

  bool write(std::string_view bytes, int& error) override {
    std::cout << bytes << std::flush;
    if (!std::cout) {
      error = keptOutputFailure();
      return false;
    }
    return true;
  }

 private:
  int terminal;
};

// The answer loop of the run, made at the first answer read at the
// terminal, once startConsole has decided everything it needs.
AnswerLoop& answerLoop() {
  static PosixTerminal terminal(terminalDecisions.ownTerminal);
  static AnswerLoop loop(terminal, signalNotes, decisions.encoding,
                         terminalDecisions.edits);
  return loop;
}

}  // namespace

void startConsole() {
  // Past a file-size limit a write then fails with EFBIG and is reported as
  // a failed write, instead of the signal ending the run with nothing said.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  decisions.outputIsTerminal = isatty(STDOUT_FILENO) != 0;
  if (decisions.outputIsTerminal) {
    // What the listing takes from the environment: how the user's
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
    writeToTerminal();
  } else {
    writeToPipeOrFile();
  }
  terminalDecisions.inputIsTerminal = isatty(STDIN_FILENO) != 0;
  if (terminalDecisions.inputIsTerminal) {
    catchInterrupts();
  }
  terminalDecisions.edits = terminalDecisions.ownTerminal >= 0 &&
                            decisions.outputIsTerminal && canEdit() &&
                            prepareEditing();
  if (terminalDecisions.edits) {
    // At once, so that nothing typed before the first prompt is echoed.
    static_cast<void>(takeModes());
  }
}

TerminalRead readConsoleLine(std::string_view prompt, const Offer& offer,
                             std::string& line, int& error) {
  return answerLoop().read(prompt, offer, line, error);
}

int endConsole() { return giveModesBack(); }

bool makeInputBlockingAfter(int error) {
  return terminalDecisions.inputIsTerminal && wouldBlock(error) &&
         makeBlocking(STDIN_FILENO);
}

}  // namespace media_collection