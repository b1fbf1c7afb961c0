// Standard output on POSIX: std::cout writes into a buffer of the
// program's own (platform/output_buffer.h), which goes out with write(2)
// at each flush, with no buffer of the C library's beneath it, so that
// every line end and prompt is one write. A write cut short goes on with
// the rest, and one that a signal interrupted before it wrote anything is
// made again.
//
// What a write that would block means depends on where standard output
// goes. A terminal's shared open file can be left non-blocking by any
// program run on it, and writes then fail with EAGAIN whenever it is slow
// or output is held (Ctrl-S): there the buffer makes the descriptor
// blocking again and goes on. A pipe or a file left non-blocking is the
// choice of whoever set it up: there the write fails, and the run with it.

#ifndef MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_

namespace media_collection {

// Makes std::cout write to standard output's terminal through that buffer,
// for the rest of the run. Called once, by startConsole, or not at all.
void writeToTerminal();

// Makes std::cout write to standard output, a pipe or a file, through that
// buffer, for the rest of the run. Called once, by startConsole, or not at
// all.
void writeToPipeOrFile();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_STANDARD_OUTPUT_POSIX_H_
