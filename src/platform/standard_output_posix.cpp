#include "platform/standard_output_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <span>

#include "platform/blocking_posix.h"
#include "platform/output_buffer.h"
#include "platform/terminal_wait_posix.h"

namespace media_collection {

namespace {

// Its bytes go out with write(), which waits where the descriptor was left
// non-blocking instead of failing.
class TerminalOutput : public OutputBuffer {
 protected:
  bool send(std::span<const char>& pending) override {
    while (!pending.empty()) {
      const ssize_t written =
          write(STDOUT_FILENO, pending.data(), pending.size());
      if (written > 0) {
        pending = pending.subspan(static_cast<std::size_t>(written));
      } else if (written < 0 && wouldBlock(errno)) {
        // Blocking again, the next write waits; where that could not be
        // done, this does.
        if (!makeBlocking(STDOUT_FILENO)) {
          pollFor(STDOUT_FILENO, POLLOUT, true);
        }
      } else if (written == 0) {
        errno = EIO;  // a terminal that takes nothing would be asked forever
        return false;
      } else if (errno != EINTR) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

void writeToTerminal() { static TerminalOutput output; }

}  // namespace media_collection
