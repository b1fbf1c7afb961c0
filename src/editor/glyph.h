// One cell group of what the editor draws: a character with the zero-width
// ones that follow it (combining marks), as the terminal shows it, and where
// a terminal of some width puts it.

#ifndef MEDIA_COLLECTION_EDITOR_GLYPH_H_
#define MEDIA_COLLECTION_EDITOR_GLYPH_H_

#include <cstddef>
#include <string_view>

#include "text/encoding.h"

namespace media_collection {

// A place on the screen, its row counted from the prompt's first one.
// column == the width is the terminal's pending wrap: the last column of the
// row has just been written and the cursor stays on it until the next
// character, which goes to the next row.
struct Position {
  int row;
  int column;
  bool operator==(const Position&) const = default;
};

// Whether left comes before right on the screen.
bool before(Position left, Position right);

struct Glyph {
  std::size_t length;  // its bytes
  int columns;
  bool cellPerByte;  // a shown form, or a byte a column: it wraps anywhere
};

// The glyph that text begins with: its first character whatever its width
// (a character cut short by the end of text is a byte of none), and every
// zero-width one after it. Requires: text is not empty.
Glyph readGlyph(std::string_view text, Encoding encoding);

// Where a glyph written at from goes, its first cell and the place just
// after its last.
struct Span {
  Position start;
  Position end;
};

// Where a terminal width columns wide puts a glyph written at from: a shown
// form or a byte a column fills cell after cell, over the rows; a wide
// character that does not fit in what is left of the row goes whole to the
// next one; a glyph of no column stays at from.
Span place(Position from, int width, const Glyph& glyph);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_GLYPH_H_
