#include "editor/glyph.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text/shown_text.h"

namespace media_collection {

namespace {

struct Character {
  std::size_t length;
  std::size_t columns;
  bool cellPerByte;
};

Character readCharacter(std::string_view text, Encoding encoding) {
  const std::size_t length =
      std::max<std::size_t>(characterLength(text, encoding), 1);
  const ShownText shown = shownOnTerminal(text.substr(0, length), encoding);
  return {length, shown.columns, shown.text.size() == shown.columns};
}

}  // namespace

bool before(Position left, Position right) {
  return left.row < right.row ||
         (left.row == right.row && left.column < right.column);
}

Glyph readGlyph(std::string_view text, Encoding encoding) {
  // Most of a line: a printable ASCII character, which no character of no
  // column follows where ASCII comes next (or nothing). ASCII is itself in
  // every codeset that a terminal uses.
  const auto isAscii = [](char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
  };
  if (text[0] >= ' ' && text[0] < '\x7f' &&
      (text.size() == 1 || isAscii(text[1]))) {
    return {1, 1, true};
  }
  const Character first = readCharacter(text, encoding);
  Glyph glyph{first.length, static_cast<int>(first.columns), first.cellPerByte};
  while (glyph.length < text.size()) {
    const Character next = readCharacter(text.substr(glyph.length), encoding);
    if (next.columns != 0) {
      break;
    }
    glyph.length += next.length;
  }
  return glyph;
}

Span place(Position from, int width, const Glyph& glyph) {
  if (glyph.columns == 0) {
    return {from, from};
  }
  Position start = from;
  if (glyph.cellPerByte) {
    if (start.column == width) {
      start = {start.row + 1, 0};
    }
    const int last = start.column + glyph.columns - 1;
    return {start, {start.row + last / width, last % width + 1}};
  }
  if (start.column + glyph.columns > width) {
    start = {start.row + 1, 0};
  }
  return {start, {start.row, std::min(start.column + glyph.columns, width)}};
}

}  // namespace media_collection
