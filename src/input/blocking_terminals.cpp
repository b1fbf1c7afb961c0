#include "input/blocking_terminals.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>

#include <array>
#endif

namespace media_collection {

void keepTerminalsBlocking() {
#if defined(__unix__) || defined(__APPLE__)
  constexpr std::array<int, 3> kStandard = {STDIN_FILENO, STDOUT_FILENO,
                                            STDERR_FILENO};
  for (const int descriptor : kStandard) {
    // The flags first: on a pipe or a file that is one call, and the rare
    // non-blocking one is asked whether it is a terminal.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags != -1 && (flags & O_NONBLOCK) != 0 && isatty(descriptor) != 0) {
      // A failure leaves the descriptor as it was, and its reads and writes
      // report what then goes wrong.
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the POSIX interface
      static_cast<void>(fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK));
    }
  }
#endif
}

}  // namespace media_collection
