#include "input/console_failure.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace media_collection {

// Defined in one unit so that the vtable is emitted here alone.
ConsoleFailure::~ConsoleFailure() = default;

const char* ConsoleFailure::reason() const {
  // A stream may fail without a system error (in-process runs use string
  // buffers); say so rather than "Success".
  return std::strerror(code != 0 ? code : EIO);
}

void checkOutput() {
  if (!std::cout) {
    throw ConsoleFailure("cannot write to standard output", errno);
  }
}

}  // namespace media_collection
