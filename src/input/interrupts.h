// Ctrl-C at a terminal. A person presses it to get out of what they started,
// not to lose the collection, so where standard input is a terminal SIGINT
// does not end the program: its handler only notes it, and the program
// abandons what is in progress at the next point that asks (the wait for an
// answer, each line of the listing) by throwing Interrupted. The handler
// lets an interrupted write go on (SA_RESTART). Elsewhere (a script, a
// pipe), and where SIGINT was ignored at start, SIGINT keeps its
// disposition. Where the platform has no such signals, nothing changes.

#ifndef MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
#define MEDIA_COLLECTION_INPUT_INTERRUPTS_H_

namespace media_collection {

// Catches SIGINT as above when standard input is a terminal that
// the program can read by itself (input/terminal_line.h) and SIGINT is not
// ignored. Called once, by main(), before any read.
void catchInterruptsAtTerminal();

// Whether SIGINT is caught; answers are then read by readTerminalLine.
bool interruptsCaught();

// Gives SIGINT back its default disposition for the rest of the run, for a
// terminal that can no longer be waited on: Ctrl-C then ends the program, as on
// a pipe.
void stopCatchingInterrupts();

// Whether Ctrl-C was pressed since Interrupted was last thrown.
bool interruptPressed();

// Throws Interrupted if interruptPressed().
void throwIfInterrupted();

enum class WaitResult {
  kReadable,   // the descriptor has something to read
  kSignalled,  // Ctrl-C was pressed
  kFailed,     // the wait itself failed
};

// Waits until descriptor has something to read or Ctrl-C is pressed.
// SIGINT is blocked from the test of its note until the wait begins, so that
// none can slip in between and leave the wait to outlast it. Requires:
// interruptsCaught().
WaitResult waitForInput(int descriptor);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
