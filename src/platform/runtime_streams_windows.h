// The C runtime's standard streams, where they are no console. Standard
// output is written with the runtime's _write from a buffer of the
// program's own (platform/output_buffer.h), each flush at once; standard
// input is read through the runtime's stream, every byte as it would be
// without this. Either way a failure's errno value is made to tell what the
// Windows error behind it tells.

#ifndef MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_

namespace media_collection {

// Makes std::cout write to standard output, a pipe or a file, through that
// buffer, which keeps the errno value of a failed write, explained, for the
// rest of the run. Called once, by startConsole, or not at all.
void writeToPipeOrFile();

// Puts a buffer in front of std::cin's that explains the errno value of a
// failed read, which the reading takes right after it. Called once, by
// startConsole.
void explainInputFailures();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_RUNTIME_STREAMS_WINDOWS_H_
