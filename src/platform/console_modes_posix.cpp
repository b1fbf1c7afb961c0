#include "platform/console_modes_posix.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "platform/console_state.h"
#include "platform/console_wait_posix.h"

namespace media_collection {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
TerminalDecisions terminalDecisions;

namespace {

// Whether the editing modes are the terminal's now, set by the program.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> modesTaken{0};

// How often a give-back that finds the terminal busy is tried.
constexpr int kGiveBackTries = 10;

// The terminal's bracketed paste, on with the editor's modes: a paste then
// comes between markers, and the editor puts its controls into the answer
// as they are. A terminal that does not know the mode ignores it.
constexpr std::string_view kPasteOn = "\x1b[?2004h";
constexpr std::string_view kPasteOff = "\x1b[?2004l";

// Sends a mode's sequence to the terminal, by a call that is safe in a
// signal handler; nothing is to be done where it cannot be written.
void sendMode(std::string_view sequence) {
  [[maybe_unused]] const ssize_t sent =
      write(STDOUT_FILENO, sequence.data(), sequence.size());
}

// Whether the modes that matter to the editor are the same in both.
bool sameModes(const termios& one, const termios& other) {
  return one.c_iflag == other.c_iflag && one.c_oflag == other.c_oflag &&
         one.c_lflag == other.c_lflag && one.c_cc[VMIN] == other.c_cc[VMIN] &&
         one.c_cc[VTIME] == other.c_cc[VTIME];
}

// The calls below are safe in a signal handler. A change of the modes made
// from the background would stop the program (SIGTTOU) while the shell
// holds the terminal, so modes are taken in the foreground alone, and
// given back with SIGTTOU blocked.

// Gives the modes back, where the program had set its own: the errno value
// of the last try that failed, else 0.
int giveBack() {
  if (modesTaken.exchange(0) == 0) {
    return 0;
  }
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTTOU);
  sigset_t previous;
  const bool blocked = sigprocmask(SIG_BLOCK, &stopping, &previous) == 0;
  sendMode(kPasteOff);
  int error = 0;
  for (int tries = 0; tries < kGiveBackTries; ++tries) {
    if (tcsetattr(terminalDecisions.ownTerminal, TCSANOW,
                  &terminalDecisions.foundModes) == 0) {
      error = 0;
      break;
    }
    error = errno;
    if (error != EINTR && error != EAGAIN) {
      break;
    }
    if (error == EAGAIN) {
      pauseBriefly();
    }
  }
  if (blocked) {
    static_cast<void>(sigprocmask(SIG_SETMASK, &previous, nullptr));
  }
  return error;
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
static void onInterrupt(int /*signal*/) { signalNotes.interrupted = 1; }

static void onResize(int /*signal*/) { signalNotes.resized = 1; }

// fg, or another program's SIGCONT alone (cpulimit sends one every 100 ms).
static void onContinue(int /*signal*/) { signalNotes.continued = 1; }

// Ctrl-Z, or a read in the background: the terminal gets its modes back
// while the program is stopped, and the stop is noted, so that the answer
// is drawn again once the program is back in the foreground.
static void onStop(int signal) {
  const int saved = errno;
  static_cast<void>(giveBack());
  signalNotes.stopped = 1;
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
  errno = saved;
}

// A signal that ends the run: the modes are given back, then it takes its
// default action (the handler was reset as it began).
static void onEnding(int signal) {
  static_cast<void>(giveBack());
  static_cast<void>(raise(signal));
}

static void giveBackAtExit() { static_cast<void>(giveBack()); }
}

namespace {

// The signals that end the run by their default action, which the program
// lets them take once the modes are given back.
constexpr std::array kEndingSignals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                    SIGABRT, SIGBUS, SIGFPE,  SIGILL};

// The stops that the program sees coming: Ctrl-Z, and a read of the
// terminal from the background.
constexpr std::array kStops{SIGTSTP, SIGTTIN};

// Takes modes as the terminal's own, to be given back, and the editor's
// from them.
void found(const termios& modes) {
  terminalDecisions.foundModes = modes;
  termios editor = modes;
  // Enter arrives as CR, so that Ctrl-V can put a CR in; Ctrl-V and Ctrl-O
  // reach the program; Ctrl-C, Ctrl-Z and Ctrl-\ still make their signals.
  editor.c_iflag &= ~tcflag_t{ICRNL | INLCR | IGNCR};
  editor.c_lflag &= ~tcflag_t{ICANON | ECHO | IEXTEN};
  editor.c_cc[VMIN] = 1;
  editor.c_cc[VTIME] = 0;
  terminalDecisions.editorModes = editor;
}

}  // namespace

bool inForeground(int descriptor) { return tcgetpgrp(descriptor) == getpgrp(); }

bool ignoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) != 0 ||
         current.sa_handler == SIG_IGN;
}

bool catchInterrupt() { return handle(SIGINT, onInterrupt); }

void catchStopsAndContinue() {
  // Without these the prompt is not shown again after fg; Ctrl-C still
  // works.
  if (!ignoredAtStart(SIGCONT)) {
    static_cast<void>(handle(SIGCONT, onContinue));
  }
  for (const int signal : kStops) {
    if (!ignoredAtStart(signal)) {
      static_cast<void>(handle(signal, onStop));
    }
  }
}

bool prepareEditing() {
  termios modes{};
  if (tcgetattr(terminalDecisions.ownTerminal, &modes) != 0) {
    return false;
  }
  found(modes);
  if (std::atexit(giveBackAtExit) != 0) {
    return false;
  }
  for (const int signal : kEndingSignals) {
    if (!ignoredAtStart(signal)) {
      // Reset as it begins, so that raising it again ends the run.
      static_cast<void>(
          handleWith(signal, onEnding, static_cast<int>(SA_RESETHAND)));
    }
  }
  static_cast<void>(handle(SIGWINCH, onResize));
  return true;
}

bool takeModes() {
  const int terminal = terminalDecisions.ownTerminal;
  if (!inForeground(terminal)) {
    return false;
  }
  // The modes to give back are the terminal's now, in the foreground: those
  // found at a start in the background can be a shell's own, set while it
  // reads its next command line, and a shell may have changed them during
  // a stop. Modes that are the editor's already are no terminal's own.
  termios now{};
  if (tcgetattr(terminal, &now) == 0 &&
      !sameModes(now, terminalDecisions.editorModes)) {
    modesTaken = 0;  // no handler gives back modes that are half written
    found(now);
  }
  modesTaken = 1;
  if (tcsetattr(terminal, TCSANOW, &terminalDecisions.editorModes) != 0) {
    modesTaken = 0;
    return false;
  }
  sendMode(kPasteOn);
  return true;
}

bool editorModesSet() {
  // Where the modes cannot be read now, they are those that the program
  // set: taken for the terminal's own, they would have the answer read a
  // line at a time at a terminal that gives no line end for Enter.
  termios now{};
  return modesTaken != 0 &&
         (tcgetattr(terminalDecisions.ownTerminal, &now) != 0 ||
          sameModes(now, terminalDecisions.editorModes));
}

int giveModesBack() { return giveBack(); }

}  // namespace media_collection
