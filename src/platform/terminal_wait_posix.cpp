#include "platform/terminal_wait_posix.h"

#include <poll.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/console_state.h"
#include "platform/terminal_modes_posix.h"

namespace media_collection {

namespace {

// How long a wait lasts where the safe one cannot be had: a Ctrl-C that
// comes meanwhile is seen when it ends.
constexpr int kRetryMilliseconds = 50;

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

bool signalCame() { return interruptNoted() || continued != 0 || resized != 0; }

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

}  // namespace

void pauseBriefly() {
  constexpr long kNanosecondsPerMillisecond = 1'000'000;
  const timespec pause{0, kRetryMilliseconds * kNanosecondsPerMillisecond};
  static_cast<void>(nanosleep(&pause, nullptr));
}

void pollFor(int descriptor, short events, bool forever) {
  pollfd watched{descriptor, events, 0};
  if (poll(&watched, 1, forever ? -1 : kRetryMilliseconds) < 0 &&
      errno != EINTR) {
    pauseBriefly();
  }
}

void unblockCaught() {
  const sigset_t caught = caughtSignals();
  static_cast<void>(sigprocmask(SIG_UNBLOCK, &caught, nullptr));
}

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

}  // namespace media_collection
