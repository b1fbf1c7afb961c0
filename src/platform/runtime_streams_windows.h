// The C runtime's standard streams, where they are no console: every byte
// goes through them as it would without this, and only a failure's errno
// value is made to tell what the Windows error behind it tells.

#ifndef MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_

namespace media_collection {

// Puts a buffer in front of std::cout's that keeps the errno value of a
// failed write, explained. Called once, by startConsole.
void explainOutputFailures();

// Puts a buffer in front of std::cin's that explains the errno value of a
// failed read, which the reading takes right after it. Called once, by
// startConsole.
void explainInputFailures();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_
