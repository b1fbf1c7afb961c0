// EndOfInput is thrown by readInt and readLine when standard input has ended
// while an answer was awaited (a read that failed is a ConsoleFailure). No
// caller has a path for a missing answer, so only the program's entry point
// catches it: the operation in progress is abandoned before it has changed
// anything, and the entry point tears the collection down as on a normal
// exit. Its text is a constant, not a copy as std::runtime_error keeps, so
// that it can be thrown when the heap has run out. The C++ runtime then
// takes the exception from its emergency store, and copying a message would
// raise a second one, std::bad_alloc, while the first is being built:
// libc++abi 14 places that second one misaligned, and the unwinder crashes.

#ifndef MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_
#define MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_

#include <exception>

namespace media_collection {

class EndOfInput : public std::exception {
 public:
  EndOfInput() = default;
  EndOfInput(const EndOfInput&) = default;
  EndOfInput& operator=(const EndOfInput&) = default;
  EndOfInput(EndOfInput&&) = default;
  EndOfInput& operator=(EndOfInput&&) = default;
  ~EndOfInput() override;

  [[nodiscard]] const char* what() const noexcept override {
    return "end of standard input";
  }
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_
