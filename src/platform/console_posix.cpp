// The console on a POSIX system: answers read at a terminal, and
// startConsole.
//
// At a terminal a read that blocks cannot be made safe: Ctrl-C makes the
// terminal throw away what it holds, and a read that then blocks waits for
// the next line, however the signal is handled. So the program reads the
// terminal itself, through a descriptor of its own on standard input's
// terminal that never blocks, and waits only in waitForInput
// (platform/terminal_wait_posix.h). That descriptor's open file is the
// program's, so that this changes nothing for the other programs that share
// the terminal. What is read and not yet taken by an answer is kept, in
// order, for the answers that follow.
//
// Where standard output is that same terminal and TERM names one that can
// be drawn on, the program edits each answer itself (editor/line_editor.h),
// in modes of its own (platform/terminal_modes_posix.h). Elsewhere the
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

#include "editor/history.h"
#include "editor/line_editor.h"
#include "platform/blocking_posix.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/kept_failure.h"
#include "platform/standard_output_posix.h"
#include "platform/terminal_modes_posix.h"
#include "platform/terminal_wait_posix.h"
#include "text/codeset.h"

namespace media_collection {

namespace {

// What was read of the terminal and not yet taken by an answer, and the
// answers given in this run, for the editor to recall.
struct Reading {
  std::string pending;
  History history;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Reading reading;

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
  catchContinue();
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

// Whether a read of nothing is the end of input. A terminal in
// non-canonical mode with VMIN 0 gives nothing whenever nothing was typed
// (a program that polls the keyboard may leave it so); there only a hang-up
// ends the input.
bool nothingEnds(int terminal) {
  termios modes{};
  if (tcgetattr(terminal, &modes) != 0 || (modes.c_lflag & ICANON) != 0 ||
      modes.c_cc[VMIN] > 0) {
    return true;
  }
  pollfd watched{terminal, POLLIN, 0};
  return poll(&watched, 1, 0) > 0 &&
         (watched.revents & (POLLHUP | POLLERR)) != 0;
}

enum class Read { kSome, kNone, kEnd, kFailed };

// Reads what the terminal has into reading.pending.
Read readSome(int terminal, int& error) {
  std::array<char, kChunk> chunk{};
  const ssize_t got = read(terminal, chunk.data(), chunk.size());
  if (got > 0) {
    reading.pending.append(chunk.data(), static_cast<std::size_t>(got));
    return Read::kSome;
  }
  if (got == 0) {
    return nothingEnds(terminal) ? Read::kEnd : Read::kNone;
  }
  if (wouldBlock(errno) || errno == EINTR) {
    return Read::kNone;
  }
  error = errno;
  return Read::kFailed;
}

// Reads whatever the terminal has now, without waiting.
void readWhatIsThere(int terminal) {
  int error = 0;
  while (readSome(terminal, error) == Read::kSome) {
  }
}

// Drops what the program holds of the line that was cut, up to and with
// the first of lineEnds, or all of it.
void dropRestOfHeldLine(std::string_view lineEnds) {
  std::string& pending = reading.pending;
  const std::size_t end = pending.find_first_of(lineEnds);
  pending.erase(0, end == std::string::npos ? end : end + 1);
}

// After Ctrl-C. The half answer is no answer, and nor is the rest of its
// line. The terminal has thrown away what it held, unless it was told not
// to (noflsh).
void dropAfterInterrupt(int terminal, bool halfAnswer,
                        std::string_view lineEnds) {
  std::string& pending = reading.pending;
  termios modes{};
  if (tcgetattr(terminal, &modes) != 0 || (modes.c_lflag & NOFLSH) == 0) {
    // So does the program. What the terminal holds now was typed after the
    // Ctrl-C, but for the rest of a line that a SIGINT sent by another
    // program cut.
    pending.clear();
    if (halfAnswer) {
      readWhatIsThere(terminal);
      dropRestOfHeldLine(lineEnds);
    }
    return;
  }
  // What was typed ahead stays; in canonical mode the half line that the
  // terminal holds goes, once the whole lines before it are read.
  if ((modes.c_lflag & ICANON) != 0) {
    readWhatIsThere(terminal);
    static_cast<void>(tcflush(terminal, TCIFLUSH));
  }
  if (halfAnswer) {
    dropRestOfHeldLine(lineEnds);
  }
}

// Sends screen to the terminal; false, with error set, if that failed.
bool show(std::string& screen, int& error) {
  if (screen.empty()) {
    return true;
  }
  std::cout << screen << std::flush;
  screen.clear();
  if (!std::cout) {
    error = keptOutputFailure();
    return false;
  }
  return true;
}

// The terminal's width in columns, 0 where it is not known.
int columns() {
  winsize size{};
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  return ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

// Waits for more to read after a read that gave nothing; a wait that said
// readable before this read is followed by a pause, so that a terminal that
// says readable and gives nothing is not asked in a spin.
void awaitMore(int terminal, Wait& last) {
  if (last == Wait::kReadable) {
    pauseBriefly();
  }
  last = waitForInput(terminal);
}

// What fg and a resize ask of the editor.
void drawAsNoted(LineEditor& editor, std::string& screen, int terminal) {
  if (continued.exchange(0) != 0 && drawAgain.exchange(0) != 0 &&
      inForeground(terminal)) {
    editor.redraw(screen);
  }
  if (resized.exchange(0) != 0) {
    editor.resize(columns(), screen);
  }
}

// Gives the editor what was read and not yet taken; how the answer ended,
// if it did.
std::optional<TerminalRead> feedEditor(LineEditor& editor, std::string& screen,
                                       std::string& line) {
  auto outcome = LineEditor::Outcome::kEditing;
  reading.pending.erase(0, editor.feed(reading.pending, outcome, screen));
  switch (outcome) {
    case LineEditor::Outcome::kEditing:
      break;
    case LineEditor::Outcome::kLine:
      line += editor.line();
      return TerminalRead::kLine;
    case LineEditor::Outcome::kEnd:
      return TerminalRead::kEnd;
  }
  return std::nullopt;
}

TerminalRead readEdited(std::string_view prompt, std::string& line,
                        int& error) {
  const int terminal = terminalDecisions.ownTerminal;
  LineEditor editor(prompt, reading.history, decisions.encoding, columns());
  std::string screen;
  Wait last = Wait::kSignalled;
  // Given to the editor since it last grew: what it left is the start of
  // a key that waits for the rest.
  bool fed = false;
  while (true) {
    if (takeInterrupt()) {
      dropAfterInterrupt(terminal, !editor.line().empty(), "\r\n");
      return TerminalRead::kInterrupted;
    }
    drawAsNoted(editor, screen, terminal);
    std::optional<TerminalRead> ending;
    if (!fed && !reading.pending.empty()) {
      ending = feedEditor(editor, screen, line);
      fed = true;
    }
    if (!show(screen, error)) {
      return TerminalRead::kOutputFailed;
    }
    if (ending) {
      return *ending;
    }
    switch (readSome(terminal, error)) {
      case Read::kSome:
        fed = false;
        break;
      case Read::kNone:
        awaitMore(terminal, last);
        break;
      case Read::kEnd:
        line += editor.line();
        return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
      case Read::kFailed:
        return TerminalRead::kFailed;
    }
  }
}

TerminalRead readCanonical(std::string& line, int& error) {
  const int terminal = terminalDecisions.ownTerminal;
  std::string& pending = reading.pending;
  Wait last = Wait::kSignalled;
  while (true) {
    if (takeInterrupt()) {
      dropAfterInterrupt(terminal, !line.empty(), "\n");
      return TerminalRead::kInterrupted;
    }
    if (continued.exchange(0) != 0 && decisions.outputIsTerminal &&
        inForeground(terminal)) {
      return TerminalRead::kContinued;
    }
    const std::size_t end = pending.find('\n');
    line.append(pending, 0, end);
    if (end != std::string::npos) {
      pending.erase(0, end + 1);
      return TerminalRead::kLine;
    }
    pending.clear();
    switch (readSome(terminal, error)) {
      case Read::kSome:
        break;
      case Read::kNone:
        awaitMore(terminal, last);
        break;
      case Read::kEnd:
        return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
      case Read::kFailed:
        return TerminalRead::kFailed;
    }
  }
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
  if (terminalDecisions.ownTerminal >= 0 && decisions.outputIsTerminal &&
      canEdit()) {
    startEditing();
  }
}

TerminalRead readTerminalLine(std::string_view prompt, std::string& line,
                              int& error) {
  // The prompt was written after any fg so far, at the width of now.
  continued = 0;
  drawAgain = 0;
  resized = 0;
  return terminalDecisions.editing ? readEdited(prompt, line, error)
                                   : readCanonical(line, error);
}

bool makeInputBlockingAfter(int error) {
  return terminalDecisions.inputIsTerminal && wouldBlock(error) &&
         makeBlocking(STDIN_FILENO);
}

}  // namespace media_collection