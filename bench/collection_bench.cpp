// Costs of single operations on a collection of N CDs with 10 songs each and
// N DVDs with 10 actors each, for N = 1000 and 2000 (to show how each grows
// when the collection doubles). Console operations run with std::cin fed
// from a string and std::cout discarded.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "app/program.h"
#include "catalogue/add.h"
#include "catalogue/candidates.h"
#include "catalogue/lookup.h"
#include "catalogue/update.h"
#include "collection_fixture.h"
#include "fake_terminal.h"
#include "input/prompt.h"
#include "platform/answer_loop.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "redirected_console.h"
#include "report/listing.h"
#include "tracks/songs.h"

namespace media_collection {

namespace {

constexpr int kTracksEach = 10;

struct Collection {
  explicit Collection(int n) {
    addCDs(cds, n, kTracksEach);
    addDVDs(dvds, n, kTracksEach);
  }
  ~Collection() { destroyEntries(cds, dvds); }
  LinkedList<CD*> cds;
  LinkedList<DVD*> dvds;
};

// One shared collection per size, built on first use.
Collection& collection(int n) {
  static std::map<int, std::unique_ptr<Collection>> built;
  auto& slot = built[n];
  if (!slot) {
    slot = std::make_unique<Collection>(n);
  }
  return *slot;
}

void BM_FindDVDHitAtEnd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Collection& c = collection(n);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findDVD(c.dvds, dvdTitle(n - 1), dvdYear(n - 1)));
  }
}

void BM_FindDVDMiss(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(findDVD(c.dvds, "Nothing", 0));
  }
}

// addCD of a new key: three answers, the duplicate test, the append. The CD
// is taken out again (untimed) so that every iteration sees the same size.
void BM_AddCD(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Collection& c = collection(n);
  RedirectedConsole console;
  for (auto _ : state) {
    console.feed("New Artist\nNew Title\n60\n");
    addCD(c.cds);
    state.PauseTiming();
    delete c.cds.get(n);
    c.cds.remove(n);
    state.ResumeTiming();
  }
}

// updateCD of the last CD, keeping its key: the lookup, five answers, the
// test of the new key and the three setters.
void BM_UpdateCD(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Collection& c = collection(n);
  const std::string key = cdArtist(n - 1) + "\n" + cdTitle(n - 1) + "\n";
  RedirectedConsole console;
  for (auto _ : state) {
    console.feed(key + key + "2800\n");
    updateCD(c.cds);
  }
}

// addSongToCD and removeSongFromCD on the last CD: two lookups and two scans
// of its songs.
void BM_AddAndRemoveSong(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Collection& c = collection(n);
  const std::string key = cdArtist(n - 1) + "\n" + cdTitle(n - 1) + "\n";
  RedirectedConsole console;
  for (auto _ : state) {
    console.feed(key + "Encore\n240\n");
    addSongToCD(c.cds);
    console.feed(key + "Encore\n");
    removeSongFromCD(c.cds);
  }
}

void BM_PrintAll(benchmark::State& state) {
  Collection& c = collection(static_cast<int>(state.range(0)));
  RedirectedConsole console;
  for (auto _ : state) {
    printAll(c.cds, c.dvds);
  }
}

// The teardown at exit, on a collection built (untimed) for each iteration.
void BM_Teardown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto cds = std::make_unique<LinkedList<CD*>>();
    auto dvds = std::make_unique<LinkedList<DVD*>>();
    addCDs(*cds, n, kTracksEach);
    addDVDs(*dvds, n, kTracksEach);
    state.ResumeTiming();
    destroyEntries(*cds, *dvds);
    dvds.reset();
    cds.reset();
  }
}

// Tab at "Artist: " with many CDs, typed at a terminal in memory through the
// answer loop: the artists gathered in one walk of the list, matched, the
// answer completed and entered. It must stay within a few milliseconds at
// 10,000 CDs.
void BM_TabAtArtist(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  LinkedList<CD*> cds;
  LinkedList<DVD*> none;
  addCDs(cds, n, 0);
  const std::string typed = cdArtist(n - 1) + "\t\r";
  RedirectedConsole console;
  for (auto _ : state) {
    SignalNotes notes;
    FakeTerminal terminal(notes);
    terminal.thenType(typed);
    AnswerLoop loop(terminal, notes, Encoding::kUtf8, true);
    readAnswersThrough(&loop);
    benchmark::DoNotOptimize(readLine("Artist: ", {{}, artistsOf(cds)}));
    readAnswersThrough(nullptr);
  }
  destroyEntries(cds, none);
}

// Every benchmark runs at both sizes, to show how its cost grows.
void collectionSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FindDVDHitAtEnd)->Apply(collectionSizes);
BENCHMARK(BM_FindDVDMiss)->Apply(collectionSizes);
BENCHMARK(BM_AddCD)->Apply(collectionSizes);
BENCHMARK(BM_UpdateCD)->Apply(collectionSizes);
BENCHMARK(BM_AddAndRemoveSong)->Apply(collectionSizes);
BENCHMARK(BM_PrintAll)->Apply(collectionSizes);
BENCHMARK(BM_Teardown)->Apply(collectionSizes);
BENCHMARK(BM_TabAtArtist)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace media_collection

BENCHMARK_MAIN();
