// The line editor at a terminal 80 columns wide and 24 rows high: a key
// typed at the end of a line of N characters, which should cost the same
// and write the same bytes whatever N; a line of N characters pasted in one
// read, which should cost in proportion to N; N characters pasted before a
// line of N, read as the console reads them, 4 KiB at a time, which should
// write in proportion to N, not N times N; Tab among 10,000 candidates; and
// the heap that an answer of a million characters needs.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_memory.h"
#include "editor/line_editor.h"
#include "editor/offer.h"
#include "heap_counter.h"
#include "text/encoding.h"

namespace media_collection {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 24;
constexpr std::size_t kRead = 4096;  // the console's read

// Feeds typed as the console does, a read at a time, the screen written
// out after each; returns the bytes drawn.
std::size_t feedByReads(LineEditor& editor, std::string_view typed) {
  std::size_t drawn = 0;
  std::string screen;
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  for (std::size_t at = 0; at < typed.size(); at += kRead) {
    screen.clear();
    editor.feed(typed.substr(at, kRead), outcome, screen);
    drawn += screen.size();
  }
  return drawn;
}

// A character typed and rubbed out at the end of a line of state.range(0)
// characters; "bytes" is what the terminal is sent for each key.
void BM_KeyAtTheEnd(benchmark::State& state) {
  EditorMemory memory;
  LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, kRows},
                    Offer{});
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
    LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, kRows},
                      Offer{});
    std::string screen;
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    editor.feed(line, outcome, screen);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// state.range(0) characters pasted before a line of as many (typed first,
// then Home), in reads of 4 KiB, on a screen state.range(1) rows high (24,
// or one that holds the whole line); "bytes" is what the paste draws.
void BM_PasteBeforeALine(benchmark::State& state) {
  const auto length = static_cast<std::size_t>(state.range(0));
  const auto rows = static_cast<int>(state.range(1));
  const std::string line(length, 'a');
  const std::string pasted =
      "\x1b[200~" + std::string(length, 'b') + "\x1b[201~";
  std::size_t drawn = 0;
  EditorMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, rows},
                      Offer{});
    feedByReads(editor, line);
    feedByReads(editor, "\x01");
    state.ResumeTiming();
    drawn += feedByReads(editor, pasted);
  }
  state.counters["bytes"] = benchmark::Counter(
      static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

// 10,000 artists, "Artist 00000" to "Artist 09999", gathered at the first
// Tab of each answer. state.range(0) 1: "Artist 0012" typed, Tab completes
// among its 10; 0: nothing typed, a second Tab lists all 10,000 (what fits
// on the screen, and the count of the rest).
void BM_Tab(benchmark::State& state) {
  std::vector<std::string> artists;
  for (int artist = 0; artist < 10000; ++artist) {
    std::string number = std::to_string(artist);
    artists.push_back("Artist " + std::string(5 - number.size(), '0') + number);
  }
  Offer offer;
  offer.candidates = [&artists](std::vector<std::string>& candidates) {
    candidates.insert(candidates.end(), artists.begin(), artists.end());
  };
  const bool typed = state.range(0) == 1;
  EditorMemory memory;
  for (auto _ : state) {
    state.PauseTiming();
    LineEditor editor("Artist: ", memory, Encoding::kUtf8, {kColumns, kRows},
                      offer);
    std::string screen;
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    if (typed) {
      editor.feed("Artist 0012", outcome, screen);
    }
    state.ResumeTiming();
    editor.feed("\t", outcome, screen);
    if (!typed) {
      editor.feed("\t", outcome, screen);
    }
    benchmark::DoNotOptimize(screen.data());
  }
}

// The heap's peak while an answer of a million characters is typed in
// reads of 4 KiB and entered (ASCII, or state.range(0) 2: two-byte UTF-8):
// "per_byte" is the peak above what was in use before, for each byte of
// the answer, which must stay at most 4 (plus 64 KiB).
void BM_AnswerMemory(benchmark::State& state) {
  constexpr std::size_t kCharacters = 1000000;
  constexpr std::size_t kLimitPerByte = 4;
  constexpr std::size_t kConstant = 64 * 1024;
  const bool twoBytes = state.range(0) == 2;
  std::string typed;
  for (std::size_t i = 0; i < kCharacters; ++i) {
    typed += twoBytes ? "\xc3\xa9" : "a";
  }
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    startHeapPeak();
    {
      EditorMemory memory;
      LineEditor editor("Title: ", memory, Encoding::kUtf8, {kColumns, kRows},
                        Offer{});
      feedByReads(editor, typed);
      feedByReads(editor, "\r");
      benchmark::DoNotOptimize(editor.line().data());
    }
    peak = heapPeak() - before;
  }
  const double perByte =
      static_cast<double>(peak) / static_cast<double>(typed.size());
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["per_byte"] = perByte;
  if (peak > kLimitPerByte * typed.size() + kConstant) {
    state.SkipWithError("the answer takes more than 4 bytes of heap a byte");
  }
}

BENCHMARK(BM_KeyAtTheEnd)->Arg(1000)->Arg(50000);
BENCHMARK(BM_PasteLine)
    ->Arg(1000)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteBeforeALine)
    ->Args({1000, kRows})
    ->Args({2000, kRows})
    ->Args({8000, kRows})
    ->Args({50000, kRows})
    ->Args({2000, 10000})
    ->Args({8000, 10000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tab)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnswerMemory)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace media_collection
