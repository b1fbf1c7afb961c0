#include "platform/blocking_posix.h"

#include <fcntl.h>

#include <cerrno>

namespace media_collection {

// POSIX lets EWOULDBLOCK be a value of its own.
bool wouldBlock(int error) {
  constexpr int kAlsoWouldBlock = EWOULDBLOCK;
  return error == EAGAIN || error == kAlsoWouldBlock;
}

bool makeBlocking(int descriptor) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  const int flags = fcntl(descriptor, F_GETFL);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
  return flags != -1 && fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != -1;
}

}  // namespace media_collection
