#include "app/program.h"

#include <exception>
#include <iostream>
#include <new>

#include "app/main_menu.h"
#include "input/console_failure.h"
#include "input/end_of_input.h"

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

void reportFailure(const char* what, const char* reason) {
  std::cerr << "media-collection: " << what;
  if (reason != nullptr) {
    std::cerr << ": " << reason;
  }
  std::cerr << std::endl;
}

}  // namespace

int runProgram() {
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
    return 0;
  } catch (const ConsoleFailure& failure) {
    reportFailure(failure.what(), failure.reason());
  } catch (const std::bad_alloc&) {
    reportFailure("out of memory", nullptr);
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
