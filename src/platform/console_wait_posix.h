// The waits of a POSIX terminal's reads and writes. A read waits only in
// waitForInput, which no caught signal (Ctrl-C, fg, Ctrl-Z, a resize) can
// outlast: the signals are blocked from the test of their notes until the
// wait itself unblocks them, in ppoll where the system has it. Elsewhere
// pselect does, for a descriptor that an fd_set can hold; for one above
// that, polls of 50 ms with the signals unblocked, so that a Ctrl-C is seen
// within 50 ms.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_WAIT_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_WAIT_POSIX_H_

#include "platform/terminal_port.h"

namespace media_collection {

// Waits until descriptor has something to read or a caught signal comes.
// Where that wait cannot be had, a short one stands in.
Wait waitForInput(int descriptor);

// Waits for descriptor to be ready for events, a short while, or ever
// where forever is set; a wait that fails is a pause instead.
void pollFor(int descriptor, short events, bool forever);

// Pauses as long as the short wait lasts.
void pauseBriefly();

// Unblocks the caught signals, which a failed call may have left blocked,
// or the program's starter may have blocked; a failure is mended at the
// next wait.
void unblockCaught();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_WAIT_POSIX_H_
