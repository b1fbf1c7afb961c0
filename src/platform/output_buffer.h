// Standard output written through a buffer of the program's own, the only
// one between std::cout and the system: a terminal needs more than the C
// library's stream gives (a write that waits instead of failing,
// characters instead of bytes), and a pipe or a file needs no second
// buffer beneath this one. The buffer goes out at each flush (every line
// end and prompt) and whenever it is full, through send(), which each
// platform implements for each kind of output; the errno value of a send
// that failed is kept with the failure. While it lives, std::cout writes
// into it; at its end std::cout gets back the buffer it had.

#ifndef MEDIA_COLLECTION_PLATFORM_OUTPUT_BUFFER_H_
#define MEDIA_COLLECTION_PLATFORM_OUTPUT_BUFFER_H_

#include <array>
#include <cstddef>
#include <span>

#include "platform/kept_failure.h"

namespace media_collection {

class OutputBuffer : public KeptFailureBuffer {
 public:
  // How many bytes the buffer holds.
  static constexpr std::size_t kSize = 4096;

  OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;
  // The program flushes standard output before it ends; what a failed
  // write left is not written again.
  ~OutputBuffer() override;

 protected:
  // Sends the bytes at the front of pending and leaves in it those that
  // must wait for more (the start of a character that the buffer's end
  // cut), which then come first in the buffer; false, with errno set, if
  // they could not be sent.
  virtual bool send(std::span<const char>& pending) = 0;

  int_type overflow(int_type character) override;
  int sync() override;

 private:
  bool sendHeld();

  std::array<char, kSize> buffer{};
  std::streambuf* previous;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_OUTPUT_BUFFER_H_
