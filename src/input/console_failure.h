// ConsoleFailure is thrown when standard output can no longer be written or
// standard input can no longer be read: a real failure, unlike the end of
// input. Like EndOfInput it is caught only by the program's entry point, which
// reports it and ends the run with status 1.

#ifndef MEDIA_COLLECTION_INPUT_CONSOLE_FAILURE_H_
#define MEDIA_COLLECTION_INPUT_CONSOLE_FAILURE_H_

#include <exception>

namespace media_collection {

// It holds its action as a pointer and the error as a number, so that it can
// be thrown when the heap has nothing left to give.
class ConsoleFailure : public std::exception {
 public:
  // action: the failed action, such as "cannot read standard input";
  // error: the errno value that the system gave for it. Requires: action
  // lives as long as the program (a string literal).
  ConsoleFailure(const char* action, int error) : failed(action), code(error) {}
  ConsoleFailure(const ConsoleFailure&) = default;
  ConsoleFailure& operator=(const ConsoleFailure&) = default;
  ConsoleFailure(ConsoleFailure&&) = default;
  ConsoleFailure& operator=(ConsoleFailure&&) = default;
  ~ConsoleFailure() override;

  [[nodiscard]] const char* what() const noexcept override { return failed; }

  // The system's text for the error, such as "No space left on device".
  [[nodiscard]] const char* reason() const;

 private:
  const char* failed;
  int code;
};

// Throws ConsoleFailure once a write to std::cout has failed, with the errno
// of that moment. Requires: called right after the writes it checks, before
// anything else can set errno.
void checkOutput();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_CONSOLE_FAILURE_H_
