#include "platform/console_wait_posix.h"

#include <poll.h>
#include <sys/select.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/console_state.h"

namespace media_collection {

namespace {

// How long a wait lasts where the safe one cannot be had: a Ctrl-C that
// comes meanwhile is seen when it ends.
constexpr int kRetryMilliseconds = 50;

// The signals whose notes a wait must not miss.
constexpr std::array kCaught{SIGINT, SIGCONT, SIGTSTP, SIGWINCH};

sigset_t caughtSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal : kCaught) {
    sigaddset(&caught, signal);
  }
  return caught;
}

bool signalCame() { return signalNoted(signalNotes); }

// What a wait that ended with ready says: an EINTR that no note explains
// counts as a failed wait, which a repeated one must not turn into a spin.
Wait afterWait(int ready) {
  if (ready > 0) {
    return Wait::kReadable;
  }
  return ready < 0 && errno == EINTR && signalCame() ? Wait::kSignalled
                                                     : Wait::kFailed;
}

#if defined(MEDIA_HAVE_PPOLL)

// poll, unlike select, takes a descriptor of any number.
Wait waitWithMask(int descriptor, const sigset_t& waiting) {
  pollfd watched{descriptor, POLLIN, 0};
  return afterWait(ppoll(&watched, 1, nullptr, &waiting));
}

#else

// Waits in a series of short polls with the mask set to waiting: a signal
// that comes just before a poll is seen when that poll ends.
Wait pollWithMask(int descriptor, const sigset_t& waiting) {
  if (sigprocmask(SIG_SETMASK, &waiting, nullptr) != 0) {
    return Wait::kFailed;
  }
  pollfd watched{descriptor, POLLIN, 0};
  while (true) {
    const int ready = poll(&watched, 1, kRetryMilliseconds);
    if (ready != 0) {
      return afterWait(ready);
    }
    if (signalCame()) {
      return Wait::kSignalled;
    }
  }
}

// pselect, where the descriptor fits in an fd_set; poll in short steps
// where it does not.
Wait waitWithMask(int descriptor, const sigset_t& waiting) {
  if (descriptor >= FD_SETSIZE) {
    return pollWithMask(descriptor, waiting);
  }
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(descriptor, &readable);
  return afterWait(
      pselect(descriptor + 1, &readable, nullptr, nullptr, nullptr, &waiting));
}

#endif

// Waits with the caught signals unblocked, the rest of the mask as
// previous had it.
Wait waitUnblocked(int descriptor, const sigset_t& previous) {
  sigset_t waiting = previous;
  for (const int signal : kCaught) {
    sigdelset(&waiting, signal);
  }
  return waitWithMask(descriptor, waiting);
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
