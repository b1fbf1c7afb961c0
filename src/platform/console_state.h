// What every platform's console keeps alike: what startConsole decided, and
// the notes that its handlers leave for the program's next look (Ctrl-C on
// every system; fg, a stop and a resize where the system has them).
// Portable, so that each platform's file holds only what its system needs.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_STATE_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_STATE_H_

#include <atomic>
#include <string>
#include <string_view>

#include "editor/offer.h"
#include "platform/console.h"
#include "text/encoding.h"

namespace media_collection {

// What startConsole decided: written there, once, and only read afterwards.
struct Decisions {
  bool answersFromTerminal = false;
  bool outputIsTerminal = false;
  Encoding encoding = Encoding::kCLocale;
};

// The decisions that console.h's questions answer. Written only by the
// platform's startConsole.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern Decisions decisions;

// What the handlers note, each an atomic that a signal handler, or the
// thread that Windows runs its console handler on, may set: a lock-free
// atomic is safe to set from either. Each is 1 once noted, until the
// program takes it. These notes are the only state shared with a handler.
struct SignalNotes {
  std::atomic<int> interrupted{0};  // Ctrl-C
  std::atomic<int> continued{0};    // SIGCONT: fg, or another program's
  std::atomic<int> stopped{0};      // the program stopped itself (Ctrl-Z)
                                    // before that SIGCONT
  std::atomic<int> resized{0};      // the terminal's size changed
};
static_assert(std::atomic<int>::is_always_lock_free);

// The notes of this run's handlers.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern SignalNotes signalNotes;

// Whether any note is left that a wait must not sleep through.
bool signalNoted(const SignalNotes& notes);

// Each platform's own reading of an answer at a terminal, which
// readTerminalLine (platform/console.h) calls where no loop stands in for
// it. Requires: answersFromTerminal(), for the platform's own reasons.
TerminalRead readConsoleLine(std::string_view prompt, const Offer& offer,
                             std::string& line, int& error);

// Notes a Ctrl-C, for takeInterrupt to find. Safe to call from a signal
// handler and from another thread: it sets a lock-free atomic alone.
void noteInterrupt();

// Whether a Ctrl-C has been noted and not yet taken; it stays noted.
bool interruptNoted();

// Reads and drops, by readNext, what is left of a line that Ctrl-C cut, up
// to and with its line end. readNext(unit) gives the next unit of the line
// in unit, or false where none can be read now; the terminal gives a line
// only once it is whole, so this cannot wait.
template <typename Unit, typename ReadNext>
void dropRestOfLine(ReadNext readNext) {
  Unit unit{};
  while (readNext(unit) && unit != Unit{'\n'}) {
  }
}

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_STATE_H_
