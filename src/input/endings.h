// How the reading of an answer can end other than with the answer: each is
// thrown by readInt and readLine, and Interrupted by the listing too. They
// hold constant texts, so that they can be thrown when the heap has run
// out: the C++ runtime then takes the exception from its emergency store,
// and copying a message would raise a second one, std::bad_alloc, while the
// first is being built (libc++abi 14 places that one misaligned, and the
// unwinder crashes).

#ifndef MEDIA_COLLECTION_INPUT_ENDINGS_H_
#define MEDIA_COLLECTION_INPUT_ENDINGS_H_

#include <exception>

namespace media_collection {

// Standard input has ended while an answer was awaited. No caller has a
// path for a missing answer, so only the program's entry point catches it:
// the operation in progress is abandoned before it has changed anything,
// and the collection is torn down as on a normal exit.
class EndOfInput : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override {
    return "end of standard input";
  }
};

// Standard output can no longer be written or standard input can no longer
// be read: a real failure, unlike the end of input. Caught only by the
// entry point, which reports it and ends the run with status 1.
class ConsoleFailure : public std::exception {
 public:
  // action: the failed action, such as "cannot read standard input";
  // error: the errno value that the system gave for it. Requires: action
  // lives as long as the program (a string literal).
  ConsoleFailure(const char* action, int error) : failed(action), code(error) {}

  [[nodiscard]] const char* what() const noexcept override { return failed; }

  // The system's text for the error, such as "No space left on device".
  [[nodiscard]] const char* reason() const;

 private:
  const char* failed;
  int code;
};

// Ctrl-C at a terminal (platform/console.h). The menus catch it: what was in
// progress is abandoned, as at the end of input it changes nothing, and the
// menu is shown again.
class Interrupted : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override {
    return "interrupted";
  }
};

// Throws ConsoleFailure once a write to std::cout has failed, with the errno
// value that the failed write left, as the platform's buffer in front of
// std::cout kept it (platform/kept_failure.h), whatever has set errno since.
void checkOutput();

// Throws Interrupted if Ctrl-C was pressed since it was last thrown.
void throwIfInterrupted();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_ENDINGS_H_
