// The line editor against a model of the terminal: after every feed of long
// random sessions, each row that the model's screen shows of the prompt and
// the line must be what a fresh terminal shows there, rows past the line's
// end blank, and the cursor on the character it is at; on a screen lower
// than the line, too, where the line's first rows have scrolled off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_memory.h"
#include "editor/line_editor.h"
#include "editor/offer.h"
#include "text/character_width.h"
#include "text/shown_text.h"

namespace media_collection {

namespace {

// A terminal as xterm treats what the editor writes, UTF-8 and measured by
// the program's width table: the wrap pending after the last column, a wide
// character that does not fit going to the next row, CR, LF (as the output
// processing's CR LF), ESC [ n A, B, C, ESC [ K, ESC [ J, ESC [ H and
// ESC [ 2 J. The column that a wide character leaves keeps what it had. It
// is height rows high (0: as high as needed): a line end or a wrap on its
// last row scrolls it, the top row going off. A move above its top or below
// the last row written is a fault of the editor (a real terminal would not
// move). Made wider or narrower, it cuts or pads its rows, as xterm does,
// and reflows nothing.
class Terminal {
 public:
  Terminal(int width, int height) : width_(width), height_(height) { rowAt(0); }

  void write(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == '\x1b') {
        i = sequence(bytes, i);
      } else if (bytes[i] == '\r') {
        column_ = 0;
        pending_ = false;
        ++i;
      } else if (bytes[i] == '\n') {
        lineFeed();
        column_ = 0;
        pending_ = false;
        ++i;
      } else {
        std::size_t length = characterLength(bytes.substr(i), Encoding::kUtf8);
        length = length == 0 ? 1 : length;
        character(bytes.substr(i, length));
        i += length;
      }
    }
  }

  void resize(int width) {
    width_ = width;
    for (auto& row : rows_) {
      row.resize(static_cast<std::size_t>(width), " ");
    }
    column_ = std::min(column_, width - 1);
    pending_ = false;
  }

  // The first cell of what text is drawn on.
  struct Cell {
    int row;
    int column;
    bool pending;
    bool operator==(const Cell&) const = default;
  };

  Cell placeOf(std::string_view text) {
    firstCell_.reset();
    write(text);
    return firstCell_.value_or(cursor());
  }

  // The cursor, its row counted from the screen's top.
  [[nodiscard]] Cell cursor() const { return {row_ - top_, column_, pending_}; }

  // Each row of the screen, blanks at its end left out, from its top to
  // the last row written.
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (std::size_t row = static_cast<std::size_t>(top_); row < rows_.size();
         ++row) {
      std::string text;
      for (const auto& cell : rows_[row]) {
        text += cell;
      }
      text.erase(text.find_last_not_of(' ') + 1);
      shown.push_back(text);
    }
    return shown;
  }

  [[nodiscard]] bool movedOffTheScreen() const { return movedOffTheScreen_; }

 private:
  std::vector<std::string>& rowAt(int row) {
    while (static_cast<int>(rows_.size()) <= row) {
      rows_.emplace_back(static_cast<std::size_t>(width_), " ");
    }
    return rows_[static_cast<std::size_t>(row)];
  }

  [[nodiscard]] int lastRow() const {
    return height_ == 0 ? row_ + 1 : top_ + height_ - 1;
  }

  void lineFeed() {
    if (row_ == lastRow()) {
      ++top_;
    }
    ++row_;
    rowAt(row_);
  }

  void character(std::string_view bytes) {
    char32_t code = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() > 1) {
      code = static_cast<unsigned char>(bytes[0]) & (0x7FU >> bytes.size());
      for (std::size_t i = 1; i < bytes.size(); ++i) {
        code = (code << 6U) | (static_cast<unsigned char>(bytes[i]) & 0x3FU);
      }
    }
    const int width = characterWidth(code);
    if (width <= 0) {
      const int column = pending_ ? width_ - 1 : column_ - 1;
      rowAt(row_)[static_cast<std::size_t>(column < 0 ? 0 : column)] += bytes;
      return;
    }
    if (pending_ || column_ + width > width_) {
      lineFeed();
      column_ = 0;
      pending_ = false;
    }
    if (!firstCell_) {
      firstCell_ = cursor();
    }
    auto& row = rowAt(row_);
    row[static_cast<std::size_t>(column_)] = std::string(bytes);
    if (width == 2) {
      row[static_cast<std::size_t>(column_) + 1] = "";
    }
    column_ += width;
    if (column_ == width_) {
      column_ = width_ - 1;
      pending_ = true;
    }
  }

  void clearFrom(int row, int column) {
    for (int cell = column; cell < width_; ++cell) {
      rowAt(row)[static_cast<std::size_t>(cell)] = " ";
    }
  }

  std::size_t sequence(std::string_view bytes, std::size_t at) {
    std::size_t end = at + 2;  // past ESC [
    int count = 0;
    bool counted = false;
    while (bytes[end] >= '0' && bytes[end] <= '9') {
      count = count * 10 + (bytes[end] - '0');
      counted = true;
      ++end;
    }
    if (!counted) {
      count = 1;
    }
    const char final = bytes[end];
    pending_ = pending_ && (final == 'K' || final == 'J');
    switch (final) {
      case 'A':
        movedOffTheScreen_ = movedOffTheScreen_ || row_ - count < top_;
        row_ = std::max(row_ - count, top_);
        break;
      case 'B':
        movedOffTheScreen_ = movedOffTheScreen_ ||
                             row_ + count >= static_cast<int>(rows_.size());
        row_ = std::min(row_ + count, static_cast<int>(rows_.size()) - 1);
        break;
      case 'C':
        column_ = std::min(column_ + count, width_ - 1);
        break;
      case 'H':
        row_ = top_;
        column_ = 0;
        break;
      case 'K':
        clearFrom(row_, column_);
        break;
      case 'J':
        if (counted && count == 2) {
          for (int row = top_; row < static_cast<int>(rows_.size()); ++row) {
            clearFrom(row, 0);
          }
          break;
        }
        clearFrom(row_, column_);
        for (int row = row_ + 1; row < static_cast<int>(rows_.size()); ++row) {
          clearFrom(row, 0);
        }
        break;
      default:
        ADD_FAILURE() << "an unexpected sequence, final byte " << final;
    }
    return end + 1;
  }

  int width_;
  int height_;
  std::vector<std::vector<std::string>> rows_;
  int top_ = 0;
  int row_ = 0;
  int column_ = 0;
  bool pending_ = false;
  bool movedOffTheScreen_ = false;
  std::optional<Cell> firstCell_;
};

// What a terminal as high as needed shows of the prompt and the line
// written afresh, and where the cursor is when it is before the line's byte
// at.
struct Expected {
  std::vector<std::string> rows;
  Terminal::Cell cursor;
};

Expected drawnAfresh(const std::string& prompt, const std::string& line,
                     std::size_t at, int width) {
  Terminal fresh(width, 0);
  fresh.write(prompt);
  fresh.write(shownOnTerminal(line.substr(0, at), Encoding::kUtf8).text);
  Terminal::Cell cursor = fresh.cursor();
  if (at < line.size()) {
    const std::size_t length =
        characterLength(line.substr(at), Encoding::kUtf8);
    cursor = fresh.placeOf(
        shownOnTerminal(line.substr(at, length), Encoding::kUtf8).text);
    fresh.write(
        shownOnTerminal(line.substr(at + length), Encoding::kUtf8).text);
  }
  std::vector<std::string> rows = fresh.rows();
  while (!rows.empty() && rows.back().empty()) {
    rows.pop_back();
  }
  return {rows, cursor};
}

// Each row of the screen that shows a row of the prompt and the line
// (found by the cursor's row) is that row; those after the line's last are
// blank. The rows above the prompt's are not the editor's.
void expectShown(const Terminal& terminal, const Expected& expected,
                 const std::string& typed) {
  const Terminal::Cell cursor = terminal.cursor();
  ASSERT_EQ(cursor.column, expected.cursor.column) << "after " << typed;
  ASSERT_EQ(cursor.pending, expected.cursor.pending) << "after " << typed;
  const int firstShown = expected.cursor.row - cursor.row;
  const std::vector<std::string> rows = terminal.rows();
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const int lineRow = firstShown + row;
    if (lineRow < 0) {
      continue;
    }
    const std::string want =
        lineRow < static_cast<int>(expected.rows.size())
            ? expected.rows[static_cast<std::size_t>(lineRow)]
            : std::string();
    ASSERT_EQ(rows[static_cast<std::size_t>(row)], want)
        << "row " << row << " of the screen, after " << typed;
  }
}

// The keys of the sessions: characters of one and two cells, a combining
// mark after a character and alone, a control put in by Ctrl-V, a run of
// characters, every key that moves or changes, Ctrl-R's search (which the
// characters then narrow) and Ctrl-G, and Tab, which completes and lists;
// beside them, the window resized.
const std::vector<std::string>& keys() {
  // Alt-B, Alt-F and Alt-D as ESC and the letter's code.
  static const std::vector<std::string> all = {"a",
                                               "b",
                                               " ",
                                               "\xe6\xbc\xa2",
                                               "e\xcc\x81",
                                               "\x16\x1b",
                                               "\x1b[D",
                                               "\x1b[C",
                                               "\x01",
                                               "\x05",
                                               "\x7f",
                                               "\x1b[3~",
                                               "\x15",
                                               "\x0b",
                                               "\x17",
                                               "\x1b[A",
                                               "\x1b[B",
                                               "\x0c",
                                               "xyz",
                                               "\xcc\x81",
                                               "\xe6\xbc\xa2\xe6\xbc\xa2",
                                               "0123456789abcdef",
                                               "\x1b\x62",
                                               "\x1b\x66",
                                               "\x1b\x64",
                                               "\x1b\x7f",
                                               "\x1b[1;5D",
                                               "\x19",
                                               "\x14",
                                               "\x12",
                                               "\x07",
                                               "\t"};
  return all;
}

struct SessionCase {
  const char* name;
  std::string prompt;
  int width;
  int height;
  int rowsBefore;  // rows of earlier output above the prompt
};

void PrintTo(const SessionCase& sessionCase, std::ostream* out) {
  *out << sessionCase.name;
}

class LineEditorScreenTest : public testing::TestWithParam<SessionCase> {};

TEST_P(LineEditorScreenTest, ShowsTheLineAndItsCursorAfterEveryFeed) {
  const SessionCase& session = GetParam();
  std::mt19937 random(20270102);
  std::uniform_int_distribution<std::size_t> pick(0, keys().size());
  std::uniform_int_distribution<int> together(1, 3);
  EditorMemory memory;
  memory.history.add(session.prompt, "a much longer answer given before");
  memory.history.add(session.prompt, "\xe6\xbc\xa2 short");
  memory.history.add(session.prompt, std::string(45, 'b') + " a tall one");
  Offer offer;
  offer.candidates = [](std::vector<std::string>& candidates) {
    candidates.insert(candidates.end(), {"ab", "abcdef", "a much longer answer",
                                         "\xe6\xbc\xa2 x", std::string(30, 'b'),
                                         "b\x1b"
                                         "b",
                                         "ab"});
  };
  for (int run = 0; run < 20; ++run) {
    Terminal terminal(session.width, session.height);
    for (int row = 0; row < session.rowsBefore; ++row) {
      terminal.write("earlier\n");
    }
    terminal.write(session.prompt);
    LineEditor editor(session.prompt, memory, Encoding::kUtf8,
                      {session.width, session.height}, offer);
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    std::string typed;
    int width = session.width;
    for (int step = 0; step < 60; ++step) {
      std::string screen;
      if (pick(random) == keys().size()) {
        if (together(random) == 1) {
          // Back from Ctrl-Z: drawn again on a fresh row.
          typed += "<fg>";
          editor.redraw(screen);
        } else {
          // The window made three columns wider, or back.
          width = width == session.width ? width + 3 : session.width;
          typed += "<resized>";
          terminal.resize(width);
          editor.resize({width, session.height}, screen);
        }
      } else {
        // One key, or a few read at once.
        std::string feed;
        for (int key = together(random); key > 0; --key) {
          feed += keys()[pick(random) % keys().size()];
        }
        typed += feed + "|";
        editor.feed(feed, outcome, screen);
      }
      terminal.write(screen);
      expectShown(terminal,
                  drawnAfresh(editor.shownPrompt(), editor.line(),
                              editor.cursor(), width),
                  typed);
      ASSERT_FALSE(terminal.movedOffTheScreen()) << "after " << typed;
    }
    // The answer ended: by Enter, the line end after all of it; by Ctrl-C,
    // "^C" after what is shown.
    std::string screen;
    if (run % 2 == 0) {
      editor.feed("\r", outcome, screen);
      terminal.write(screen);
      Expected end = drawnAfresh(session.prompt, editor.line(),
                                 editor.line().size(), width);
      end.cursor = {end.cursor.row + 1, 0, false};
      expectShown(terminal, end, typed + "<Enter>");
    } else {
      const std::string prompt = editor.shownPrompt();
      editor.interrupt(screen);
      terminal.write(screen);
      expectShown(terminal,
                  drawnAfresh(prompt, editor.line() + "\x03",
                              editor.line().size() + 1, width),
                  typed + "<Ctrl-C>");
    }
    EXPECT_FALSE(terminal.movedOffTheScreen()) << "after " << typed;
  }
}

std::string sessionName(const testing::TestParamInfo<SessionCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LineEditorScreenTest,
    testing::Values(SessionCase{"Narrow", "> ", 5, 40, 0},
                    SessionCase{"PromptFillsARow", "Abcd:", 5, 40, 0},
                    SessionCase{"Ten", "Title: ", 10, 40, 0},
                    SessionCase{"Eighty", "Artist: ", 80, 24, 0},
                    SessionCase{"TallerThanTheScreen", "> ", 5, 4, 0},
                    SessionCase{"TallerAfterEarlierRows", "Title: ", 10, 3, 2},
                    SessionCase{"PromptAtTheBottom", "Abcd:", 5, 5, 4},
                    SessionCase{"OneRow", "> ", 10, 1, 0}),
    sessionName);

}  // namespace

}  // namespace media_collection
