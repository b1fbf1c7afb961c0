#include "platform/console_output_windows.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <string_view>

#include "platform/errors_windows.h"
#include "platform/output_buffer.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace media_collection {

namespace {

// Only whole sequences are converted; one that the end of the buffer cuts
// waits at its start for the rest. A byte that is no part of UTF-8 reaches
// the console as U+FFFD, never as a byte that its code page would make a
// character of.
class ConsoleOutput : public OutputBuffer {
 public:
  explicit ConsoleOutput(HANDLE handle) : console(handle) {}

 protected:
  bool send(std::span<const char>& pending) override {
    const std::string_view held(pending.data(), pending.size());
    const std::size_t whole = held.size() - utf8CutAtEnd(held);
    pending = pending.subspan(whole);
    return whole == 0 || writeUnits(held.substr(0, whole));
  }

 private:
  bool writeUnits(std::string_view bytes) {
    const std::span<wchar_t> room(wide);
    std::span<const wchar_t> units = room.first(toUtf16(bytes, room));
    while (!units.empty()) {
      DWORD written = 0;
      if (WriteConsoleW(console, units.data(), static_cast<DWORD>(units.size()),
                        &written, nullptr) == 0) {
        errno = errnoOfLastError();
        return false;
      }
      if (written == 0) {
        errno = EIO;  // a console that takes nothing would be asked forever
        return false;
      }
      units = units.subspan(std::min<std::size_t>(written, units.size()));
    }
    return true;
  }

  HANDLE console;
  std::array<wchar_t, kSize> wide{};  // a byte gives at most one unit
};

}  // namespace

void writeToConsole(HANDLE console) { static ConsoleOutput output(console); }

}  // namespace media_collection
