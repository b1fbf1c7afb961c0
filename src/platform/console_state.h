// What every platform's console keeps alike: what startConsole decided, and
// the note of a Ctrl-C that its handler leaves for the program's next look.
// Portable, so that each platform's file holds only what its system needs.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_STATE_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_STATE_H_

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
