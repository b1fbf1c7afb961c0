#include "editor/line_editor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "editor/display.h"
#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"
#include "editor/offer.h"
#include "editor/screen_size.h"

namespace media_collection {

LineEditor::LineEditor(std::string_view prompt, EditorMemory& memory,
                       Encoding encoding, ScreenSize size, const Offer& offer)
    : memory_(&memory),
      history_(&memory.history),
      prompt_(prompt),
      encoding_(encoding),
      display_(prompt, encoding, size) {
  setLine(offer.start);
}

LineEditor::LineEditor(std::string_view prompt, History& history,
                       Encoding encoding, int columns)
    : ownMemory_(std::make_shared<EditorMemory>()),
      memory_(ownMemory_.get()),
      history_(&history),
      prompt_(prompt),
      encoding_(encoding),
      display_(prompt, encoding, ScreenSize{columns, 0}) {}

void LineEditor::start(std::string& screen) {
  display_.refresh(line_, cursor_, screen);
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
    const std::string_view key = rest.substr(0, read.length);
    done += read.length;
    if (read.key == EditKey::kCharacter) {
      typing_ += key;
    } else if (read.key == EditKey::kLiteral) {
      typing_ += key.substr(1);
    } else {
      flushTyping();
      outcome = apply(read.key, screen);
    }
  }
  if (outcome == Outcome::kEditing) {
    flushTyping();
    display_.refresh(line_, cursor_, screen);
  }
  // A key that ends the answer ends after what was held: held bytes never
  // hold a whole key.
  return done - heldBefore;
}

void LineEditor::resize(ScreenSize size, std::string& screen) {
  display_.resize(size, line_, cursor_, screen);
}

void LineEditor::resize(int columns, std::string& screen) {
  resize(ScreenSize{columns, display_.rows()}, screen);
}

void LineEditor::redraw(std::string& screen) {
  screen += "\r\n";
  display_.onFreshRow();
  display_.refresh(line_, cursor_, screen);
}

void LineEditor::interrupt(std::string& screen) {
  display_.refresh(line_, line_.size(), screen);
  screen += "^C";
  memory_->pasting = false;
}

const std::string& LineEditor::line() const { return line_; }

LineEditor::Outcome LineEditor::apply(EditKey key, std::string& screen) {
  const std::size_t end = line_.size();
  switch (key) {
    case EditKey::kEnter:
      display_.refresh(line_, end, screen);
      screen += '\n';
      history_->add(prompt_, line_);
      return Outcome::kLine;
    case EditKey::kLeft:
      placeCursor(cursor_ == 0 ? 0 : display_.glyphStart(line_, cursor_ - 1));
      break;
    case EditKey::kRight:
      placeCursor(display_.glyphEnd(line_, cursor_));
      break;
    case EditKey::kHome:
      placeCursor(0);
      break;
    case EditKey::kEnd:
      placeCursor(end);
      break;
    case EditKey::kBackspace:
      if (cursor_ > 0) {
        erase(display_.glyphStart(line_, cursor_ - 1), cursor_);
      }
      break;
    case EditKey::kDeleteOrEnd:
      if (line_.empty()) {
        display_.refresh(line_, cursor_, screen);
        return Outcome::kEnd;
      }
      erase(cursor_, display_.glyphEnd(line_, cursor_));
      break;
    case EditKey::kDelete:
      erase(cursor_, display_.glyphEnd(line_, cursor_));
      break;
    case EditKey::kDeleteToStart:
      erase(0, cursor_);
      break;
    case EditKey::kDeleteToEnd:
      erase(cursor_, end);
      break;
    case EditKey::kDeleteWord:
      erase(blankWordStart(), cursor_);
      break;
    case EditKey::kPrevious:
      if (recalled_ < history_->count(prompt_)) {
        recall(recalled_ + 1);
      }
      break;
    case EditKey::kNext:
      if (recalled_ > 0) {
        recall(recalled_ - 1);
      }
      break;
    case EditKey::kClearScreen:
      screen += "\x1b[H\x1b[2J";
      display_.cleared();
      break;
    case EditKey::kCharacter:
    case EditKey::kLiteral:
    case EditKey::kWordLeft:
    case EditKey::kWordRight:
    case EditKey::kCutWordLeft:
    case EditKey::kCutWordRight:
    case EditKey::kYank:
    case EditKey::kTranspose:
    case EditKey::kComplete:
    case EditKey::kSearch:
    case EditKey::kAbort:
    case EditKey::kPasteStart:
    case EditKey::kPasteEnd:
    case EditKey::kIgnored:
      break;
  }
  return Outcome::kEditing;
}

void LineEditor::flushTyping() {
  if (!typing_.empty()) {
    insert(typing_);
    typing_.clear();
  }
}

void LineEditor::insert(std::string_view text) {
  line_.insert(cursor_, text);
  display_.changedFrom(cursor_);
  placeCursor(cursor_ + text.size());
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  if (from >= to) {
    return;
  }
  line_.erase(from, to - from);
  display_.changedFrom(from);
  placeCursor(from);
}

void LineEditor::setLine(std::string_view text) {
  line_.assign(text);
  display_.changedFrom(0);
  cursor_ = line_.size();
}

// The cursor before byte, or, where that falls within a glyph (bytes that
// an edit joined into one character), after that glyph.
void LineEditor::placeCursor(std::size_t byte) {
  const std::size_t start = display_.glyphStart(line_, byte);
  cursor_ = start == byte ? byte : display_.glyphEnd(line_, byte);
}

void LineEditor::recall(std::size_t entry) {
  if (recalled_ == 0) {
    typed_ = line_;
  }
  recalled_ = entry;
  if (entry == 0) {
    setLine(typed_);
  } else {
    setLine(history_->recall(prompt_, entry - 1));
  }
}

// Where Ctrl-W cuts back to: over the blanks before the cursor, then over
// what is not blank.
std::size_t LineEditor::blankWordStart() {
  const auto blank = [this](std::size_t byte) {
    return line_[byte] == ' ' || line_[byte] == '\t';
  };
  std::size_t start = cursor_;
  while (start > 0 && blank(start - 1)) {
    --start;
  }
  while (start > 0 && !blank(start - 1)) {
    --start;
  }
  return display_.glyphStart(line_, start);
}

}  // namespace media_collection
