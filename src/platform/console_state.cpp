#include "platform/console_state.h"

#include <atomic>

#include "platform/console.h"

namespace media_collection {

namespace {

// A handler can reach nothing but such globals, and a lock-free atomic is
// safe to set from one, or from the thread that Windows runs its console
// handler on.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Decisions decisions;

void noteInterrupt() { interrupted = 1; }

bool interruptNoted() { return interrupted != 0; }

bool takeInterrupt() { return interrupted.exchange(0) != 0; }

bool answersFromTerminal() { return decisions.answersFromTerminal; }

bool outputIsTerminal() { return decisions.outputIsTerminal; }

Encoding outputEncoding() { return decisions.encoding; }

}  // namespace media_collection
