#include "editor/display.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "editor/glyph.h"
#include "editor/layout.h"
#include "text/shown_text.h"

namespace media_collection {

namespace {

constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 24;
constexpr std::size_t kNothing = std::string_view::npos;

int orDefault(int value, int fallback) { return value > 0 ? value : fallback; }

Layout laidOut(std::string_view prompt, Encoding encoding, ScreenSize size) {
  Layout layout(encoding);
  layout.reset(prompt, orDefault(size.columns, kDefaultColumns));
  return layout;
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

Display::Display(std::string_view prompt, Encoding encoding, ScreenSize size)
    : encoding_(encoding),
      rows_(orDefault(size.rows, kDefaultRows)),
      layout_(laidOut(prompt, encoding, size)),
      at_(layout_.containing({}, prompt.size()).from),
      drawnEnd_(at_),
      drawnUpTo_(prompt.size()),
      changed_(kNothing) {
  reached(at_);
}

void Display::setPrompt(std::string_view prompt) {
  layout_.reset(prompt, layout_.width());
  redrawAll_ = true;
}

void Display::changedFrom(std::size_t lineByte) {
  layout_.changedFrom(lineByte);
  changed_ = std::min(changed_, lineByte);
}

void Display::refresh(std::string_view line, std::size_t cursor,
                      std::string& screen) {
  const std::size_t promptSize = layout_.promptSize();
  const std::size_t size = promptSize + line.size();
  std::size_t from = kNothing;
  bool echo = false;
  if (redrawAll_) {
    from = 0;
  } else if (changed_ != kNothing) {
    const std::size_t changed = std::min(changed_, line.size());
    // Only what was typed at the end: written as the terminal's own echo
    // would write it.
    echo = drawnWhole_ && changed == drawnSize_ && at_ == drawnEnd_ &&
           startsCharacter(line, changed);
    from = layout_.containing(line, promptSize + changed).offset;
    if (from == promptSize && markAfterPrompt_ && promptSize > 0) {
      from = layout_.containing(line, promptSize - 1).offset;
    }
    if (!drawnWhole_) {
      from = std::min(from, drawnUpTo_);
    }
  }
  redrawAll_ = false;
  changed_ = kNothing;
  const Position target = cursorPlace(line, promptSize + cursor);
  if (echo) {
    screen += shownOnTerminal(line.substr(drawnSize_), encoding_).text;
    at_ = layout_.containing(line, size).from;
    reached(at_);
    drawnEnd_ = at_;
    drawnUpTo_ = size;
    drawnSize_ = line.size();
  } else if (from != kNothing) {
    draw(line, from, target, screen);
  } else if (!drawnWhole_ && target.row > bottom()) {
    draw(line, drawnUpTo_, target, screen);
  }
  blank_ = false;
  if (target.row < top_) {
    reanchor(line, target, screen);
  }
  markAfterPrompt_ = startsWithMark(line);
  placeCursor(line, promptSize + cursor, target, screen);
}

void Display::cleared() {
  at_ = {0, 0};
  top_ = 0;
  drawnEnd_ = at_;
  drawnUpTo_ = 0;
  drawnWhole_ = true;
  redrawAll_ = true;
  blank_ = true;
}

void Display::onFreshRow() { cleared(); }

void Display::resize(ScreenSize size, std::string_view line, std::size_t cursor,
                     std::string& screen) {
  if (at_.row > top_) {
    appendSequence(screen, at_.row - top_, 'A');
  }
  screen += "\r\x1b[J";
  const bool promptShown = top_ == 0;
  const std::string prompt = layout_.prompt();
  layout_.reset(prompt, orDefault(size.columns, kDefaultColumns));
  rows_ = orDefault(size.rows, kDefaultRows);
  redrawAll_ = false;
  changed_ = kNothing;
  blank_ = false;
  const std::size_t promptSize = layout_.promptSize();
  const Position target = cursorPlace(line, promptSize + cursor);
  int row = 0;
  if (!promptShown) {
    const Position end =
        layout_.containing(line, promptSize + line.size()).from;
    row = std::max(0, std::min(target.row, end.row - (rows_ - 1)));
  }
  drawRowsFrom(line, row, target, screen);
  markAfterPrompt_ = startsWithMark(line);
  placeCursor(line, promptSize + cursor, target, screen);
}

std::size_t Display::glyphStart(std::string_view line, std::size_t byte) {
  if (byte >= line.size()) {
    return line.size();
  }
  const std::size_t promptSize = layout_.promptSize();
  return layout_.containing(line, promptSize + byte).offset - promptSize;
}

std::size_t Display::glyphEnd(std::string_view line, std::size_t byte) {
  if (byte >= line.size()) {
    return line.size();
  }
  const std::size_t promptSize = layout_.promptSize();
  const Placed placed = layout_.containing(line, promptSize + byte);
  return placed.offset + placed.glyph.length - promptSize;
}

// The cell that the cursor shows on before the glyph at offset: its first,
// or where the content before it ends when it takes none.
Position Display::cursorPlace(std::string_view line, std::size_t offset) {
  const Placed placed = layout_.containing(line, offset);
  return placed.glyph.columns > 0 ? placed.span.start : placed.from;
}

// Whether line begins with a glyph of no column, which the terminal puts on
// the prompt's last cell.
bool Display::startsWithMark(std::string_view line) const {
  return !line.empty() && readGlyph(line, encoding_).columns == 0;
}

// Whether byte begins a character of line, as it begins one of what was
// drawn before it: a character is not joined to the bytes before it.
bool Display::startsCharacter(std::string_view line, std::size_t byte) {
  if (byte == 0 || byte >= line.size()) {
    return true;
  }
  const std::size_t promptSize = layout_.promptSize();
  std::size_t at =
      layout_.containing(line, promptSize + byte).offset - promptSize;
  while (at < byte) {
    at += std::max<std::size_t>(characterLength(line.substr(at), encoding_), 1);
  }
  return at == byte;
}

// The content drawn again from the glyph at offset from on, what is left of
// the old after it cleared.
void Display::draw(std::string_view line, std::size_t from, Position target,
                   std::string& screen) {
  Placed first = layout_.containing(line, from);
  if (first.from.row < top_) {
    if (target.row < top_) {
      reanchor(line, target, screen);
      return;
    }
    moveTo({top_, 0}, screen);
    first = layout_.firstReaching(line, top_);
  } else if (first.from.column == columns()) {
    first = reachPendingWrap(line, first, screen);
  } else {
    moveTo(first.from, screen);
  }
  const Position oldEnd = drawnEnd_;
  const std::size_t size = layout_.promptSize() + line.size();
  drawnUpTo_ = write(line, first, size, at_.row, std::max(bottom(), target.row),
                     !blank_, screen);
  drawnWhole_ = drawnUpTo_ == size;
  drawnSize_ = line.size();
  drawnEnd_ = at_;
  clearAfter(oldEnd, !drawnWhole_, screen);
}

// From the start of a row of the screen, all below it blank: the content's
// rows from row on, as many as the screen holds with the cursor's.
void Display::drawRowsFrom(std::string_view line, int row, Position target,
                           std::string& screen) {
  at_ = {row, 0};
  top_ = row;
  const std::size_t size = layout_.promptSize() + line.size();
  drawnUpTo_ = write(line, layout_.firstReaching(line, row), size, row,
                     std::max(bottom(), target.row), false, screen);
  drawnWhole_ = drawnUpTo_ == size;
  drawnSize_ = line.size();
  drawnEnd_ = at_;
}

// The cursor must go above the screen's top: the screen cleared from there
// and drawn from the cursor's row, or from the last screenful's first row
// where that shows the cursor.
void Display::reanchor(std::string_view line, Position target,
                       std::string& screen) {
  moveTo({top_, 0}, screen);
  screen += "\x1b[J";
  const Position end =
      layout_.containing(line, layout_.promptSize() + line.size()).from;
  drawRowsFrom(line, std::max(0, std::min(target.row, end.row - (rows_ - 1))),
               target, screen);
}

// Writes the glyphs from glyph on up to the content's offset end: of a shown
// form that starts on a row before fromRow, only its cells from there; none
// past the row limit but the cells of a shown form that fit on it. Returns
// the offset of the first glyph not written whole. clearGaps: the cells
// that a wide character leaves at a row's end, for the next row, are
// cleared of what an earlier drawing left there.
std::size_t Display::write(std::string_view line, Placed glyph, std::size_t end,
                           int fromRow, int limit, bool clearGaps,
                           std::string& screen) {
  const int width = columns();
  while (glyph.glyph.length != 0 && glyph.offset < end) {
    const Span& span = glyph.span;
    if (span.start.row > limit ||
        (span.end.row > limit && !glyph.glyph.cellPerByte)) {
      break;
    }
    const std::string_view bytes = layout_.bytes(line, glyph);
    std::string text = glyph.offset < layout_.promptSize()
                           ? std::string(bytes)
                           : shownOnTerminal(bytes, encoding_).text;
    if (glyph.glyph.cellPerByte &&
        (span.start.row < fromRow || span.end.row > limit)) {
      const int cellsBefore =
          (span.start.row < fromRow)
              ? (fromRow - span.start.row) * width - span.start.column
              : 0;
      const int cellsUpToLimit =
          (limit - span.start.row + 1) * width - span.start.column;
      const auto first = static_cast<std::size_t>(cellsBefore);
      const auto last =
          std::min(text.size(), static_cast<std::size_t>(cellsUpToLimit));
      screen.append(text, first, last - first);
      if (span.end.row > limit) {
        at_ = {limit, width};
        reached(at_);
        break;
      }
    } else {
      if (clearGaps && span.start.row > at_.row && at_.column < width) {
        screen += "\x1b[K";
      }
      screen += text;
    }
    at_ = span.end;
    reached(at_);
    glyph = layout_.next(line, glyph);
  }
  return std::min(glyph.offset, end);
}

// What is left of an older drawing after the new one's end cleared: the
// rest of the row where the drawing stopped at the screen's last row,
// otherwise everything after it, when the old went further.
void Display::clearAfter(Position oldEnd, bool stopped, std::string& screen) {
  if (stopped) {
    if (at_.column < columns() && !blank_) {
      screen += "\x1b[K";
    }
    return;
  }
  if (!before(at_, oldEnd)) {
    return;
  }
  if (at_.column == columns()) {
    // Cleared from the next row: here the wrap still pends on the last
    // cell, which ESC [ J would clear as well.
    if (oldEnd.row <= at_.row) {
      return;
    }
    screen += "\x1b[B\r";
    at_ = {at_.row + 1, 0};
  }
  screen += "\x1b[J";
}

void Display::placeCursor(std::string_view line, std::size_t offset,
                          Position target, std::string& screen) {
  if (target.column == columns()) {
    reachPendingWrap(line, layout_.containing(line, offset), screen);
  } else {
    moveTo(target, screen);
  }
}

// A move cannot leave the cursor with the wrap pending, as it is after the
// last column has been written: so the glyph that ends there is written
// again (its cells on that row), with the glyphs of no column around next,
// which the terminal puts on that cell. Returns the first glyph after them.
Layout::Placed Display::reachPendingWrap(std::string_view line,
                                         const Placed& next,
                                         std::string& screen) {
  Placed after = next;
  while (after.glyph.length != 0 && after.glyph.columns == 0) {
    after = layout_.next(line, after);
  }
  const Position wrap = next.from;
  if (at_ == wrap) {
    return after;
  }
  Placed last = layout_.containing(line, next.offset - 1);
  if (last.glyph.columns == 0 && last.offset > 0) {
    last = layout_.containing(line, last.offset - 1);
  }
  if (last.span.start.row < wrap.row) {
    moveTo({wrap.row, 0}, screen);
  } else {
    moveTo(last.span.start, screen);
  }
  write(line, last, after.offset, wrap.row, wrap.row, false, screen);
  return after;
}

// By relative moves alone: CR, and ESC [ n A, B, C.
void Display::moveTo(Position target, std::string& screen) {
  const int rows = target.row - at_.row;
  if (rows < 0) {
    appendSequence(screen, -rows, 'A');
  } else if (rows > 0) {
    appendSequence(screen, rows, 'B');
  }
  const bool pending = at_.column == columns();
  const int column = pending ? columns() - 1 : at_.column;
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

// The cursor went down to place's row: where that is below the screen's
// last row, the screen scrolled.
void Display::reached(Position place) {
  top_ = std::max(top_, place.row - rows_ + 1);
}

}  // namespace media_collection
