// EndOfInput is thrown by readInt and readLine when standard input has ended
// while an answer was awaited (a read that failed is a ConsoleFailure). No
// caller has a path for a missing answer, so only the program's entry point
// catches it: the operation in progress is abandoned before it has changed
// anything, and the entry point tears the collection down as on a normal
// exit.

#ifndef MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_
#define MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_

#include <stdexcept>

namespace media_collection {

class EndOfInput : public std::runtime_error {
 public:
  EndOfInput() : std::runtime_error("end of standard input") {}
  EndOfInput(const EndOfInput&) = default;
  EndOfInput& operator=(const EndOfInput&) = default;
  EndOfInput(EndOfInput&&) = default;
  EndOfInput& operator=(EndOfInput&&) = default;
  ~EndOfInput() override;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_END_OF_INPUT_H_
