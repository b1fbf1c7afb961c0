// Peak resident memory of a collection of 10,000 CDs with 10 songs each,
// built in-process: prints the process's peak before and after building it.

#include <sys/resource.h>

#include <cstdio>

#include "app/program.h"
#include "collection_fixture.h"

namespace {

long peakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  using namespace media_collection;
  const long before = peakKiB();
  {
    LinkedList<CD*> cds;
    LinkedList<DVD*> dvds;
    addCDs(cds, 10000, 10);
    const long after = peakKiB();
    std::printf(
        "10000 CDs x 10 songs: peak resident memory %.1f MiB (%.1f MiB before "
        "building)\n",
        static_cast<double>(after) / 1024.0,
        static_cast<double>(before) / 1024.0);
    destroyEntries(cds, dvds);
  }
  return 0;
}
