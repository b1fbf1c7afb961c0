// A descriptor's blocking mode, which a terminal's shared open file can be
// left without by any program run on it.

#ifndef MEDIA_COLLECTION_PLATFORM_BLOCKING_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_BLOCKING_POSIX_H_

namespace media_collection {

// Whether errno value error says that a call would have had to wait.
bool wouldBlock(int error);

// Clears O_NONBLOCK on descriptor; whether it was cleared.
bool makeBlocking(int descriptor);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_BLOCKING_POSIX_H_
