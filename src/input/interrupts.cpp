#include "input/interrupts.h"

#include <csignal>
#include <cstdio>

#include "input/interrupted.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace media_collection {

namespace {

// The one piece of state that a signal handler shares with the program: a
// handler can reach nothing but such a global.
enum : int { kNotCaught = 0, kCaught = 1, kPressed = 2 };
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
volatile std::sig_atomic_t interruptState = kNotCaught;

}  // namespace

#if defined(__unix__) || defined(__APPLE__)

extern "C" {
static void onInterrupt(int /*signal*/) { interruptState = kPressed; }
}

namespace {

// Sets the handler; restart: whether a call that it interrupts goes on.
void handleInterrupts(bool restart) {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = restart ? SA_RESTART : 0;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

void catchInterruptsAtTerminal() {
  struct sigaction current {};
  if (isatty(STDIN_FILENO) == 0 || sigaction(SIGINT, nullptr, &current) != 0 ||
      current.sa_handler == SIG_IGN) {
    return;
  }
  // Read byte by byte, so that no line waits in the stream's buffer while
  // the program waits on the terminal for more.
  static_cast<void>(std::setvbuf(stdin, nullptr, _IONBF, 0));
  interruptState = kCaught;
  handleInterrupts(true);  // an interrupted write goes on as if nothing came
}

InterruptibleRead::InterruptibleRead() {
  if (interruptState == kNotCaught) {
    return;
  }
  // SIGINT is blocked from the test of the flag until pselect waits, which
  // unblocks it: a Ctrl-C in between is not lost, and no wait outlasts it.
  sigset_t blocked;
  sigset_t previous;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGINT);
  sigprocmask(SIG_BLOCK, &blocked, &previous);
  while (interruptState != kPressed) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(STDIN_FILENO, &readable);
    if (pselect(STDIN_FILENO + 1, &readable, nullptr, nullptr, nullptr,
                &previous) >= 0 ||
        errno != EINTR) {
      break;  // something to read, or an error that the read will meet
    }
  }
  // The read that follows may be cut short. A Ctrl-C that comes after the
  // wait is held until SIGINT is unblocked, after the switch, and seen here.
  handleInterrupts(false);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  if (interruptPressed()) {
    handleInterrupts(true);
    throwIfInterrupted();
  }
  armed = true;
}

InterruptibleRead::~InterruptibleRead() {
  if (armed) {
    handleInterrupts(true);
  }
}

#else

void catchInterruptsAtTerminal() {}

InterruptibleRead::InterruptibleRead() = default;

InterruptibleRead::~InterruptibleRead() = default;

#endif

bool interruptPressed() { return interruptState == kPressed; }

void throwIfInterrupted() {
  if (interruptPressed()) {
    interruptState = kCaught;
    throw Interrupted();
  }
}

}  // namespace media_collection
