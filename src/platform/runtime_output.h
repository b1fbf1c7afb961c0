// Standard output through the C library's stream, where the program needs no
// buffer of its own (a pipe, a file): every byte goes to that stream as it
// would without this, with no call of its own; only the errno value of a
// failed call is kept, taken right after the call.

#ifndef MEDIA_COLLECTION_PLATFORM_RUNTIME_OUTPUT_H_
#define MEDIA_COLLECTION_PLATFORM_RUNTIME_OUTPUT_H_

#include <ios>

#include "platform/kept_failure.h"

namespace media_collection {

class RuntimeOutput : public KeptFailureBuffer {
 public:
  // Makes the errno value that the runtime's failed call left tell more,
  // where the system can say more; called right after that call.
  using Explain = int (*)(int error);

  // runtime: the C library's stream buffer, which std::cout had before.
  explicit RuntimeOutput(std::streambuf* runtime, Explain explain = nullptr)
      : stream(runtime), explained(explain) {}
  RuntimeOutput(const RuntimeOutput&) = delete;
  RuntimeOutput& operator=(const RuntimeOutput&) = delete;
  // Gives std::cout back the runtime's buffer, if it has this one.
  ~RuntimeOutput() override;

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char_type* text, std::streamsize count) override;
  int sync() override;

 private:
  void keepErrno();

  std::streambuf* stream;
  Explain explained;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_RUNTIME_OUTPUT_H_
