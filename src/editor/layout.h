// Where the glyphs of the prompt and the line go on a terminal of a given
// width, found by walking the text from the nearest of a few anchors: every
// kAnchorEvery-th glyph's first byte and the place where it starts, kept as
// the walks pass them and dropped where the line changes. So a place near
// the cursor costs a short walk, a line costs its bytes and a few bytes for
// each kAnchorEvery glyphs, and nothing is kept for each character.

#ifndef MEDIA_COLLECTION_EDITOR_LAYOUT_H_
#define MEDIA_COLLECTION_EDITOR_LAYOUT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/glyph.h"
#include "text/encoding.h"

namespace media_collection {

class Layout {
 public:
  // A glyph of the content (the prompt's bytes, then the line's), and where
  // it goes. At the content's end: a glyph of no byte, its span empty
  // where the content ends.
  struct Placed {
    std::size_t offset;  // its first byte, counted from the prompt's first
    std::size_t index;   // how many glyphs come before it
    Position from;       // where the glyph before it ends
    Glyph glyph;
    Span span;
  };

  explicit Layout(Encoding encoding);

  // The prompt, as it is written, and the width: everything laid out anew.
  void reset(std::string_view prompt, int width);
  // The line changed from its byte lineByte on.
  void changedFrom(std::size_t lineByte);

  [[nodiscard]] std::size_t promptSize() const { return prompt_.size(); }
  [[nodiscard]] const std::string& prompt() const { return prompt_; }
  [[nodiscard]] int width() const { return width_; }

  // Each query is of the content made of the prompt and line, line being
  // the same text as at the last query but where changedFrom() said.

  // The glyph that the byte at offset is part of (the end at the end).
  // Requires: offset <= the content's size.
  Placed containing(std::string_view line, std::size_t offset);
  // The glyph after placed, or the end.
  Placed next(std::string_view line, const Placed& placed);
  // The first glyph that reaches row (ends on it or after it), or the end.
  Placed firstReaching(std::string_view line, int row);
  // The glyph's bytes, as the content holds them.
  [[nodiscard]] std::string_view bytes(std::string_view line,
                                       const Placed& placed) const;

 private:
  // Every kAnchorEvery-th glyph of the content: anchors_[i] is glyph
  // i * kAnchorEvery.
  static constexpr std::size_t kAnchorEvery = 32;

  struct Anchor {
    std::size_t offset;
    Position from;  // where the glyph before it ends
  };
  [[nodiscard]] Placed placeAt(std::string_view line, std::size_t offset,
                               std::size_t index, Position from) const;
  Placed placeAfter(std::string_view line, const Placed& placed);
  [[nodiscard]] Placed placeAtAnchor(std::string_view line,
                                     std::size_t anchor) const;

  Encoding encoding_;
  std::string prompt_;
  int width_ = 1;
  std::vector<Anchor> anchors_;
  // The glyph that the last query found, from which the next one near it
  // walks on; valid while nothing before it changed.
  Placed last_{};
  bool lastValid_ = false;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_LAYOUT_H_
