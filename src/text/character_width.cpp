#include "text/character_width.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace media_collection {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr unsigned kWidthBits = 2;
constexpr std::uint32_t kWidthMask = (1U << kWidthBits) - 1;

// A run of code points of one width, in one word: its first code point above
// the width plus one, so that runs sort by their first code point.
constexpr std::uint32_t run(char32_t first, int width) {
  return (static_cast<std::uint32_t>(first) << kWidthBits) |
         static_cast<std::uint32_t>(width + 1);
}

constexpr auto kRuns = std::to_array<std::uint32_t>({
#include "text/character_widths.inc"
});

static_assert(kRuns.front() >> kWidthBits == 0,
              "the first run starts at U+0000");
static_assert(std::is_sorted(kRuns.begin(), kRuns.end()),
              "the runs are in order");

}  // namespace

int characterWidth(char32_t character) {
  if (character > kLastCodePoint) {
    return -1;
  }
  // The last run that starts at character or before it.
  const std::uint32_t found = *std::prev(
      std::upper_bound(kRuns.begin(), kRuns.end(), run(character, 2)));
  return static_cast<int>(found & kWidthMask) - 1;
}

}  // namespace media_collection
