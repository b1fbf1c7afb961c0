// What the terminal shows of an answer being edited, and the bytes that
// bring it up to date: the prompt and the line, drawn by relative moves
// alone (CR, ESC [ n A, B, C) and clearings (ESC [ K, ESC [ J), each change
// drawn from where it starts, once for all the keys of one feed.
//
// A line taller than the screen scrolls it: the rows that went above its top
// cannot be reached by a move. So the display keeps the first row of the
// prompt and the line that the screen surely shows (the screen is at least
// as high as the size given, 24 rows where none is), draws no row that
// would push the cursor's row off it, and where the cursor must go above
// it, clears the screen from its top and draws there the rows from the
// cursor's on (or the last screenful of the line, where that holds the
// cursor). Whatever a row of the screen shows of the line is the line.

#ifndef MEDIA_COLLECTION_EDITOR_DISPLAY_H_
#define MEDIA_COLLECTION_EDITOR_DISPLAY_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "editor/glyph.h"
#include "editor/layout.h"
#include "editor/screen_size.h"
#include "text/encoding.h"

namespace media_collection {

class Display {
 public:
  // prompt: written by the console at the start of a row, the cursor just
  // after it. size: 0 where a side is not known, taken as 80 columns and 24
  // rows.
  Display(std::string_view prompt, Encoding encoding, ScreenSize size);

  // A prompt of the editor's own instead (the search's), or the first one
  // back, written at the next refresh() with the line after it.
  void setPrompt(std::string_view prompt);
  // The line changed from its byte lineByte on.
  void changedFrom(std::size_t lineByte);
  // Every change since the last call drawn, the cursor put before the
  // line's byte cursor. Requires: cursor is the first byte of a glyph of
  // line, or its size.
  void refresh(std::string_view line, std::size_t cursor, std::string& screen);

  // The screen was cleared and the cursor put at its top left, or the
  // cursor is at the start of a fresh row: the prompt and the line are
  // drawn there at the next refresh().
  void cleared();
  void onFreshRow();
  // The terminal is now of size: the prompt and the line drawn again, from
  // the first row that the screen shows of them.
  void resize(ScreenSize size, std::string_view line, std::size_t cursor,
              std::string& screen);

  [[nodiscard]] const std::string& prompt() const { return layout_.prompt(); }
  [[nodiscard]] int columns() const { return layout_.width(); }
  [[nodiscard]] int rows() const { return rows_; }

  // The glyphs of the line, by its bytes: the first byte of the one that
  // byte is part of, and the byte after it (line's size at the end).
  std::size_t glyphStart(std::string_view line, std::size_t byte);
  std::size_t glyphEnd(std::string_view line, std::size_t byte);

 private:
  using Placed = Layout::Placed;

  [[nodiscard]] int bottom() const { return top_ + rows_ - 1; }
  Position cursorPlace(std::string_view line, std::size_t offset);
  [[nodiscard]] bool startsWithMark(std::string_view line) const;
  bool startsCharacter(std::string_view line, std::size_t byte);
  void draw(std::string_view line, std::size_t from, Position target,
            std::string& screen);
  void drawRowsFrom(std::string_view line, int row, Position target,
                    std::string& screen);
  void reanchor(std::string_view line, Position target, std::string& screen);
  std::size_t write(std::string_view line, Placed glyph, std::size_t end,
                    int fromRow, int limit, bool clearGaps,
                    std::string& screen);
  void clearAfter(Position oldEnd, bool stopped, std::string& screen);
  void placeCursor(std::string_view line, std::size_t offset, Position target,
                   std::string& screen);
  Placed reachPendingWrap(std::string_view line, const Placed& next,
                          std::string& screen);
  void moveTo(Position target, std::string& screen);
  void reached(Position place);

  Encoding encoding_;
  int rows_;
  Layout layout_;
  Position at_;  // where the terminal's cursor is
  int top_ = 0;  // the first row of the content that the screen surely shows
  // What the screen shows of the content (the prompt, then the line): its
  // glyphs from the screen's top to the offset drawnUpTo_, which end at
  // drawnEnd_, the rest of what the screen holds of it being blank.
  // drawnSize_ is the line's size then, drawnWhole_ whether drawnUpTo_ was
  // its end.
  Position drawnEnd_;
  std::size_t drawnUpTo_;
  std::size_t drawnSize_ = 0;
  bool drawnWhole_ = true;
  // What is to be drawn again: the line from its byte changed_ (npos:
  // nothing), or everything (redrawAll_); blank_: on a screen where
  // nothing is left to clear.
  std::size_t changed_;
  bool redrawAll_ = false;
  bool blank_ = false;
  // The line begins with a glyph of no column, drawn on the prompt's last
  // cell, which must be written again to lose it.
  bool markAfterPrompt_ = false;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_DISPLAY_H_
