#include "platform/terminal_modes_posix.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/console_state.h"

namespace media_collection {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
TerminalDecisions terminalDecisions;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> continued{0};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> resized{0};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> drawAgain{0};

namespace {

// Whether the editing modes are the terminal's now, set by the program.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> modesTaken{0};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Whether the modes that matter to the editor are the same in both.
bool sameModes(const termios& one, const termios& other) {
  return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
         one.c_lflag == other.c_lflag && one.c_cc[VMIN] == other.c_cc[VMIN] &&
         one.c_cc[VTIME] == other.c_cc[VTIME];
}

// The calls below are safe in a signal handler. A change of the modes made
// from the background would stop the program (SIGTTOU) while the shell
// holds the terminal, so they are made in the foreground alone.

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

// The signals that end the run by their default action, which the program
// lets them take once the modes are given back.
constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                    SIGABRT, SIGBUS, SIGFPE,  SIGILL};

}  // namespace

bool inForeground(int descriptor) { return tcgetpgrp(descriptor) == getpgrp(); }

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) != 0 ||
         current.sa_handler == SIG_IGN;
}

bool catchInterrupt() { return handle(SIGINT, onInterrupt); }

void catchContinue() {
  // Without this the prompt is not shown again after fg; Ctrl-C still works.
  if (!ignoredAtStart(SIGCONT)) {
    static_cast<void>(handle(SIGCONT, onContinue));
  }
}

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

}  // namespace media_collection
