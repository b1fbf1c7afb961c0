#include "input/endings.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/console.h"
#include "platform/kept_failure.h"

namespace media_collection {

const char* ConsoleFailure::reason() const {
  // A stream may fail without a system error (in-process runs use string
  // buffers); say so rather than "Success".
  return std::strerror(code != 0 ? code : EIO);
}

void checkOutput() {
  if (!std::cout) {
    throw ConsoleFailure("cannot write to standard output",
                         keptOutputFailure());
  }
}

void throwIfInterrupted() {
  if (takeInterrupt()) {
    throw Interrupted();
  }
}

}  // namespace media_collection
