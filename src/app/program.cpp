#include "app/program.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <span>
#include <string_view>

#include "app/main_menu.h"
#include "input/endings.h"
#include "platform/console.h"

namespace media_collection {

namespace {

// Owns the entries still listed when the run ends, however it ends, and
// destroys them as the teardown at exit does.
class EntryOwner {
 public:
  EntryOwner(LinkedList<CD*>& ownCDs, LinkedList<DVD*>& ownDVDs)
      : cds(ownCDs), dvds(ownDVDs) {}
  EntryOwner(const EntryOwner&) = delete;
  EntryOwner& operator=(const EntryOwner&) = delete;
  // The teardown asks only for positions below count(), where get() cannot
  // throw.
  // NOLINTNEXTLINE(bugprone-exception-escape)
  ~EntryOwner() { destroyEntries(cds, dvds); }

 private:
  LinkedList<CD*>& cds;
  LinkedList<DVD*>& dvds;
};

// Writes "media-collection: WHAT[: REASON]" and a line end to std::cerr in
// one write, so that it cannot be interleaved with another process's output.
// The line is built without allocating, for memory may have run out; an
// overlong one is cut, never its line end.
void reportFailure(std::string_view what, std::string_view reason = {}) {
  std::array<char, 512> line{};
  std::size_t length = 0;
  const auto append = [&line, &length](std::string_view part) {
    // What is left of the line, one byte kept for '\n'.
    const std::span<char> room =
        std::span(line).first(line.size() - 1).subspan(length);
    length += part.copy(room.data(), room.size());
  };
  append("media-collection: ");
  append(what);
  if (!reason.empty()) {
    append(": ");
    append(reason);
  }
  line.at(length++) = '\n';
  std::cerr.write(line.data(), static_cast<std::streamsize>(length));
  std::cerr.flush();
}

// Whether the heap can still give a block larger than the C++ runtime's
// emergency exception memory (72,704 bytes in GCC 12's libstdc++ on x86-64;
// 128 KiB stays on the safe side of another version's). The runtime sets that
// memory aside before main(); when it could not, and the heap gives nothing
// either, no exception can be thrown at all, so a run that starts so short of
// memory must end before its first throw.
bool startupHasMemory() {
  constexpr std::size_t kExceptionReserve = std::size_t{128} * 1024;
  // malloc, not new: the nothrow new itself throws and catches inside. The
  // block is held in a volatile so that the compiler can neither leave the
  // allocation out nor assume that it succeeds.
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc)
  void* volatile block = std::malloc(kExceptionReserve);
  const bool given = block != nullptr;
  std::free(block);  // NOLINT(cppcoreguidelines-no-malloc)
  return given;
}

}  // namespace

int runProgram() {
  if (!startupHasMemory()) {
    reportFailure("out of memory");
    return 1;
  }
  LinkedList<CD*> cds;
  LinkedList<DVD*> dvds;
  const EntryOwner owner(cds, dvds);  // destroyed first, then dvds, then cds
  try {
    try {
      runMainMenu(cds, dvds);
    } catch (const EndOfInput&) {
      // Leave the terminal on a fresh line. The operation in progress had
      // only read answers, so nothing needs undoing.
      std::cout << std::endl;
    }
    std::cout.flush();
    checkOutput();  // a failure of the very last write counts too
    if (const int error = endConsole(); error != 0) {
      throw ConsoleFailure("cannot give the terminal its modes back", error);
    }
    return 0;
  } catch (const ConsoleFailure& failure) {
    reportFailure(failure.what(), failure.reason());
  } catch (const std::bad_alloc&) {
    reportFailure("out of memory");
  } catch (const std::exception& error) {
    reportFailure("internal error", error.what());
  } catch (...) {
    reportFailure("internal error", "unknown exception");
  }
  return 1;
}

void destroyEntries(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds) {
  for (int i = 0; i < cds.count(); ++i) {
    delete cds.get(i);
  }
  for (int i = 0; i < dvds.count(); ++i) {
    delete dvds.get(i);
  }
}

}  // namespace media_collection
