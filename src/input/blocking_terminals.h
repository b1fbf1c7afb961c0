// A terminal's open file is shared by every program run on it, so any of
// them can leave it non-blocking. The program's writes and plain reads would
// then fail with EAGAIN whenever the terminal is slow or output is held
// (Ctrl-S), ending the run for a reason the user cannot see. So, as shells
// do for their input, the program makes each standard descriptor that is a
// terminal blocking again: at start and before every prompt. Elsewhere (a
// pipe, a file) a non-blocking descriptor is the caller's choice, and EAGAIN
// stays a failure.

#ifndef MEDIA_COLLECTION_INPUT_BLOCKING_TERMINALS_H_
#define MEDIA_COLLECTION_INPUT_BLOCKING_TERMINALS_H_

namespace media_collection {

void keepTerminalsBlocking();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_BLOCKING_TERMINALS_H_
