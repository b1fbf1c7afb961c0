// One answer edited at a terminal that the program draws itself: the line,
// its cursor, the keys that move and change them, the earlier answers given
// at the same prompt, and the bytes that show all of it (editor/display.h).
// It makes no system call: the console feeds it what was read and writes
// what it returns, so that every key can be tried in-process. The keys of
// one feed are drawn together, once, at its end: a paste costs what it
// changes, not what it changes times the line.
//
// The terminal is taken to be in non-canonical mode without echo, with its
// output processing as it was found (a line end written goes out as the
// terminal's own echo of Enter would), and with the prompt already written
// at the start of a row.

#ifndef MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_
#define MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/display.h"
#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"
#include "editor/offer.h"
#include "editor/screen_size.h"
#include "editor/search.h"
#include "text/encoding.h"

namespace media_collection {

class LineEditor {
 public:
  enum class Outcome {
    kEditing,  // the answer goes on: more bytes are awaited
    kLine,     // Enter: the answer is whole, in line(), and in the history
    kEnd,      // Ctrl-D on an empty line: the end of input
  };

  // prompt: what was written before the answer, at the start of a row.
  // memory: what outlives the answer (the history that Up and Down recall
  // at the same prompt, the text cut, a paste still open). encoding: how
  // the terminal makes characters of bytes. size: the terminal's. offer:
  // the text the answer starts from, and what Tab completes it to.
  // Requires: memory outlives the editor.
  LineEditor(std::string_view prompt, EditorMemory& memory, Encoding encoding,
             ScreenSize size, const Offer& offer);

  // For a console that keeps only a History: an answer that starts empty,
  // completes nothing, and keeps its cut and paste to itself. Requires:
  // history outlives the editor.
  LineEditor(std::string_view prompt, History& history, Encoding encoding,
             int columns);

  // Draws the text that the answer starts from after the prompt, the cursor
  // at its end; nothing when it is empty.
  void start(std::string& screen);

  // Takes the bytes typed, in order, until the answer is whole or has ended,
  // appending to screen what the terminal is to be sent for all of them;
  // returns how many were taken. Between a bracketed paste's markers, every
  // byte but a line end is a character of the answer, its visible form
  // drawn; a line end ends the answer, the paste going on into the next. Those
  // left belong to the next answer. A key cut by the end of typed (an escape
  // sequence, a character's first bytes) waits for the next call. Requires: no
  // earlier call said kLine or kEnd.
  std::size_t feed(std::string_view typed, Outcome& outcome,
                   std::string& screen);

  // The terminal is now of this size: the prompt and the answer are drawn
  // again, from the row where the prompt starts.
  void resize(ScreenSize size, std::string& screen);
  // The same, where only the width is known.
  void resize(int columns, std::string& screen);

  // After the program's own stop (Ctrl-Z, fg): the prompt and the answer so
  // far drawn again on a fresh row, the cursor where it was in the answer.
  void redraw(std::string& screen);

  // Ctrl-C: the cursor moved to the end of what is drawn, then "^C" after
  // it, as the terminal's own echo shows it in canonical mode; the line end
  // is the console's. A paste that was open ends with the answer.
  void interrupt(std::string& screen);

  // The answer so far; once feed() said kLine, the whole answer. While
  // Ctrl-R searches, the answer found.
  [[nodiscard]] const std::string& line() const;
  // Where the cursor is: a byte of line(), the first of the character that
  // it is on.
  [[nodiscard]] std::size_t cursor() const;
  // What the terminal shows before the line: the prompt, or Ctrl-R's own
  // while it searches.
  [[nodiscard]] const std::string& shownPrompt() const;

 private:
  // Ctrl-R's search: what is sought, the answer found last (at its place
  // in the history), and the answer as it was before, for Ctrl-G.
  struct Searching {
    std::string query;
    bool failed;
    std::optional<Found> found;
    std::string line;
    std::size_t cursor;
    std::size_t recalled;
  };

  Outcome apply(EditKey key, std::string& screen);
  void complete(std::string& screen);
  bool searchKey(EditKey key, std::string_view bytes);
  void seek(bool older);
  void showSearch();
  void endSearch();
  void abortSearch();
  void flushTyping();
  void insert(std::string_view text);
  void erase(std::size_t from, std::size_t to);
  void setLine(std::string_view text);
  void placeCursor(std::size_t byte);
  void recall(std::size_t entry);
  void cut(std::size_t from, std::size_t to, bool backwards);
  void transpose();
  [[nodiscard]] bool inWord(std::size_t byte) const;
  bool blank(std::size_t byte);
  std::size_t wordLeft();
  std::size_t wordRight();
  std::size_t blankWordStart();

  // The memory of a console that gave a History alone, shared by copies.
  std::shared_ptr<EditorMemory> ownMemory_;
  EditorMemory* memory_;
  History* history_;
  std::string prompt_;
  Encoding encoding_;
  // What Tab completes to: gathered at the first Tab, each text once.
  Offer::Gather gather_;
  std::vector<std::string> candidates_;
  bool gathered_ = false;
  std::string line_;
  // The first byte of the glyph that the cursor is on, or line_'s size.
  std::size_t cursor_ = 0;
  // The characters of one feed typed one after the other, put in at the
  // cursor together before the next key of another kind.
  std::string typing_;
  Display display_;
  std::string held_;          // a key's first bytes, cut by the end of a feed
  std::size_t recalled_ = 0;  // 0: the line typed; n: the nth newest answer
  std::string typed_;         // the line typed, while an answer is recalled
  EditKey lastKey_ = EditKey::kIgnored;  // the key before this one
  std::optional<Searching> search_;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_
