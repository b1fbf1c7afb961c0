// The line editor against a model of the terminal: after every key of long
// random sessions, what the model shows must be what a fresh terminal shows
// of the prompt and the line, with the cursor on the character it is at.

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
#include "editor/history.h"
#include "editor/line_editor.h"
#include "text/character_width.h"
#include "text/shown_text.h"

namespace media_collection {

namespace {

// A terminal as xterm treats what the editor writes, UTF-8 and measured by
// the program's width table: the wrap pending after the last column, a wide
// character that does not fit going to the next row, CR, LF (as the output
// processing's CR LF), ESC [ n A, B, C, ESC [ K, ESC [ J, ESC [ H and
// ESC [ 2 J. The column that a wide character leaves keeps what it had. Its
// rows are counted from the prompt's; a move down below the last row drawn
// is a fault of the editor (a real terminal would not move). Made wider or
// narrower, it cuts or pads its rows, as xterm does, and reflows nothing.
class Terminal {
 public:
  explicit Terminal(int width) : width_(width) {}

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
        ++row_;
        column_ = 0;
        pending_ = false;
        rowAt(row_);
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

  [[nodiscard]] Cell cursor() const { return {row_, column_, pending_}; }

  // Each row's cells, blanks at its end left out.
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (const auto& cells : rows_) {
      std::string row;
      for (const auto& cell : cells) {
        row += cell;
      }
      row.erase(row.find_last_not_of(' ') + 1);
      shown.push_back(row);
    }
    while (!shown.empty() && shown.back().empty()) {
      shown.pop_back();
    }
    return shown;
  }

  [[nodiscard]] bool movedPastTheEnd() const { return movedPastTheEnd_; }

 private:
  std::vector<std::string>& rowAt(int row) {
    while (static_cast<int>(rows_.size()) <= row) {
      rows_.emplace_back(static_cast<std::size_t>(width_), " ");
    }
    return rows_[static_cast<std::size_t>(row)];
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
      ++row_;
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
        row_ = std::max(row_ - count, 0);
        break;
      case 'B':
        row_ += count;
        movedPastTheEnd_ =
            movedPastTheEnd_ || row_ >= static_cast<int>(rows_.size());
        break;
      case 'C':
        column_ = std::min(column_ + count, width_ - 1);
        break;
      case 'H':
        row_ = 0;
        column_ = 0;
        break;
      case 'K':
      case 'J':
        if (counted && count == 2) {
          rows_.clear();
          break;
        }
        for (int column = column_; column < width_; ++column) {
          rowAt(row_)[static_cast<std::size_t>(column)] = " ";
        }
        if (final == 'J') {
          rows_.resize(static_cast<std::size_t>(row_) + 1);
        }
        break;
      default:
        ADD_FAILURE() << "an unexpected sequence, final byte " << final;
    }
    return end + 1;
  }

  int width_;
  std::vector<std::vector<std::string>> rows_;
  int row_ = 0;
  int column_ = 0;
  bool pending_ = false;
  bool movedPastTheEnd_ = false;
  std::optional<Cell> firstCell_;
};

// What a terminal shows of the prompt and the line written afresh, and
// where the cursor is when it is before the line's byte at.
struct Expected {
  std::vector<std::string> rows;
  Terminal::Cell cursor;
};

Expected drawnAfresh(const std::string& prompt, const std::string& line,
                     std::size_t at, int width) {
  Terminal fresh(width);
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
  return {fresh.rows(), cursor};
}

// The keys of the sessions: characters of one and two cells, a combining
// mark, a control put in by Ctrl-V, and every key that moves or changes;
// beside them, the window resized.
const std::vector<std::string>& keys() {
  static const std::vector<std::string> all = {
      "a",         "b",        " ",      "\xe6\xbc\xa2",
      "e\xcc\x81", "\x16\x1b", "\x1b[D", "\x1b[C",
      "\x01",      "\x05",     "\x7f",   "\x1b[3~",
      "\x15",      "\x0b",     "\x17",   "\x1b[A",
      "\x1b[B",    "\x0c",     "xyz",    "\xe6\xbc\xa2\xe6\xbc\xa2"};
  return all;
}

struct SessionCase {
  const char* name;
  std::string prompt;
  int width;
};

void PrintTo(const SessionCase& sessionCase, std::ostream* out) {
  *out << sessionCase.name;
}

class LineEditorScreenTest : public testing::TestWithParam<SessionCase> {};

TEST_P(LineEditorScreenTest, ShowsTheLineAndItsCursorAfterEveryKey) {
  const SessionCase& session = GetParam();
  std::mt19937 random(20270102);
  std::uniform_int_distribution<std::size_t> pick(0, keys().size());
  EditorMemory memory;
  History& history = memory.history;
  history.add(session.prompt, "a much longer answer given before");
  history.add(session.prompt, "\xe6\xbc\xa2 short");
  for (int run = 0; run < 20; ++run) {
    Terminal terminal(session.width);
    terminal.write(session.prompt);
    LineEditor editor(session.prompt, memory, Encoding::kUtf8,
                      {session.width, 0}, {});
    LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
    std::string typed;
    int width = session.width;
    for (int step = 0; step < 60; ++step) {
      const std::size_t choice = pick(random);
      std::string screen;
      if (choice == keys().size()) {
        // The window made three columns wider, or back.
        width = width == session.width ? width + 3 : session.width;
        typed += "<resized>";
        terminal.resize(width);
        editor.resize({width, 0}, screen);
      } else {
        typed += keys()[choice];
        editor.feed(keys()[choice], outcome, screen);
      }
      terminal.write(screen);
      // Where the cursor is: the place where a copy of the editor puts a
      // character typed now.
      LineEditor probe = editor;
      std::string ignored;
      probe.feed("#", outcome, ignored);
      const std::size_t at = probe.line().find('#');
      const Expected expected =
          drawnAfresh(session.prompt, editor.line(), at, width);
      ASSERT_EQ(terminal.rows(), expected.rows) << "after " << typed;
      ASSERT_EQ(terminal.cursor(), expected.cursor) << "after " << typed;
      ASSERT_FALSE(terminal.movedPastTheEnd()) << "after " << typed;
    }
    std::string screen;
    editor.feed("\r", outcome, screen);
    terminal.write(screen);
    const Expected end =
        drawnAfresh(session.prompt, editor.line(), editor.line().size(), width);
    EXPECT_EQ(terminal.cursor(), (Terminal::Cell{end.cursor.row + 1, 0, false}))
        << "after " << typed;
  }
}

std::string sessionName(const testing::TestParamInfo<SessionCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Widths, LineEditorScreenTest,
                         testing::Values(SessionCase{"Narrow", "> ", 5},
                                         SessionCase{"PromptFillsARow",
                                                     "Abcd:", 5},
                                         SessionCase{"Ten", "Title: ", 10},
                                         SessionCase{"Eighty", "Artist: ", 80}),
                         sessionName);

}  // namespace

}  // namespace media_collection
