// One answer edited at a terminal that the program draws itself: the line,
// its cursor, the keys that move and change them, the earlier answers given
// at the same prompt, and the bytes that show all of it at a given width.
// It makes no system call: the console feeds it what was read and writes
// what it returns, so that every key can be tried in-process.
//
// The terminal is taken to be in non-canonical mode without echo, with its
// output processing as it was found (a line end written goes out as the
// terminal's own echo of Enter would), and with the prompt already written
// at the start of a row.

#ifndef MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_
#define MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"
#include "editor/offer.h"
#include "editor/screen_size.h"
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
  // memory: what the editor keeps from answer to answer (the earlier
  // answers, which Up and Down recall at the same prompt, among them).
  // encoding: how the terminal makes characters of bytes. size: the
  // terminal's; 80 columns where its width is not known. offer: the text
  // that the answer starts from, the cursor at its end, and what Tab
  // completes it to. Requires: memory outlives the editor.
  LineEditor(std::string_view prompt, EditorMemory& memory, Encoding encoding,
             ScreenSize size, const Offer& offer);

  // Draws the text that the answer starts from after the prompt, which the
  // console has written; nothing where it starts empty.
  void start(std::string& screen);

  // Takes the bytes typed, in order, until the answer is whole or has ended,
  // appending to screen what the terminal is to be sent; returns how many
  // were taken. Those left belong to the next answer. A key cut by the end of
  // typed (an escape sequence, a character's first bytes) waits for the
  // next call. Requires: no earlier call said kLine or kEnd.
  std::size_t feed(std::string_view typed, Outcome& outcome,
                   std::string& screen);

  // The terminal now has size: the prompt and the answer are drawn again,
  // from the row where the prompt starts.
  void resize(ScreenSize size, std::string& screen);

  // After the program's own stop (fg), whatever was written meanwhile: on a
  // fresh row, always, the prompt and the answer so far drawn again, the
  // cursor where it was in the answer.
  void redraw(std::string& screen);

  // Ctrl-C: the answer is abandoned, and "^C" is drawn after it, as the
  // terminal itself echoes it in canonical mode.
  void interrupt(std::string& screen);

  // The answer so far; once feed() said kLine, the whole answer.
  [[nodiscard]] const std::string& line() const;

 private:
  // A place on the screen, its row counted from the prompt's first one.
  // column == columns_ is the terminal's pending wrap: the last column of
  // the row has just been written and the cursor stays on it until the next
  // character, which goes to the next row.
  struct Position {
    int row;
    int column;
  };

  // One character of the line, with the zero-width ones that follow it
  // (combining marks), and where it is drawn.
  struct Glyph {
    std::size_t begin;  // its bytes in line_
    std::size_t length;
    int columns;
    bool cellPerByte;  // a shown form, or a byte a column: it wraps anywhere
    Position start;    // its first cell
    Position end;      // just after its last cell
  };

  Outcome apply(EditKey key, std::string_view bytes, std::string& screen);
  void insert(std::string_view bytes, bool alone, std::string& screen);
  void erase(std::size_t from, std::size_t to, std::string& screen);
  void replaceLine(std::string_view text, std::string& screen);
  void recall(std::size_t entry, std::string& screen);
  [[nodiscard]] std::size_t wordStart() const;

  void shiftFrom(std::size_t glyph, std::size_t bytes, bool forward);
  void layOutFrom(std::size_t glyph);
  static void place(Position from, int width, Glyph& glyph);
  [[nodiscard]] Position endBefore(std::size_t glyph) const;
  [[nodiscard]] Position promptEnd() const;

  void drawFrom(std::size_t glyph, Position oldEnd, std::string& screen);
  void drawWhole(std::string& screen);
  void writeGlyphs(std::size_t from, std::size_t to, bool clearGaps,
                   std::string& screen);
  void moveCursor(std::size_t glyph, std::string& screen);
  void reachPendingWrap(std::size_t glyph, std::string& screen);
  void moveTo(Position target, std::string& screen);

  std::string prompt_;
  EditorMemory& memory_;
  Encoding encoding_;
  int columns_;
  std::size_t promptColumns_;
  std::string line_;
  std::vector<Glyph> glyphs_;
  std::size_t cursor_ = 0;    // the glyph that the cursor is on
  Position at_{0, 0};         // where the terminal's cursor is
  std::string held_;          // a key's first bytes, cut by the end of a feed
  std::size_t recalled_ = 0;  // 0: the line typed; n: the nth newest answer
  std::string typed_;         // the line typed, while an answer is recalled
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_LINE_EDITOR_H_
