#include "platform/standard_output_posix.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <span>

#include "platform/blocking_posix.h"
#include "platform/console_wait_posix.h"
#include "platform/output_buffer.h"

namespace media_collection {

namespace {

// What a write that would block is taken for.
enum class WhenBlocked { kWait, kFail };

class StandardOutput : public OutputBuffer {
 public:
  explicit StandardOutput(WhenBlocked blocked) : whenBlocked(blocked) {}

 protected:
  bool send(std::span<const char>& pending) override {
    while (!pending.empty()) {
      const ssize_t written =
          write(STDOUT_FILENO, pending.data(), pending.size());
      if (written > 0) {
        pending = pending.subspan(static_cast<std::size_t>(written));
      } else if (written == 0) {
        errno = EIO;  // a descriptor that takes nothing would be asked forever
        return false;
      } else if (whenBlocked == WhenBlocked::kWait && wouldBlock(errno)) {
        // Blocking again, the next write waits; where that could not be
        // done, this does.
        if (!makeBlocking(STDOUT_FILENO)) {
          pollFor(STDOUT_FILENO, POLLOUT, true);
        }
      } else if (errno != EINTR) {
        return false;
      }
    }
    return true;
  }

 private:
  WhenBlocked whenBlocked;
};

}  // namespace

void writeToTerminal() { static StandardOutput output(WhenBlocked::kWait); }

void writeToPipeOrFile() { static StandardOutput output(WhenBlocked::kFail); }

}  // namespace media_collection
