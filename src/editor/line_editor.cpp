#include "editor/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/history.h"
#include "editor/keys.h"
#include "text/shown_text.h"

namespace media_collection {

namespace {

constexpr int kDefaultColumns = 80;

int widthOrDefault(int columns) {
  return columns > 0 ? columns : kDefaultColumns;
}

// ESC [ n and a final byte: a relative move, or a clearing.
void appendSequence(std::string& screen, int count, char final) {
  screen += "\x1b[";
  if (count != 1) {
    screen += std::to_string(count);
  }
  screen += final;
}

}  // namespace

LineEditor::LineEditor(std::string_view prompt, EditorMemory& memory,
                       Encoding encoding, ScreenSize size, const Offer& offer)
    : prompt_(prompt),
      memory_(memory),
      encoding_(encoding),
      columns_(widthOrDefault(size.columns)),
      promptColumns_(shownOnTerminal(prompt, encoding).columns),
      at_(promptEnd()) {
  std::string unused;
  replaceLine(offer.start, unused);
  at_ = promptEnd();
}

void LineEditor::start(std::string& screen) {
  writeGlyphs(0, glyphs_.size(), false, screen);
}

std::size_t LineEditor::feed(std::string_view typed, Outcome& outcome,
                             std::string& screen) {
  outcome = Outcome::kEditing;
  const std::size_t heldBefore = held_.size();
  std::string joined;
  std::string_view bytes = typed;
  if (heldBefore != 0) {
    joined = held_;
    joined += typed;
    bytes = joined;
    held_.clear();
  }
  std::size_t done = 0;
  while (done < bytes.size() && outcome == Outcome::kEditing) {
    const std::string_view rest = bytes.substr(done);
    const KeyRead read = readKey(rest, encoding_);
    if (read.length == 0) {
      held_.assign(rest);
      done = bytes.size();
      break;
    }
    outcome = apply(read.key, rest.substr(0, read.length), screen);
    done += read.length;
  }
  // A key that ends the answer ends after what was held: held bytes never
  // hold a whole key.
  return done - heldBefore;
}

void LineEditor::resize(ScreenSize size, std::string& screen) {
  if (at_.row > 0) {
    appendSequence(screen, at_.row, 'A');
  }
  screen += "\r\x1b[J";
  columns_ = widthOrDefault(size.columns);
  layOutFrom(0);
  drawWhole(screen);
}

void LineEditor::redraw(std::string& screen) {
  screen += "\r\n";
  drawWhole(screen);
}

void LineEditor::interrupt(std::string& screen) {
  moveCursor(glyphs_.size(), screen);
  screen += "^C";
}

const std::string& LineEditor::line() const { return line_; }

LineEditor::Outcome LineEditor::apply(EditKey key, std::string_view bytes,
                                      std::string& screen) {
  const std::size_t end = glyphs_.size();
  switch (key) {
    case EditKey::kCharacter:
      insert(bytes, false, screen);
      break;
    case EditKey::kLiteral:
      insert(bytes.substr(1), true, screen);
      break;
    case EditKey::kEnter:
      moveCursor(end, screen);
      screen += '\n';
      memory_.history.add(prompt_, line_);
      return Outcome::kLine;
    case EditKey::kLeft:
      moveCursor(cursor_ == 0 ? 0 : cursor_ - 1, screen);
      break;
    case EditKey::kRight:
      moveCursor(std::min(cursor_ + 1, end), screen);
      break;
    case EditKey::kHome:
      moveCursor(0, screen);
      break;
    case EditKey::kEnd:
      moveCursor(end, screen);
      break;
    case EditKey::kBackspace:
      erase(cursor_ == 0 ? 0 : cursor_ - 1, cursor_, screen);
      break;
    case EditKey::kDeleteOrEnd:
      if (line_.empty()) {
        return Outcome::kEnd;
      }
      erase(cursor_, std::min(cursor_ + 1, end), screen);
      break;
    case EditKey::kDelete:
      erase(cursor_, std::min(cursor_ + 1, end), screen);
      break;
    case EditKey::kDeleteToStart:
      erase(0, cursor_, screen);
      break;
    case EditKey::kDeleteToEnd:
      erase(cursor_, end, screen);
      break;
    case EditKey::kDeleteWord:
      erase(wordStart(), cursor_, screen);
      break;
    case EditKey::kPrevious:
      if (recalled_ < memory_.history.count(prompt_)) {
        recall(recalled_ + 1, screen);
      }
      break;
    case EditKey::kNext:
      if (recalled_ > 0) {
        recall(recalled_ - 1, screen);
      }
      break;
    case EditKey::kClearScreen:
      screen += "\x1b[H\x1b[2J";
      drawWhole(screen);
      break;
    case EditKey::kIgnored:
      break;
  }
  return Outcome::kEditing;
}

void LineEditor::insert(std::string_view bytes, bool alone,
                        std::string& screen) {
  const ShownText shown = shownOnTerminal(bytes, encoding_);
  const bool atEnd = cursor_ == glyphs_.size();
  const Position oldEnd = endBefore(glyphs_.size());
  const std::size_t at = atEnd ? line_.size() : glyphs_[cursor_].begin;
  line_.insert(at, bytes);
  // A character that takes no column (a combining mark) joins the one
  // before it: the cursor moves over both at once.
  const bool joins = !alone && shown.columns == 0 && cursor_ > 0;
  std::size_t changed = cursor_;
  if (joins) {
    --changed;
    glyphs_[changed].length += bytes.size();
    shiftFrom(cursor_, bytes.size(), true);
  } else {
    const auto columns = static_cast<int>(shown.columns);
    glyphs_.insert(glyphs_.begin() + static_cast<std::ptrdiff_t>(cursor_),
                   Glyph{at,
                         bytes.size(),
                         columns,
                         shown.text.size() == shown.columns,
                         {},
                         {}});
    shiftFrom(cursor_ + 1, bytes.size(), true);
    ++cursor_;
  }
  if (atEnd) {
    // As the terminal's own echo: the character alone.
    layOutFrom(changed);
    screen += shown.text;
    at_ = glyphs_.back().end;
    return;
  }
  layOutFrom(changed);
  drawFrom(changed, oldEnd, screen);
  moveCursor(cursor_, screen);
}

void LineEditor::erase(std::size_t from, std::size_t to, std::string& screen) {
  if (from >= to) {
    return;
  }
  const Position oldEnd = endBefore(glyphs_.size());
  const std::size_t begin = glyphs_[from].begin;
  const std::size_t end =
      to == glyphs_.size() ? line_.size() : glyphs_[to].begin;
  line_.erase(begin, end - begin);
  glyphs_.erase(glyphs_.begin() + static_cast<std::ptrdiff_t>(from),
                glyphs_.begin() + static_cast<std::ptrdiff_t>(to));
  shiftFrom(from, end - begin, false);
  cursor_ = from;
  layOutFrom(from);
  drawFrom(from, oldEnd, screen);
  moveCursor(cursor_, screen);
}

void LineEditor::replaceLine(std::string_view text, std::string& screen) {
  const Position oldEnd = endBefore(glyphs_.size());
  line_.assign(text);
  glyphs_.clear();
  std::size_t at = 0;
  while (at < line_.size()) {
    const std::string_view rest = std::string_view(line_).substr(at);
    // A character cut short by the end of the text is a byte of none.
    const std::size_t length =
        std::max<std::size_t>(characterLength(rest, encoding_), 1);
    const ShownText shown = shownOnTerminal(rest.substr(0, length), encoding_);
    if (shown.columns == 0 && !glyphs_.empty()) {
      glyphs_.back().length += length;
    } else {
      glyphs_.push_back(Glyph{at,
                              length,
                              static_cast<int>(shown.columns),
                              shown.text.size() == shown.columns,
                              {},
                              {}});
    }
    at += length;
  }
  cursor_ = glyphs_.size();
  layOutFrom(0);
  drawFrom(0, oldEnd, screen);
  moveCursor(cursor_, screen);
}

void LineEditor::recall(std::size_t entry, std::string& screen) {
  if (recalled_ == 0) {
    typed_ = line_;
  }
  recalled_ = entry;
  if (entry == 0) {
    replaceLine(typed_, screen);
  } else {
    replaceLine(std::string(memory_.history.recall(prompt_, entry - 1)),
                screen);
  }
}

std::size_t LineEditor::wordStart() const {
  const auto blank = [this](std::size_t glyph) {
    const char byte = line_[glyphs_[glyph].begin];
    return glyphs_[glyph].length == 1 && (byte == ' ' || byte == '\t');
  };
  std::size_t start = cursor_;
  while (start > 0 && blank(start - 1)) {
    --start;
  }
  while (start > 0 && !blank(start - 1)) {
    --start;
  }
  return start;
}

void LineEditor::shiftFrom(std::size_t glyph, std::size_t bytes, bool forward) {
  for (std::size_t i = glyph; i < glyphs_.size(); ++i) {
    if (forward) {
      glyphs_[i].begin += bytes;
    } else {
      glyphs_[i].begin -= bytes;
    }
  }
}

void LineEditor::layOutFrom(std::size_t glyph) {
  Position from = endBefore(glyph);
  for (std::size_t i = glyph; i < glyphs_.size(); ++i) {
    place(from, columns_, glyphs_[i]);
    from = glyphs_[i].end;
  }
}

// Where a terminal of width columns puts a glyph written at from: a shown
// form or a byte a column fills cell after cell, over the rows; a wide
// character that does not fit in what is left of the row goes whole to the
// next one.
void LineEditor::place(Position from, int width, Glyph& glyph) {
  if (glyph.columns == 0) {
    glyph.start = from;
    glyph.end = from;
    return;
  }
  Position start = from;
  if (glyph.cellPerByte) {
    if (start.column == width) {
      start = {start.row + 1, 0};
    }
    const int last = start.column + glyph.columns - 1;
    glyph.start = start;
    glyph.end = {start.row + last / width, last % width + 1};
    return;
  }
  if (start.column + glyph.columns > width) {
    start = {start.row + 1, 0};
  }
  glyph.start = start;
  glyph.end = {start.row, std::min(start.column + glyph.columns, width)};
}

LineEditor::Position LineEditor::endBefore(std::size_t glyph) const {
  return glyph == 0 ? promptEnd() : glyphs_[glyph - 1].end;
}

LineEditor::Position LineEditor::promptEnd() const {
  if (promptColumns_ == 0) {
    return {0, 0};
  }
  const auto last = static_cast<int>(promptColumns_) - 1;
  return {last / columns_, last % columns_ + 1};
}

// The glyphs from glyph on are new: drawn again from there, what is left of
// the old line after them cleared, the cursor put back.
void LineEditor::drawFrom(std::size_t glyph, Position oldEnd,
                          std::string& screen) {
  const Position from = endBefore(glyph);
  if (from.column == columns_) {
    reachPendingWrap(glyph, screen);
  } else {
    moveTo(from, screen);
  }
  writeGlyphs(glyph, glyphs_.size(), true, screen);
  const Position end = at_;
  if (end.row < oldEnd.row ||
      (end.row == oldEnd.row && end.column < oldEnd.column)) {
    if (end.column == columns_) {
      // Cleared from the next row: here the wrap still pends on the last
      // cell, which ESC [ J would clear as well.
      screen += "\x1b[B\r";
      at_ = {end.row + 1, 0};
    }
    screen += "\x1b[J";
  }
}

// The prompt and the line from the start of the prompt's row.
void LineEditor::drawWhole(std::string& screen) {
  screen += prompt_;
  at_ = promptEnd();
  writeGlyphs(0, glyphs_.size(), false, screen);
  moveCursor(cursor_, screen);
}

void LineEditor::writeGlyphs(std::size_t from, std::size_t to, bool clearGaps,
                             std::string& screen) {
  for (std::size_t i = from; i < to; ++i) {
    const Glyph& glyph = glyphs_[i];
    if (clearGaps && glyph.start.row > at_.row && at_.column < columns_) {
      // A wide character that went to the next row: the cells it left are
      // emptied of what the old line had there.
      screen += "\x1b[K";
    }
    screen += shownOnTerminal(
                  std::string_view(line_).substr(glyph.begin, glyph.length),
                  encoding_)
                  .text;
    at_ = glyph.end;
  }
}

void LineEditor::moveCursor(std::size_t glyph, std::string& screen) {
  cursor_ = glyph;
  if (glyph < glyphs_.size() && glyphs_[glyph].columns > 0) {
    moveTo(glyphs_[glyph].start, screen);
    return;
  }
  const Position target = endBefore(glyph);
  if (target.column == columns_) {
    reachPendingWrap(glyph, screen);
  } else {
    moveTo(target, screen);
  }
}

// A move cannot leave the cursor with the wrap pending, as it is after the
// last column has been written: so the cells before glyph are written again,
// from the start of the last glyph that takes a column (or the prompt's last
// cell).
void LineEditor::reachPendingWrap(std::size_t glyph, std::string& screen) {
  const Position target = endBefore(glyph);
  if (at_.row == target.row && at_.column == target.column) {
    return;
  }
  std::size_t from = glyph;
  while (from > 0 && glyphs_[from - 1].columns == 0) {
    --from;
  }
  if (from > 0) {
    --from;
    moveTo(glyphs_[from].start, screen);
  } else {
    moveTo({target.row, columns_ - 1}, screen);
    screen += prompt_.back();
    at_ = promptEnd();
  }
  writeGlyphs(from, glyph, false, screen);
}

// By relative moves alone: CR, and ESC [ n A, B, C.
void LineEditor::moveTo(Position target, std::string& screen) {
  const int rows = target.row - at_.row;
  if (rows < 0) {
    appendSequence(screen, -rows, 'A');
  } else if (rows > 0) {
    appendSequence(screen, rows, 'B');
  }
  const bool pending = at_.column == columns_;
  const int column = pending ? columns_ - 1 : at_.column;
  if (target.column > column) {
    appendSequence(screen, target.column - column, 'C');
  } else if (target.column < column || (pending && rows == 0)) {
    screen += '\r';
    if (target.column > 0) {
      appendSequence(screen, target.column, 'C');
    }
  }
  at_ = target;
}

}  // namespace media_collection
