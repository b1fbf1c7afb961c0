// Ctrl-C and fg at a terminal. A person presses Ctrl-C to get out of what
// they started, not to lose the collection, so where standard input is a
// terminal SIGINT does not end the program: its handler only notes it, and
// the program abandons what is in progress at the next point that asks (the
// wait for an answer, each line of the listing) by throwing Interrupted.
// SIGCONT, which fg sends after Ctrl-Z, is noted the same way, so that the
// prompt being answered can be shown again. Both handlers let an interrupted
// write go on (SA_RESTART). Elsewhere (a script, a pipe), and where SIGINT
// was ignored at start, both signals keep their dispositions. On Windows,
// Ctrl-C at a console is caught alike, by a console control handler; there
// is no SIGCONT there.

#ifndef MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
#define MEDIA_COLLECTION_INPUT_INTERRUPTS_H_

namespace media_collection {

// Catches SIGINT and SIGCONT as above when standard input is a terminal that
// the program can read by itself (input/terminal_line.h) and SIGINT is not
// ignored. Called once, by main(), before any read.
void catchInterruptsAtTerminal();

// Whether SIGINT is caught; answers are then read by readTerminalLine.
bool interruptsCaught();

// Gives SIGINT and SIGCONT back their default dispositions for the rest of
// the run, for a terminal that can no longer be waited on: Ctrl-C then ends
// the program, as on a pipe.
void stopCatchingInterrupts();

// Whether Ctrl-C was pressed since Interrupted was last thrown.
bool interruptPressed();

// Throws Interrupted if interruptPressed().
void throwIfInterrupted();

// Whether the program was continued (fg after Ctrl-Z) since this was last
// asked.
bool takeContinued();

enum class WaitResult {
  kReadable,   // the descriptor has something to read
  kSignalled,  // Ctrl-C was pressed or the program continued: ask which
  kFailed,     // the wait itself failed
};

// Waits until descriptor has something to read or a caught signal comes.
// The signals are blocked from the test of their notes until the wait
// begins, so that none can slip in between and leave the wait to outlast
// it. Requires: interruptsCaught().
WaitResult waitForInput(int descriptor);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
