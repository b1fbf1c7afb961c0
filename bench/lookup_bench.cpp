// Lookups on CDs added through the console, as a user adds them, with short
// keys (within the 15-byte short-string buffer) and with 40-byte keys, beside
// two floors of the work that a lookup by position must do.
//
// Both floors make the same node visits (a count() walk and a get(i) walk per
// position) and the same text copies (the title at each position, the artist
// where the title matches) with the plainest walk there is, over a chain
// built in one go from texts of exact size, with nothing else allocated in
// between:
// - "bare": every CD first, then every node, so the nodes lie packed side by
//   side. The least that the walk itself can cost.
// - "beside": each CD, then at once its node, as adding through the console
//   must place them. The least that a list allocating a node per record can
//   cost.
// A lookup's ratio to a floor of its key length is what its own code and the
// memory left to it by the console add.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The key wanted by a benchmark: the last CD's, or (miss) one that no CD has.
struct Wanted {
  Wanted(int n, int keyLength, bool hit)
      : artist(artistKey(hit ? n - 1 : n, keyLength)),
        title(titleKey(hit ? n - 1 : n, keyLength)) {}
  std::string artist;
  std::string title;
};

void findInConsoleCDs(benchmark::State& state, bool hit) {
  const int n = static_cast<int>(state.range(0));
  const int keyLength = static_cast<int>(state.range(1));
  ConsoleCDs& c = consoleCDs(n, keyLength);
  const Wanted wanted(n, keyLength, hit);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findCD(c.cds, wanted.artist, wanted.title));
  }
}

void BM_FindCDConsoleHitAtEnd(benchmark::State& state) {
  findInConsoleCDs(state, true);
}
void BM_FindCDConsoleMiss(benchmark::State& state) {
  findInConsoleCDs(state, false);
}

// findCD itself over the bare floor's layout: every CD made first, then the
// list's nodes appended one after another. Its ratio to the bare floor is what
// the list's own code adds.
struct PackedCDs {
  PackedCDs(int n, int keyLength) {
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      records.push_back(std::make_unique<CD>(titleKey(i, keyLength), 2700,
                                             artistKey(i, keyLength)));
    }
    for (const auto& record : records) {
      cds.add(record.get());
    }
  }
  std::vector<std::unique_ptr<CD>> records;
  LinkedList<CD*> cds;
};

void BM_FindCDPackedMiss(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int keyLength = static_cast<int>(state.range(1));
  PackedCDs packed(n, keyLength);
  const Wanted wanted(n, keyLength, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findCD(packed.cds, wanted.artist, wanted.title));
  }
}

struct FloorNode {
  const CD* value;
  FloorNode* next;
};

class FloorChain {
 public:
  FloorChain(int n, int keyLength, bool beside) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (int i = 0; i < n; ++i) {
      keys.emplace_back(artistKey(i, keyLength), titleKey(i, keyLength));
    }
    records.reserve(static_cast<std::size_t>(n));
    FloorNode** link = &head;
    for (const auto& [artistText, titleText] : keys) {
      records.push_back(std::make_unique<CD>(titleText, 2700, artistText));
      if (beside) {
        link = append(link, records.back().get());
      }
    }
    if (!beside) {
      for (const auto& record : records) {
        link = append(link, record.get());
      }
    }
  }
  FloorChain(const FloorChain&) = delete;
  FloorChain& operator=(const FloorChain&) = delete;
  ~FloorChain() {
    while (head != nullptr) {
      FloorNode* following = head->next;
      delete head;
      head = following;
    }
  }

  int find(const std::string& wantedArtist,
           const std::string& wantedTitle) const {
    for (int i = 0; i < count(); ++i) {
      const CD* cd = get(i);
      if (cd->getTitle() == wantedTitle && cd->getArtist() == wantedArtist) {
        return i;
      }
      // As in findCD, whose accessors are calls into another file, nothing
      // lets the next count() reuse this one.
      benchmark::ClobberMemory();
    }
    return -1;
  }

 private:
  static FloorNode** append(FloorNode** link, const CD* cd) {
    *link = new FloorNode{cd, nullptr};
    return &(*link)->next;
  }

  int count() const {
    int n = 0;
    for (const FloorNode* node = head; node != nullptr; node = node->next) {
      ++n;
    }
    return n;
  }

  const CD* get(int index) const {
    const FloorNode* node = head;
    for (; index > 0; --index) {
      node = node->next;
    }
    return node->value;
  }

  std::vector<std::unique_ptr<CD>> records;
  FloorNode* head = nullptr;
};

void findInFloor(benchmark::State& state, bool beside, bool hit) {
  const int n = static_cast<int>(state.range(0));
  const int keyLength = static_cast<int>(state.range(1));
  const FloorChain chain(n, keyLength, beside);
  const Wanted wanted(n, keyLength, hit);
  for (auto _ : state) {
    benchmark::DoNotOptimize(chain.find(wanted.artist, wanted.title));
  }
}

void BM_FloorBareHitAtEnd(benchmark::State& state) {
  findInFloor(state, false, true);
}
void BM_FloorBareMiss(benchmark::State& state) {
  findInFloor(state, false, false);
}
void BM_FloorBesideHitAtEnd(benchmark::State& state) {
  findInFloor(state, true, true);
}
void BM_FloorBesideMiss(benchmark::State& state) {
  findInFloor(state, true, false);
}

void LookupArgs(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 2000}) {
    for (int keyLength : {0, 40}) {
      b->Args({n, keyLength});
    }
  }
  b->ArgNames({"n", "key"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_FindCDConsoleHitAtEnd)->Apply(LookupArgs);
BENCHMARK(BM_FindCDConsoleMiss)->Apply(LookupArgs);
BENCHMARK(BM_FindCDPackedMiss)->Apply(LookupArgs);
BENCHMARK(BM_FloorBareHitAtEnd)->Apply(LookupArgs);
BENCHMARK(BM_FloorBareMiss)->Apply(LookupArgs);
BENCHMARK(BM_FloorBesideHitAtEnd)->Apply(LookupArgs);
BENCHMARK(BM_FloorBesideMiss)->Apply(LookupArgs);

}  // namespace media_collection
