#include "text/case_folding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace media_collection {

namespace {

// The code points first, first + step, ... up to last, each folding to
// itself plus delta.
struct Run {
  char32_t first;
  char32_t last;
  std::uint32_t step;
  std::int32_t delta;
};

constexpr Run fold(char32_t first, char32_t last, std::uint32_t step,
                   std::int32_t delta) {
  return {first, last, step, delta};
}

constexpr auto kRuns = std::to_array<Run>({
#include "text/case_folding.inc"
});

constexpr bool inOrderAndApart() {
  const Run* previous = nullptr;
  for (const Run& run : kRuns) {
    if (run.last < run.first || run.step == 0 ||
        (previous != nullptr && previous->last >= run.first)) {
      return false;
    }
    previous = &run;
  }
  return true;
}

static_assert(inOrderAndApart(), "the runs are in order and apart");

}  // namespace

char32_t foldCase(char32_t character) {
  // The first run that ends at character or after it.
  const auto* found = std::lower_bound(
      kRuns.begin(), kRuns.end(), character,
      [](const Run& run, char32_t value) { return run.last < value; });
  if (found == kRuns.end() || character < found->first ||
      (character - found->first) % found->step != 0) {
    return character;
  }
  return static_cast<char32_t>(static_cast<std::int32_t>(character) +
                               found->delta);
}

}  // namespace media_collection
