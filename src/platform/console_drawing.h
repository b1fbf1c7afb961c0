// The line editor's drawing, bytes for a terminal such as xterm, done by the
// calls that every Windows console has: for a console that takes
// ENABLE_VIRTUAL_TERMINAL_PROCESSING but writes an escape sequence as
// characters, as wine's does. The text goes out as it is, line ends with
// it; CR, the relative moves ESC [ n A, B, C, D and ESC [ H place the
// cursor; ESC [ K and ESC [ J (and their 1 and 2 forms) blank cells; any
// other sequence is dropped. Portable, so that every build tests it.
//
// Such a console wraps at once when the last column of a row is written,
// where a terminal keeps the cursor on that cell until the next character
// comes: the drawing keeps the terminal's place in that case, so that the
// editor's moves from there land where they would at a terminal.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_DRAWING_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_DRAWING_H_

#include <cstddef>
#include <string_view>

namespace media_collection {

// A cell of the console's screen buffer.
struct ConsoleCell {
  int column = 0;
  int row = 0;
  bool operator==(const ConsoleCell&) const = default;
};

// The part of the screen buffer that the window shows, its edges included.
struct ConsoleWindow {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The console's calls that the drawing makes.
class ConsoleCalls {
 public:
  ConsoleCalls() = default;
  ConsoleCalls(const ConsoleCalls&) = delete;
  ConsoleCalls& operator=(const ConsoleCalls&) = delete;
  virtual ~ConsoleCalls() = default;

  // The cursor and the window now; false where they cannot be had.
  virtual bool where(ConsoleCell& cursor, ConsoleWindow& window) = 0;
  // Writes text, UTF-8 with line ends, at the cursor; false where that
  // failed.
  virtual bool write(std::string_view text) = 0;
  virtual void place(ConsoleCell cursor) = 0;
  // Blanks cells cells from from on, row after row, the cursor staying.
  virtual void blank(ConsoleCell from, int cells) = 0;
};

class ConsoleDrawing {
 public:
  // Draws bytes, the editor's drawing, on console; false where a write
  // failed, what followed it left undrawn.
  bool draw(std::string_view bytes, ConsoleCalls& console);

 private:
  // Where the terminal's cursor stands: where the console's is, or where a
  // wrap pends, the last cell of the row before it.
  bool here(ConsoleCalls& console, ConsoleCell& cursor,
            ConsoleWindow& window) const;
  bool text(std::string_view text, ConsoleCalls& console);
  void carriageReturn(ConsoleCalls& console);
  // Draws the escape sequence that bytes begins with; how many bytes it
  // took.
  std::size_t escape(std::string_view bytes, ConsoleCalls& console);
  void sequence(std::string_view parameters, char final, ConsoleCalls& console);

  // The last column of a row was written and nothing since.
  bool wrapPending_ = false;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_DRAWING_H_
