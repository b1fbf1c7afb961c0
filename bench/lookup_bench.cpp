// Lookups on CDs added through the console one by one, as a user adds them,
// with short keys (within the 15-byte short-string buffer) and with 40-byte
// keys: where a record and its node land on the heap is what a walk by
// position pays for, so these collections are built the way the program
// builds them.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/program.h"
#include "catalogue/add.h"
#include "catalogue/lookup.h"
#include "redirected_console.h"

namespace media_collection {
namespace {

// A key of exactly length bytes (at least that of base): base, then filler.
std::string key(const std::string& base, int length) {
  const std::string filler =
      " of the Long Forgotten Summer Evenings and Nights";
  std::string text = base;
  if (static_cast<int>(text.size()) < length) {
    text += filler.substr(0, static_cast<std::size_t>(length) - text.size());
  }
  return text;
}

std::string artistKey(int i, int length) {
  return key("Artist " + std::to_string(i), length);
}
std::string titleKey(int i, int length) {
  return key("Title " + std::to_string(i), length);
}

// n CDs added one by one through addCD, from one script of answers read as
// the console reads standard input; 0 as the key length keeps the bare short
// keys.
struct ConsoleCDs {
  ConsoleCDs(int n, int keyLength) {
    std::string answers;
    for (int i = 0; i < n; ++i) {
      answers +=
          artistKey(i, keyLength) + "\n" + titleKey(i, keyLength) + "\n2700\n";
    }
    RedirectedConsole console;
    console.feed(std::move(answers));
    for (int i = 0; i < n; ++i) {
      addCD(cds);
    }
  }
  ConsoleCDs(const ConsoleCDs&) = delete;
  ConsoleCDs& operator=(const ConsoleCDs&) = delete;
  ~ConsoleCDs() {
    LinkedList<DVD*> none;
    destroyEntries(cds, none);
  }
  LinkedList<CD*> cds;
};

ConsoleCDs& consoleCDs(int n, int keyLength) {
  static std::map<std::pair<int, int>, std::unique_ptr<ConsoleCDs>> built;
  auto& slot = built[{n, keyLength}];
  if (!slot) {
    slot = std::make_unique<ConsoleCDs>(n, keyLength);
  }
  return *slot;
}

// hit: the last CD's key; otherwise a key that no CD has.
void findInConsoleCDs(benchmark::State& state, bool hit) {
  const int n = static_cast<int>(state.range(0));
  const int keyLength = static_cast<int>(state.range(1));
  const ConsoleCDs& collection = consoleCDs(n, keyLength);
  const int wanted = hit ? n - 1 : n;
  const std::string artist = artistKey(wanted, keyLength);
  const std::string title = titleKey(wanted, keyLength);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findCD(collection.cds, artist, title));
  }
}

void BM_FindCDHitAtEnd(benchmark::State& state) {
  findInConsoleCDs(state, true);
}
void BM_FindCDMiss(benchmark::State& state) { findInConsoleCDs(state, false); }

void lookupArgs(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 2000}) {
    for (int keyLength : {0, 40}) {
      b->Args({n, keyLength});
    }
  }
  b->ArgNames({"n", "key"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FindCDHitAtEnd)->Apply(lookupArgs);
BENCHMARK(BM_FindCDMiss)->Apply(lookupArgs);

}  // namespace
}  // namespace media_collection
