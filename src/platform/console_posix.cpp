// The console on a POSIX system.
//
// At a terminal a read that blocks cannot be made safe: Ctrl-C makes the
// terminal throw away what it holds, and a read that then blocks waits for
// the next line, however the signal is handled. So the program reads the
// terminal itself, through a descriptor of its own on standard input's
// terminal that never blocks, and waits only in waitForInput, which no
// caught signal can outlast. That descriptor's open file is the program's,
// so that this changes nothing for the other programs that share the
// terminal. What is read and not yet taken by an answer is kept, in order,
// for the answers that follow.
//
// Where standard output is that same terminal and TERM names one that can
// be drawn on, the program edits each answer itself (editor/line_editor.h):
// the terminal is put, once, in non-canonical mode without echo, signals
// kept, and every way the run ends gives it back its modes as they were
// found. Elsewhere the terminal's modes are left alone: canonical input,
// echo and line editing remain the terminal's own.
//
// The terminal's shared open file can be left non-blocking by any program
// run on it. Writes to a terminal then fail with EAGAIN whenever it is slow
// or output is held (Ctrl-S), so standard output, at a terminal, is written
// through a buffer of the program's own that makes the descriptor blocking
// again and goes on.

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "editor/history.h"
#include "editor/line_editor.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/output_buffer.h"
#include "platform/runtime_output.h"
#include "text/codeset.h"

namespace media_collection {

namespace {

// What the handlers but that of SIGINT note, for the program to find at its
// next look: a handler can reach nothing but such globals, and a lock-free
// atomic is safe to set from one.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> continued{0};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> resized{0};
// After a stop the screen is the shell's: the answer is drawn again.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> drawAgain{0};
// Whether the editing modes are the terminal's now, set by the program.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> modesTaken{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// What startConsole decided beside the decisions that every platform
// keeps: written there, once, and only read afterwards, by the handlers too.
struct TerminalDecisions {
  int ownTerminal = -1;  // the descriptor of our own, or -1: std::cin
  bool inputIsTerminal = false;
  // Whether the program edits the answers; atomic, since the handler of
  // SIGCONT, caught before this is decided, reads it.
  std::atomic<bool> editing{false};
  termios foundModes{};   // the terminal's modes at start, where editing
  termios editorModes{};  // the modes that the editor needs
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
TerminalDecisions terminalDecisions;

// Whether the modes that matter to the editor are the same in both.
bool sameModes(const termios& one, const termios& other) {
  return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
         one.c_lflag == other.c_lflag && one.c_cc[VMIN] == other.c_cc[VMIN] &&
         one.c_cc[VTIME] == other.c_cc[VTIME];
}

// The calls below are safe in a signal handler. A change of the modes made
// from the background would stop the program (SIGTTOU) while the shell
// holds the terminal, so they are made in the foreground alone.

bool inForeground(int descriptor) { return tcgetpgrp(descriptor) == getpgrp(); }

// Sets the editing modes, where the program is in the foreground; whether
// it did. TCSANOW: nothing typed ahead is thrown away.
bool takeModes() {
  const int terminal = terminalDecisions.ownTerminal;
  if (!inForeground(terminal)) {
    return false;
  }
  modesTaken = 1;
  if (tcsetattr(terminal, TCSANOW, &terminalDecisions.editorModes) != 0) {
    modesTaken = 0;
    return false;
  }
  return true;
}

// Gives the terminal back the modes it had at start, where the program had
// set its own.
void giveBackModes() {
  if (modesTaken.exchange(0) == 0) {
    return;
  }
  // A run that ends in the background gives them back all the same.
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTTOU);
  sigset_t previous;
  const bool blocked = sigprocmask(SIG_BLOCK, &stopping, &previous) == 0;
  static_cast<void>(tcsetattr(terminalDecisions.ownTerminal, TCSANOW,
                              &terminalDecisions.foundModes));
  if (blocked) {
    static_cast<void>(sigprocmask(SIG_SETMASK, &previous, nullptr));
  }
}

bool handleWith(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  return sigaction(signal, &action, nullptr) == 0;
}

// A write that a caught signal interrupts goes on.
bool handle(int signal, void (*handler)(int)) {
  return handleWith(signal, handler, SA_RESTART);
}

}  // namespace

extern "C" {
static void onInterrupt(int /*signal*/) { noteInterrupt(); }

static void onResize(int /*signal*/) { resized = 1; }

// fg, or another program's SIGCONT alone (cpulimit sends one every 100 ms).
// Where a shell set modes of its own during a stop, the editing modes are
// set again and the answer is drawn again.
static void onContinue(int /*signal*/) {
  const int saved = errno;
  continued = 1;
  termios now{};
  if (terminalDecisions.editing &&
      tcgetattr(terminalDecisions.ownTerminal, &now) == 0 &&
      !sameModes(now, terminalDecisions.editorModes) && takeModes()) {
    drawAgain = 1;
  }
  errno = saved;
}

// Ctrl-Z: the terminal gets its modes back while the program is stopped.
static void onStop(int signal) {
  const int saved = errno;
  giveBackModes();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  static_cast<void>(sigaction(signal, &action, nullptr));
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  static_cast<void>(sigprocmask(SIG_UNBLOCK, &stop, nullptr));
  static_cast<void>(raise(signal));
  // Continued.
  static_cast<void>(handle(signal, onStop));
  if (terminalDecisions.editing && takeModes()) {
    drawAgain = 1;
  }
  continued = 1;
  errno = saved;
}

// A signal that ends the run: the modes are given back, then it takes its
// default action (the handler was reset as it began).
static void onEnding(int signal) {
  giveBackModes();
  static_cast<void>(raise(signal));
}

static void giveBackAtExit() { giveBackModes(); }
}

namespace {

// What was read of the terminal and not yet taken by an answer, and the
// answers given in this run, for the editor to recall.
struct Reading {
  std::string pending;
  History history;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Reading reading;

// How long a wait lasts where the safe one cannot be had: a Ctrl-C that
// comes meanwhile is seen when it ends.
constexpr int kRetryMilliseconds = 50;

// How much one read of the terminal takes at most.
constexpr std::size_t kChunk = 4096;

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

// The signals whose notes a wait must not miss.
sigset_t caughtSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  sigaddset(&caught, SIGINT);
  sigaddset(&caught, SIGCONT);
  sigaddset(&caught, SIGTSTP);
  sigaddset(&caught, SIGWINCH);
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
  terminalDecisions.ownTerminal = own;
  decisions.answersFromTerminal = true;
  // Without this the prompt is not shown again after fg; Ctrl-C still works.
  if (!ignoredAtStart(SIGCONT)) {
    static_cast<void>(handle(SIGCONT, onContinue));
  }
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

// The signals that end the run by their default action, which the program
// lets them take once the modes are given back.
constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                    SIGABRT, SIGBUS, SIGFPE,  SIGILL};

// Puts the terminal in the editor's modes for the whole run, so that
// answers typed ahead of their prompts are neither echoed by the terminal
// nor lost, and sees that every ending gives them back.
void startEditing() {
  const int terminal = terminalDecisions.ownTerminal;
  termios modes{};
  if (tcgetattr(terminal, &modes) != 0) {
    return;
  }
  terminalDecisions.foundModes = modes;
  // Enter arrives as CR, so that Ctrl-V can put a CR in; Ctrl-V and Ctrl-O
  // reach the program; Ctrl-C, Ctrl-Z and Ctrl-\ still make their signals.
  modes.c_iflag &= ~tcflag_t{ICRNL | INLCR | IGNCR};
  modes.c_lflag &= ~tcflag_t{ICANON | ECHO | IEXTEN};
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  terminalDecisions.editorModes = modes;
  if (std::atexit(giveBackAtExit) != 0) {
    return;
  }
  for (const int signal : kEndingSignals) {
    if (!ignoredAtStart(signal)) {
      // Reset as it begins, so that raising it again ends the run.
      static_cast<void>(
          handleWith(signal, onEnding, static_cast<int>(SA_RESETHAND)));
    }
  }
  if (!takeModes()) {
    return;
  }
  terminalDecisions.editing = true;
  if (!ignoredAtStart(SIGTSTP)) {
    static_cast<void>(handle(SIGTSTP, onStop));
  }
  static_cast<void>(handle(SIGWINCH, onResize));
}

bool signalCame() { return interruptNoted() || continued != 0 || resized != 0; }

enum class Wait { kReadable, kSignalled, kFailed };

// Waits in ppoll with the caught signals unblocked, the rest of the mask as
// previous had it. poll, unlike select, takes a descriptor of any number.
Wait waitUnblocked(int descriptor, const sigset_t& previous) {
  sigset_t waiting = previous;
  sigdelset(&waiting, SIGINT);
  sigdelset(&waiting, SIGCONT);
  sigdelset(&waiting, SIGTSTP);
  sigdelset(&waiting, SIGWINCH);
  pollfd watched{descriptor, POLLIN, 0};
  const int ready = ppoll(&watched, 1, nullptr, &waiting);
  if (ready > 0) {
    return Wait::kReadable;
  }
  // An EINTR that no note explains counts as a failed wait, which a
  // repeated one must not turn into a spin.
  return ready < 0 && errno == EINTR && signalCame() ? Wait::kSignalled
                                                     : Wait::kFailed;
}

// Waits until descriptor has something to read or a caught signal comes.
// The signals are blocked from the test of their notes until ppoll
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
    error = errno;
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
    static TerminalOutput output;
  } else {
    static RuntimeOutput output(std::cout.rdbuf());
    std::cout.rdbuf(&output);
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
