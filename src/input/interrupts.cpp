#include "input/interrupts.h"

#include <atomic>

#include "input/interrupted.h"
#include "input/terminal_line.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace media_collection {

namespace {

// The state that the handlers share with the program: a handler can reach
// nothing but such globals. A POSIX signal handler interrupts the program's
// one thread, and Windows runs its console handler on a thread of its own;
// a lock-free atomic is safe for both.
enum : int { kNotCaught = 0, kCaught = 1, kPressed = 2 };
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interruptState{kNotCaught};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> continued{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

#if defined(__unix__) || defined(__APPLE__)

extern "C" {
static void onInterrupt(int /*signal*/) { interruptState = kPressed; }
static void onContinue(int /*signal*/) { continued = 1; }
}

namespace {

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

void restoreDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  // Nothing is left to fall back on if this fails: the handler then goes on
  // noting, and every later read is a plain one all the same.
  static_cast<void>(sigaction(signal, &action, nullptr));
}

bool signalCame() { return interruptState == kPressed || continued != 0; }

}  // namespace

void catchInterruptsAtTerminal() {
  if (isatty(STDIN_FILENO) == 0 || ignoredAtStart(SIGINT) ||
      !terminalOpensForReading()) {
    return;
  }
  if (!handle(SIGINT, onInterrupt)) {
    return;
  }
  interruptState = kCaught;
  // Without this the prompt is not shown again after fg; Ctrl-C still works.
  if (!ignoredAtStart(SIGCONT)) {
    static_cast<void>(handle(SIGCONT, onContinue));
  }
}

void stopCatchingInterrupts() {
  if (interruptState == kNotCaught) {
    return;
  }
  interruptState = kNotCaught;
  restoreDefault(SIGINT);
  restoreDefault(SIGCONT);
}

WaitResult waitForInput(int descriptor) {
  sigset_t caught;
  sigemptyset(&caught);
  sigaddset(&caught, SIGINT);
  sigaddset(&caught, SIGCONT);
  sigset_t previous;
  sigemptyset(&previous);
  if (sigprocmask(SIG_BLOCK, &caught, &previous) != 0) {
    return WaitResult::kFailed;
  }
  // The wait unblocks both even if a failed restore below had left them
  // blocked since the last one.
  sigset_t waiting = previous;
  sigdelset(&waiting, SIGINT);
  sigdelset(&waiting, SIGCONT);
  WaitResult result = WaitResult::kSignalled;
  if (!signalCame()) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(descriptor, &readable);
    const int ready =
        pselect(descriptor + 1, &readable, nullptr, nullptr, nullptr, &waiting);
    if (ready > 0) {
      result = WaitResult::kReadable;
    } else if (!(ready < 0 && errno == EINTR && signalCame())) {
      // Any other failure, and an EINTR that none of the program's handlers
      // explains (which, if it came every time, would make the reading
      // spin), ends the waiting for good.
      result = WaitResult::kFailed;
    }
  }
  // A failed restore leaves both blocked until the next wait, which unblocks
  // them again: Ctrl-C is then seen at the next prompt rather than at the
  // next line of a listing, and nothing is lost.
  static_cast<void>(sigprocmask(SIG_SETMASK, &previous, nullptr));
  return result;
}

#elif defined(_WIN32)

extern "C" {
static BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT) {
    return FALSE;  // Ctrl-Break and closing the console keep their defaults
  }
  interruptState = kPressed;
  return TRUE;
}
}

void catchInterruptsAtTerminal() {
  if (terminalOpensForReading() &&
      SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0) {
    interruptState = kCaught;
  }
}

void stopCatchingInterrupts() {
  if (interruptState == kNotCaught) {
    return;
  }
  interruptState = kNotCaught;
  static_cast<void>(SetConsoleCtrlHandler(onConsoleControl, FALSE));
}

WaitResult waitForInput(int /*descriptor*/) { return WaitResult::kFailed; }

#else

void catchInterruptsAtTerminal() {}

void stopCatchingInterrupts() {}

WaitResult waitForInput(int /*descriptor*/) { return WaitResult::kFailed; }

#endif

bool interruptsCaught() { return interruptState != kNotCaught; }

bool interruptPressed() { return interruptState == kPressed; }

void throwIfInterrupted() {
  int pressed = kPressed;
  if (interruptState.compare_exchange_strong(pressed, kCaught)) {
    throw Interrupted();
  }
}

bool takeContinued() { return continued.exchange(0) != 0; }

}  // namespace media_collection
