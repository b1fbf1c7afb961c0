#include "editor/layout.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "editor/glyph.h"

namespace media_collection {

namespace {

// How far before a change a glyph can start and be changed by it: a
// character's bytes, in the longest codeset.
constexpr std::size_t kLookBack = 16;

}  // namespace

Layout::Layout(Encoding encoding) : encoding_(encoding) {}

void Layout::reset(std::string_view prompt, int width) {
  prompt_.assign(prompt);
  width_ = width;
  anchors_.assign(1, Anchor{0, {0, 0}});
  lastValid_ = false;
}

void Layout::changedFrom(std::size_t lineByte) {
  const std::size_t changed = prompt_.size() + lineByte;
  while (anchors_.size() > 1 && anchors_.back().offset + kLookBack > changed) {
    anchors_.pop_back();
  }
  lastValid_ = lastValid_ && last_.offset + kLookBack <= changed;
}

Layout::Placed Layout::containing(std::string_view line, std::size_t offset) {
  const auto found =
      std::upper_bound(anchors_.begin(), anchors_.end(), offset,
                       [](std::size_t value, const Anchor& anchor) {
                         return value < anchor.offset;
                       });
  const auto anchor =
      static_cast<std::size_t>(std::distance(anchors_.begin(), found)) - 1;
  Placed placed = lastValid_ && last_.offset <= offset &&
                          last_.offset > anchors_[anchor].offset
                      ? placeAt(line, last_.offset, last_.index, last_.from)
                      : placeAtAnchor(line, anchor);
  while (placed.glyph.length != 0 &&
         offset >= placed.offset + placed.glyph.length) {
    placed = placeAfter(line, placed);
  }
  last_ = placed;
  lastValid_ = true;
  return placed;
}

Layout::Placed Layout::next(std::string_view line, const Placed& placed) {
  return placeAfter(line, placed);
}

Layout::Placed Layout::firstReaching(std::string_view line, int row) {
  const auto found = std::lower_bound(
      anchors_.begin() + 1, anchors_.end(), row,
      [](const Anchor& anchor, int value) { return anchor.from.row < value; });
  Placed placed = placeAtAnchor(
      line,
      static_cast<std::size_t>(std::distance(anchors_.begin(), found)) - 1);
  while (placed.glyph.length != 0 && placed.span.end.row < row) {
    placed = placeAfter(line, placed);
  }
  return placed;
}

std::string_view Layout::bytes(std::string_view line,
                               const Placed& placed) const {
  if (placed.offset < prompt_.size()) {
    return std::string_view(prompt_).substr(placed.offset, placed.glyph.length);
  }
  return line.substr(placed.offset - prompt_.size(), placed.glyph.length);
}

Layout::Placed Layout::placeAt(std::string_view line, std::size_t offset,
                               std::size_t index, Position from) const {
  const std::size_t promptSize = prompt_.size();
  std::string_view rest;
  if (offset < promptSize) {
    rest = std::string_view(prompt_).substr(offset);
  } else {
    rest = line.substr(std::min(offset - promptSize, line.size()));
  }
  if (rest.empty()) {
    return {offset, index, from, {0, 0, false}, {from, from}};
  }
  const Glyph glyph = readGlyph(rest, encoding_);
  return {offset, index, from, glyph, place(from, width_, glyph)};
}

Layout::Placed Layout::placeAfter(std::string_view line, const Placed& placed) {
  const std::size_t offset = placed.offset + placed.glyph.length;
  const std::size_t index = placed.index + 1;
  if (index % kAnchorEvery == 0 && index / kAnchorEvery == anchors_.size()) {
    anchors_.push_back(Anchor{offset, placed.span.end});
  }
  return placeAt(line, offset, index, placed.span.end);
}

Layout::Placed Layout::placeAtAnchor(std::string_view line,
                                     std::size_t anchor) const {
  return placeAt(line, anchors_[anchor].offset, anchor * kAnchorEvery,
                 anchors_[anchor].from);
}

}  // namespace media_collection
