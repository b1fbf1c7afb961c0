// The editor's drawing done by a console's own calls, on a console that
// wraps at once at a row's end, against a terminal that keeps the wrap
// pending as xterm does: both must show the same cells, and the cursor must
// stand where the terminal's does (or, where the terminal's wrap pends, at
// the start of the next row, where the console has gone).

#include "platform/console_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/character_width.h"
#include "text/utf8.h"

namespace media_collection {
namespace {

using namespace std::string_view_literals;

// A screen of cells, a wide character's second cell empty, scrolled up by
// a line end or a wrap below its last row.
class Screen {
 public:
  Screen(int columns, int rows)
      : columns_(columns),
        rows_(static_cast<std::size_t>(rows),
              Row(static_cast<std::size_t>(columns), " ")) {}

  [[nodiscard]] std::vector<std::string> shown() const {
    std::vector<std::string> shown;
    for (const Row& row : rows_) {
      std::string text;
      for (const std::string& cell : row) {
        text += cell;
      }
      shown.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return shown;
  }

  ConsoleCell cursor;

 protected:
  using Row = std::vector<std::string>;

  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] int rows() const { return static_cast<int>(rows_.size()); }

  void lineFeed() {
    cursor.column = 0;
    if (cursor.row + 1 < rows()) {
      ++cursor.row;
      return;
    }
    rows_.erase(rows_.begin());
    rows_.emplace_back(static_cast<std::size_t>(columns_), " ");
  }

  // Puts a character of width columns (1 or 2) at the cursor, which moves
  // on past it.
  void put(std::string_view character, int width) {
    Row& row = rows_.at(static_cast<std::size_t>(cursor.row));
    row.at(static_cast<std::size_t>(cursor.column)) = character;
    if (width == 2) {
      row.at(static_cast<std::size_t>(cursor.column) + 1) = "";
    }
    cursor.column += width;
  }

  void blank(ConsoleCell from, int cells) {
    for (int i = 0; i < cells; ++i) {
      const int at = from.row * columns_ + from.column + i;
      if (at >= columns_ * rows()) {
        return;
      }
      rows_.at(static_cast<std::size_t>(at / columns_))
          .at(static_cast<std::size_t>(at % columns_)) = " ";
    }
  }

  // Each character of text with its width; a line end has width 0.
  template <typename Each>
  static void characters(std::string_view text, Each each) {
    while (!text.empty()) {
      const Utf8Character character = decodeUtf8(text);
      const std::size_t length = std::max<std::size_t>(character.length, 1);
      each(text.substr(0, length),
           text[0] == '\n' ? 0
                           : std::max(characterWidth(character.codePoint), 1));
      text.remove_prefix(length);
    }
  }

 private:
  int columns_;
  std::vector<Row> rows_;
};

// A console that wraps at once when a row's last cell is written, as
// wine's and every Windows console without the VT mode do.
class Console : public Screen, public ConsoleCalls {
 public:
  using Screen::Screen;

  bool where(ConsoleCell& at, ConsoleWindow& window) override {
    at = cursor;
    window = {0, 0, columns() - 1, rows() - 1};
    return true;
  }

  bool write(std::string_view text) override {
    characters(text, [this](std::string_view character, int width) {
      if (width == 0) {
        lineFeed();
        return;
      }
      if (cursor.column + width > columns()) {
        lineFeed();
      }
      put(character, width);
      if (cursor.column == columns()) {
        lineFeed();
      }
    });
    return true;
  }

  void place(ConsoleCell at) override { cursor = at; }

  void blank(ConsoleCell from, int cells) override {
    Screen::blank(from, cells);
  }
};

// A terminal as xterm treats the editor's bytes: the wrap pending on the
// last cell until the next character comes, CR, LF (as CR LF), ESC [ n A,
// B, C, D, ESC [ row ; column H, ESC [ K and ESC [ J with 0, 1 or 2, every
// other sequence ignored.
class Terminal : public Screen {
 public:
  using Screen::Screen;

  void write(std::string_view bytes) {
    while (!bytes.empty()) {
      if (bytes[0] == '\x1b') {
        bytes.remove_prefix(sequence(bytes));
      } else if (bytes[0] == '\r') {
        cursor.column = 0;
        pending = false;
        bytes.remove_prefix(1);
      } else {
        const std::size_t end =
            std::min(bytes.find_first_of("\x1b\r"), bytes.size());
        characters(bytes.substr(0, end),
                   [this](std::string_view character, int width) {
                     text(character, width);
                   });
        bytes.remove_prefix(end);
      }
    }
  }

  bool pending = false;

 private:
  void text(std::string_view character, int width) {
    if (width == 0) {
      pending = false;
      lineFeed();
      return;
    }
    if (pending || cursor.column + width > columns()) {
      pending = false;
      lineFeed();
    }
    put(character, width);
    if (cursor.column == columns()) {
      cursor.column = columns() - 1;
      pending = true;
    }
  }

  std::size_t sequence(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[1] != '[') {
      return std::min<std::size_t>(bytes.size(), 2);
    }
    std::size_t end = 2;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '?') {
      ++end;
    }
    const std::size_t parametersEnd = end;
    while (end < bytes.size() && bytes[end] >= ' ' && bytes[end] <= '/') {
      ++end;
    }
    if (end == bytes.size()) {
      return end;
    }
    if (end != parametersEnd) {
      return end + 1;
    }
    const std::string parameters(bytes.substr(2, end - 2));
    const std::size_t split = parameters.find(';');
    const int first = std::atoi(parameters.c_str());
    const int second = split == std::string::npos
                           ? 0
                           : std::atoi(parameters.c_str() + split + 1);
    const int count = std::max(first, 1);
    const auto clamp = [this] {
      cursor.column = std::clamp(cursor.column, 0, columns() - 1);
      cursor.row = std::clamp(cursor.row, 0, rows() - 1);
      pending = false;
    };
    switch (bytes[end]) {
      case 'A':
        cursor.row -= count;
        clamp();
        break;
      case 'B':
        cursor.row += count;
        clamp();
        break;
      case 'C':
        cursor.column += count;
        clamp();
        break;
      case 'D':
        cursor.column -= count;
        clamp();
        break;
      case 'H':
        cursor = {std::max(second, 1) - 1, count - 1};
        clamp();
        break;
      case 'K':
        erase(first, {cursor.column, cursor.row}, columns() - cursor.column,
              {0, cursor.row}, columns());
        break;
      case 'J':
        erase(first, {cursor.column, cursor.row},
              columns() - cursor.column + (rows() - 1 - cursor.row) * columns(),
              {0, 0}, rows() * columns());
        break;
      default:
        break;
    }
    return end + 1;
  }

  // ESC [ K and ESC [ J: from the cursor on (0), to the cursor (1), all (2).
  void erase(int mode, ConsoleCell from, int cells, ConsoleCell start,
             int all) {
    if (mode == 0) {
      blank(from, cells);
    } else if (mode == 1) {
      blank(start, (cursor.row - start.row) * columns() + cursor.column + 1);
    } else if (mode == 2) {
      blank(start, all);
    }
  }
};

constexpr int kColumns = 10;
constexpr int kRows = 30;

// Draws bytes both ways; the console's cells and cursor must be the
// terminal's.
void expectSameDrawing(const std::vector<std::string>& parts) {
  Terminal terminal(kColumns, kRows);
  Console console(kColumns, kRows);
  ConsoleDrawing drawing;
  std::string sent;
  for (const std::string& part : parts) {
    sent += part;
    terminal.write(part);
    ASSERT_TRUE(drawing.draw(part, console));
    ASSERT_EQ(console.shown(), terminal.shown())
        << "after " << testing::PrintToString(sent);
    const ConsoleCell expected = terminal.pending
                                     ? ConsoleCell{0, terminal.cursor.row + 1}
                                     : terminal.cursor;
    ASSERT_EQ(console.cursor, expected)
        << "console at " << console.cursor.column << "," << console.cursor.row
        << ", expected " << expected.column << "," << expected.row << " after "
        << testing::PrintToString(sent);
  }
}

struct DrawingCase {
  const char* name;
  std::vector<std::string> parts;  // each drawn by a call of its own
};

void PrintTo(const DrawingCase& given, std::ostream* out) {
  *out << given.name;
}

std::string caseName(const testing::TestParamInfo<DrawingCase>& param) {
  return param.param.name;
}

class ConsoleDrawingTest : public testing::TestWithParam<DrawingCase> {};

TEST_P(ConsoleDrawingTest, ShowsWhatATerminalShows) {
  expectSameDrawing(GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, ConsoleDrawingTest,
    testing::Values(
        DrawingCase{"Text", {"Artist: ", "The Quartet", "\n", "CD Title: "}},
        DrawingCase{"TextOverRows", {"Artist: The Quartet of Night Lines"}},
        DrawingCase{"ReturnAndForward", {"Artist: Quartet", "\r\x1b[8C", "X"}},
        DrawingCase{"UpDownBack",
                    {"0123456789abcdefghij", "\x1b[A", "U", "\x1b[3D", "D",
                     "\x1b[B", "B"}},
        DrawingCase{"EraseRowAndBelow",
                    {"0123456789abcdefghijklm", "\x1b[2A\r\x1b[4C", "\x1b[K",
                     "\x1b[B\r\x1b[2C\x1b[J"}},
        DrawingCase{"EraseStartAndWhole",
                    {"0123456789abcdef", "\x1b[3D\x1b[1K", "\x1b[A\x1b[2K"}},
        DrawingCase{"HomeAndClear",
                    {"Artist: x", "\x1b[H\x1b[2J", "Artist: x"}},
        DrawingCase{"Position", {"\x1b[3;4H", "X"}},
        // The last column written: the terminal's cursor stays on it.
        DrawingCase{"MoveBackFromTheWrap", {"Artist: ab", "\x1b[2D", "X"}},
        DrawingCase{"ReturnFromTheWrap", {"Artist: ab", "\r", "X"}},
        DrawingCase{"UpAndForwardFromTheWrap",
                    {"0123456789Artist: ab", "\x1b[A\x1b[C", "X"}},
        DrawingCase{"DownFromTheWrap", {"Artist: ab", "\x1b[B", "X"}},
        DrawingCase{"LineEndAtTheWrap", {"Artist: ab", "\n", "CD Title: "}},
        DrawingCase{"LineEndAtTheWrapInOneWrite", {"Artist: ab\nCD Title: "}},
        DrawingCase{"TextGoesOnAfterTheWrap", {"Artist: ab", "cd"}},
        DrawingCase{"WideCharacters",
                    {"Artist: \xe5\x9d\x82\xe6\x9c\xac\xe9\xbe\x8d",
                     "\r\x1b[8C", "\xc3\xa9"}},
        DrawingCase{"WideCharacterAtTheLastColumn",
                    {"Artist: x\xe5\x9d\x82", "\x1b[A", "Y"}},
        DrawingCase{"IgnoredSequences",
                    {"Art\x1b[?25l", "ist\x1b[31m: ",
                     "\x1b"
                     "7x\x1b[ q"}},
        DrawingCase{"SequenceCutShortAtTheEnd", {"Artist: x\x1b[3"}}),
    caseName);

// The console has the last row's wrap at once, and goes on to a new row,
// the screen scrolling: the rows the terminal would show are one row up.
TEST(ConsoleDrawingBottomTest, TheWrapOnTheLastRowScrollsAtOnce) {
  Console console(4, 3);
  ConsoleDrawing drawing;
  ASSERT_TRUE(drawing.draw("\n\nabcd", console));
  ASSERT_TRUE(drawing.draw("\rX", console));
  EXPECT_EQ(console.shown(), (std::vector<std::string>{"", "Xbcd", ""}));
  EXPECT_EQ(console.cursor, (ConsoleCell{1, 1}));
}

// The program's own output after a row written to its end, not through the
// drawing, takes the console's cursor on: the wrap no longer pends.
TEST(ConsoleDrawingOutputTest, OutputBetweenDrawingsEndsThePendingWrap) {
  Terminal terminal(kColumns, kRows);
  Console console(kColumns, kRows);
  ConsoleDrawing drawing;
  for (const std::string_view part : {"Artist: ab"sv, "Ok"sv, "\x1b[2D"sv}) {
    terminal.write(part);
    if (part == "Ok") {
      ASSERT_TRUE(console.write(part));
    } else {
      ASSERT_TRUE(drawing.draw(part, console));
    }
  }
  EXPECT_EQ(console.shown(), terminal.shown());
  EXPECT_EQ(console.cursor, terminal.cursor);
}

// A failed write stops the drawing there.
TEST(ConsoleDrawingFailureTest, AFailedWriteIsReported) {
  class Failing : public Console {
   public:
    using Console::Console;
    bool write(std::string_view /*text*/) override { return false; }
  } console(kColumns, kRows);
  ConsoleDrawing drawing;
  EXPECT_FALSE(drawing.draw("\x1b[Kabc", console));
}

// Random drawings in the editor's words: texts of one or two rows, moves,
// returns, erases (not while the wrap pends, which the editor never does)
// and line ends, kept above the screen's last rows.
TEST(ConsoleDrawingRandomTest, RandomDrawingsShowWhatATerminalShows) {
  const std::vector<std::string> texts{
      "a",        "bc",           "Artist", "0123456789", "x y",
      "\xc3\xa9", "\xe5\x9d\x82", "ab\n",   "\ncd"};
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    Terminal model(kColumns, kRows);
    std::vector<std::string> parts;
    for (int step = 0; step < 40; ++step) {
      std::string part;
      const auto pick = [&random](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
      };
      switch (pick(8)) {
        case 0:
        case 1:
          for (std::size_t n = pick(4) + 1; n > 0; --n) {
            part += texts.at(pick(texts.size()));
          }
          break;
        case 2:
          part = "\r";
          break;
        case 3:
          part = model.cursor.row > 0 ? "\x1b[A" : "\x1b[B";
          break;
        case 4:
          part = "\x1b[" + std::to_string(pick(4) + 1) + (pick(2) ? "C" : "D");
          break;
        case 5:
          part = model.pending ? "\n" : (pick(2) ? "\x1b[K" : "\x1b[J");
          break;
        case 6:
          part = "\n";
          break;
        default:
          part = "\r\x1b[2C" + texts.at(pick(texts.size()));
          break;
      }
      if (model.cursor.row > kRows - 8) {
        part = "\x1b[H\x1b[2J";
      }
      model.write(part);
      parts.push_back(part);
    }
    SCOPED_TRACE("seed " + std::to_string(seed));
    expectSameDrawing(parts);
    if (HasFatalFailure()) {
      return;
    }
  }
}

}  // namespace
}  // namespace media_collection
