#include "platform/console_state.h"

#include <atomic>

#include "platform/answer_loop.h"
#include "platform/console.h"

namespace media_collection {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
SignalNotes signalNotes;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Decisions decisions;

namespace {

// The loop that stands in for the system's terminal, or null: set only by
// in-process runs.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
AnswerLoop* standIn = nullptr;

}  // namespace

void readAnswersThrough(AnswerLoop* loop) { standIn = loop; }

TerminalRead readTerminalLine(std::string_view prompt, const Offer& offer,
                              std::string& line, int& error) {
  if (standIn != nullptr) {
    return standIn->read(prompt, offer, line, error);
  }
  return readConsoleLine(prompt, offer, line, error);
}

bool signalNoted(const SignalNotes& notes) {
  return notes.interrupted != 0 || notes.continued != 0 || notes.resized != 0;
}

void noteInterrupt() { signalNotes.interrupted = 1; }

bool interruptNoted() { return signalNotes.interrupted != 0; }

bool takeInterrupt() { return signalNotes.interrupted.exchange(0) != 0; }

bool answersFromTerminal() {
  return standIn != nullptr || decisions.answersFromTerminal;
}

bool outputIsTerminal() { return decisions.outputIsTerminal; }

Encoding outputEncoding() { return decisions.encoding; }

}  // namespace media_collection
