#include "editor/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/completion.h"
#include "editor/display.h"
#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"
#include "editor/offer.h"
#include "editor/screen_size.h"
#include "editor/search.h"
#include "text/shown_text.h"

namespace media_collection {

LineEditor::LineEditor(std::string_view prompt, EditorMemory& memory,
                       Encoding encoding, ScreenSize size, const Offer& offer)
    : memory_(&memory),
      history_(&memory.history),
      prompt_(prompt),
      encoding_(encoding),
      gather_(offer.candidates),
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
    const KeyRead read = memory_->pasting ? readPastedKey(rest, encoding_)
                                          : readKey(rest, encoding_);
    if (read.length == 0) {
      held_.assign(rest);
      done = bytes.size();
      break;
    }
    const std::string_view key = rest.substr(0, read.length);
    done += read.length;
    if (search_ && searchKey(read.key, key)) {
      lastKey_ = read.key;
      continue;
    }
    if (read.key == EditKey::kCharacter) {
      typing_ += key;
    } else if (read.key == EditKey::kLiteral) {
      typing_ += key.substr(1);
    } else {
      flushTyping();
      outcome = apply(read.key, screen);
    }
    lastKey_ = read.key;
  }
  if (search_ && held_ == "\x1b") {
    // Esc alone, not the start of a key that the next read completes:
    // keys come whole in one read.
    held_.clear();
    abortSearch();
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

std::size_t LineEditor::cursor() const { return cursor_; }

const std::string& LineEditor::shownPrompt() const { return display_.prompt(); }

LineEditor::Outcome LineEditor::apply(EditKey key, std::string& screen) {
  const std::size_t end = line_.size();
  switch (key) {
    case EditKey::kEnter:
      cursor_ = end;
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
    case EditKey::kWordLeft:
      placeCursor(wordLeft());
      break;
    case EditKey::kWordRight:
      placeCursor(wordRight());
      break;
    case EditKey::kDeleteToStart:
      cut(0, cursor_, true);
      break;
    case EditKey::kDeleteToEnd:
      cut(cursor_, end, false);
      break;
    case EditKey::kDeleteWord:
      cut(blankWordStart(), cursor_, true);
      break;
    case EditKey::kCutWordLeft:
      cut(wordLeft(), cursor_, true);
      break;
    case EditKey::kCutWordRight:
      cut(cursor_, wordRight(), false);
      break;
    case EditKey::kYank:
      insert(memory_->cut);
      break;
    case EditKey::kTranspose:
      transpose();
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
    case EditKey::kSearch:
      search_ = Searching{{}, false, std::nullopt, line_, cursor_, recalled_};
      showSearch();
      break;
    case EditKey::kPasteStart:
      memory_->pasting = true;
      break;
    case EditKey::kPasteEnd:
      memory_->pasting = false;
      break;
    case EditKey::kComplete:
      complete(screen);
      break;
    case EditKey::kCharacter:
    case EditKey::kLiteral:
    case EditKey::kAbort:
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

// Tab: what is typed before the cursor completed from the candidates; at a
// second Tab in a row, the matches listed below the line, the prompt and
// the line drawn again below them.
void LineEditor::complete(std::string& screen) {
  if (!gather_) {
    return;
  }
  if (!gathered_) {
    gather_(candidates_);
    keepFirstOfEach(candidates_);
    gathered_ = true;
  }
  const Letters letters{encoding_, charactersAreUtf8(encoding_)};
  const std::string_view typed = std::string_view(line_).substr(0, cursor_);
  const Matches matches = match(candidates_, typed, letters);
  if (matches.texts.empty()) {
    return;
  }
  if (lastKey_ == EditKey::kComplete) {
    display_.refresh(line_, line_.size(), screen);
    screen += '\n';
    screen += matchList(matches.texts, encoding_,
                        {display_.columns(), display_.rows()});
    display_.onFreshRow();
    return;
  }
  const std::string_view completed = completion(matches, typed, letters);
  if (completed == typed) {
    return;
  }
  const auto [kept, unused] = std::mismatch(typed.begin(), typed.end(),
                                            completed.begin(), completed.end());
  const auto changed = static_cast<std::size_t>(kept - typed.begin());
  const std::size_t end = completed.size();
  line_.replace(0, cursor_, completed);
  display_.changedFrom(changed);
  placeCursor(end);
}

// A key while Ctrl-R searches: a character adds to what is sought,
// Backspace takes the last one off, Ctrl-R seeks an older answer, Ctrl-G
// gives back the answer as it was. Every other key ends the search with
// the answer found, and is then taken as itself (false).
bool LineEditor::searchKey(EditKey key, std::string_view bytes) {
  Searching& search = *search_;
  switch (key) {
    case EditKey::kCharacter:
      search.query += bytes;
      seek(false);
      return true;
    case EditKey::kSearch:
      if (!search.query.empty()) {
        seek(true);
      } else if (!memory_->search.empty()) {
        search.query = memory_->search;
        seek(false);
      }
      return true;
    case EditKey::kBackspace:
      if (!search.query.empty()) {
        std::size_t last = 0;
        for (std::size_t at = 0; at < search.query.size();) {
          last = at;
          at += std::max<std::size_t>(
              characterLength(std::string_view(search.query).substr(at),
                              encoding_),
              1);
        }
        search.query.erase(last);
        if (search.query.empty()) {
          search.failed = false;
          showSearch();
        } else {
          seek(false);
        }
      }
      return true;
    case EditKey::kAbort:
      abortSearch();
      return true;
    default:
      endSearch();
      return false;
  }
}

// The answer found for what is sought now: where the last one was found or
// before it, or (older) strictly before it, passing over answers the same
// as the one found.
void LineEditor::seek(bool older) {
  Searching& search = *search_;
  std::optional<Found> next;
  if (!search.found) {
    next = searchBack(*history_, prompt_, search.query, 0,
                      std::string_view::npos, {});
  } else if (!older) {
    next = searchBack(*history_, prompt_, search.query, search.found->entry,
                      search.found->at, {});
  } else {
    const std::string_view shown =
        history_->recall(prompt_, search.found->entry);
    next = search.found->at > 0
               ? searchBack(*history_, prompt_, search.query,
                            search.found->entry, search.found->at - 1, shown)
               : searchBack(*history_, prompt_, search.query,
                            search.found->entry + 1, std::string_view::npos,
                            shown);
  }
  search.failed = !next;
  if (next) {
    search.found = next;
  }
  showSearch();
}

// readline's prompt of the search, and the answer found, the cursor where
// what is sought starts.
void LineEditor::showSearch() {
  const Searching& search = *search_;
  std::string prompt =
      search.failed ? "(failed reverse-i-search)`" : "(reverse-i-search)`";
  prompt += shownOnTerminal(search.query, encoding_).text;
  prompt += "': ";
  display_.setPrompt(prompt);
  if (search.found) {
    setLine(history_->recall(prompt_, search.found->entry));
    cursor_ = display_.glyphStart(line_, search.found->at);
  }
}

// The search over, the answer found kept where it is in the history, so
// that Up and Down go on from there.
void LineEditor::endSearch() {
  display_.setPrompt(prompt_);
  if (search_->found) {
    if (search_->recalled == 0) {
      typed_ = search_->line;
    }
    recalled_ = search_->found->entry + 1;
  }
  if (!search_->query.empty()) {
    memory_->search = search_->query;
  }
  search_.reset();
}

void LineEditor::abortSearch() {
  display_.setPrompt(prompt_);
  setLine(search_->line);
  cursor_ = search_->cursor;
  recalled_ = search_->recalled;
  if (!search_->query.empty()) {
    memory_->search = search_->query;
  }
  search_.reset();
}

// Cuts the bytes from to to, kept for Ctrl-Y: joined to the text that the
// key before cut, if it was a cut too, as readline joins kills in a row,
// before it when this one cuts backwards.
void LineEditor::cut(std::size_t from, std::size_t to, bool backwards) {
  if (from >= to) {
    return;
  }
  const std::string_view text = std::string_view(line_).substr(from, to - from);
  std::string& kept = memory_->cut;
  const bool joined =
      lastKey_ == EditKey::kDeleteToStart ||
      lastKey_ == EditKey::kDeleteToEnd || lastKey_ == EditKey::kDeleteWord ||
      lastKey_ == EditKey::kCutWordLeft || lastKey_ == EditKey::kCutWordRight;
  if (!joined) {
    kept.assign(text);
  } else if (backwards) {
    kept.insert(0, text);
  } else {
    kept += text;
  }
  erase(from, to);
}

// Ctrl-T, as readline's transpose-chars: the glyph before the cursor and the
// one at it swapped, the cursor after both; at the end of the line, the last
// two.
void LineEditor::transpose() {
  std::size_t point = cursor_;
  if (point == line_.size() && point > 0) {
    point = display_.glyphStart(line_, point - 1);
  }
  if (point == 0 || point == line_.size()) {
    return;
  }
  const std::size_t before = display_.glyphStart(line_, point - 1);
  const std::size_t after = display_.glyphEnd(line_, point);
  std::string swapped = line_.substr(point, after - point);
  swapped.append(line_, before, point - before);
  line_.replace(before, after - before, swapped);
  display_.changedFrom(before);
  placeCursor(after);
}

// Whether the glyph at byte is of a word: a letter or a digit, every
// character beyond ASCII counting as a letter.
bool LineEditor::inWord(std::size_t byte) const {
  const auto first = static_cast<unsigned char>(line_[byte]);
  const auto lower = static_cast<unsigned char>(first | 0x20U);
  return first >= 0x80 || (first >= '0' && first <= '9') ||
         (lower >= 'a' && lower <= 'z');
}

// Whether the glyph at byte is a blank alone, a space or a tab.
bool LineEditor::blank(std::size_t byte) {
  return (line_[byte] == ' ' || line_[byte] == '\t') &&
         display_.glyphEnd(line_, byte) == byte + 1;
}

// Alt-B's place, as readline's backward-word: back over what is not of a
// word, then over the word.
std::size_t LineEditor::wordLeft() {
  std::size_t at = cursor_;
  while (at > 0 && !inWord(display_.glyphStart(line_, at - 1))) {
    at = display_.glyphStart(line_, at - 1);
  }
  while (at > 0 && inWord(display_.glyphStart(line_, at - 1))) {
    at = display_.glyphStart(line_, at - 1);
  }
  return at;
}

// Alt-F's place, as readline's forward-word: on over what is not of a word,
// then over the word, to its end.
std::size_t LineEditor::wordRight() {
  std::size_t at = cursor_;
  while (at < line_.size() && !inWord(at)) {
    at = display_.glyphEnd(line_, at);
  }
  while (at < line_.size() && inWord(at)) {
    at = display_.glyphEnd(line_, at);
  }
  return at;
}

// Where Ctrl-W cuts back to, as readline's unix-word-rubout: over the blanks
// before the cursor, then over what is not blank.
std::size_t LineEditor::blankWordStart() {
  std::size_t at = cursor_;
  while (at > 0 && blank(display_.glyphStart(line_, at - 1))) {
    at = display_.glyphStart(line_, at - 1);
  }
  while (at > 0 && !blank(display_.glyphStart(line_, at - 1))) {
    at = display_.glyphStart(line_, at - 1);
  }
  return at;
}

}  // namespace media_collection
