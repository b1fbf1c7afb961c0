// The line editor at a terminal 80 columns wide: a key typed at the end of a
// line of N characters, which should cost the same and write the same bytes
// whatever N, and a line of N characters pasted in one read, which should
// cost in proportion to N.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/line_editor.h"
#include "text/encoding.h"

namespace media_collection {
namespace {

constexpr int kColumns = 80;

// A character typed and rubbed out at the end of a line of state.range(0)
// characters; "bytes" is what the terminal is sent for each key.
void BM_KeyAtTheEnd(benchmark::State& state) {
  EditorMemory memory;
  LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, 0}, {});
  std::string screen;
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  editor.feed(std::string(static_cast<std::size_t>(state.range(0)), 'a'),
              outcome, screen);
  std::size_t written = 0;
  for (auto _ : state) {
    screen.clear();
    editor.feed("b", outcome, screen);
    editor.feed("\x7f", outcome, screen);
    written += screen.size();
    benchmark::DoNotOptimize(screen.data());
  }
  state.counters["bytes"] = benchmark::Counter(
      static_cast<double>(written) / 2, benchmark::Counter::kAvgIterations);
}

// A line of state.range(0) characters, half of them two-byte UTF-8, in one
// feed, then Enter; "items" are its characters.
void BM_PasteLine(benchmark::State& state) {
  std::string line;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    line += i % 2 == 0 ? "a" : "\xc3\xa9";
  }
  line += '\r';
  EditorMemory memory;
  for (auto _ : state) {
    LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, 0}, {});
    std::string screen;
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    editor.feed(line, outcome, screen);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_KeyAtTheEnd)->Arg(1000)->Arg(50000);
BENCHMARK(BM_PasteLine)
    ->Arg(1000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace media_collection
