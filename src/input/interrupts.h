// Ctrl-C at a terminal. A person presses it to get out of what they started,
// not to lose the collection, so where standard input is a terminal SIGINT
// does not end the program: its handler only notes it, and the program
// abandons what is in progress at the next point that asks (the wait for an
// answer, each line of the listing) by throwing Interrupted. Elsewhere (a
// script, a pipe), and where SIGINT was ignored at start, SIGINT keeps its
// disposition. Where the platform has no such signals, nothing changes.

#ifndef MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
#define MEDIA_COLLECTION_INPUT_INTERRUPTS_H_

namespace media_collection {

// Makes SIGINT an interrupt of the kind above when standard input is a
// terminal and SIGINT is not ignored. Called once, by main(), before any
// read.
void catchInterruptsAtTerminal();

// Whether Ctrl-C was pressed since Interrupted was last thrown.
bool interruptPressed();

// Throws Interrupted if interruptPressed().
void throwIfInterrupted();

// Held while one answer is read. Waits until standard input has something to
// read, throwing Interrupted if Ctrl-C comes first, and lets Ctrl-C cut short
// a read that would still block; writes are never cut short. Does nothing
// where SIGINT is not caught.
class InterruptibleRead {
 public:
  InterruptibleRead();
  InterruptibleRead(const InterruptibleRead&) = delete;
  InterruptibleRead& operator=(const InterruptibleRead&) = delete;
  ~InterruptibleRead();

 private:
  bool armed = false;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_INTERRUPTS_H_
