// Standard output at a POSIX terminal. The terminal's shared open file can
// be left non-blocking by any program run on it. Writes to a terminal then
// fail with EAGAIN whenever it is slow or output is held (Ctrl-S), so
// standard output, at a terminal, is written through a buffer of the
// program's own that makes the descriptor blocking again and goes on.

#ifndef MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_

namespace media_collection {

// Makes std::cout write to standard output's terminal through that buffer,
// for the rest of the run. Called once, by startConsole.
void writeToTerminal();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_
