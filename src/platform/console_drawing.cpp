#include "platform/console_drawing.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace media_collection {

namespace {

constexpr char kEscape = '\x1b';
constexpr std::size_t kIntroducer = 2;  // ESC [
// Far beyond any screen: a larger number moves no further.
constexpr int kLargestCount = 100000;

bool within(char byte, char low, char high) {
  return byte >= low && byte <= high;
}

// The numbers of a sequence's parameters, by their place; 0 where one is
// left out.
int parameter(std::string_view parameters, std::size_t place) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < place; ++i) {
    start = parameters.find(';', start);
    if (start == std::string_view::npos) {
      return 0;
    }
    ++start;
  }
  int value = 0;
  for (std::size_t i = start; i < parameters.size() && parameters[i] != ';';
       ++i) {
    if (!within(parameters[i], '0', '9')) {
      return 0;
    }
    value = std::min(value * 10 + (parameters[i] - '0'), kLargestCount);
  }
  return value;
}

// A count, where 0 or none stands for 1.
int count(std::string_view parameters, std::size_t place = 0) {
  return std::max(parameter(parameters, place), 1);
}

ConsoleCell clampedTo(ConsoleCell cell, const ConsoleWindow& window) {
  return {std::clamp(cell.column, window.left, window.right),
          std::clamp(cell.row, window.top, window.bottom)};
}

int width(const ConsoleWindow& window) {
  return window.right - window.left + 1;
}

// Where a sequence that ends in final moves the cursor from cursor; false
// for one that moves nothing.
bool moved(std::string_view parameters, char final, const ConsoleWindow& window,
           ConsoleCell& cursor) {
  switch (final) {
    case 'A':
      cursor.row -= count(parameters);
      break;
    case 'B':
      cursor.row += count(parameters);
      break;
    case 'C':
      cursor.column += count(parameters);
      break;
    case 'D':
      cursor.column -= count(parameters);
      break;
    case 'H':
      cursor = {window.left + count(parameters, 1) - 1,
                window.top + count(parameters) - 1};
      break;
    default:
      return false;
  }
  cursor = clampedTo(cursor, window);
  return true;
}

}  // namespace

bool ConsoleDrawing::draw(std::string_view bytes, ConsoleCalls& console) {
  if (wrapPending_) {
    // Written to since without the drawing (the program's own output), the
    // console has its cursor elsewhere, and no wrap pends there.
    ConsoleCell cursor;
    ConsoleWindow window;
    wrapPending_ =
        console.where(cursor, window) && cursor.column == window.left;
  }
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == '\r') {
      carriageReturn(console);
      ++at;
    } else if (bytes[at] == kEscape) {
      at += escape(bytes.substr(at), console);
    } else {
      const std::size_t end =
          std::min(bytes.find_first_of("\x1b\r", at), bytes.size());
      if (!text(bytes.substr(at, end - at), console)) {
        return false;
      }
      at = end;
    }
  }
  return true;
}

void ConsoleDrawing::carriageReturn(ConsoleCalls& console) {
  ConsoleCell cursor;
  ConsoleWindow window;
  if (here(console, cursor, window)) {
    console.place({window.left, cursor.row});
    wrapPending_ = false;
  }
}

std::size_t ConsoleDrawing::escape(std::string_view bytes,
                                   ConsoleCalls& console) {
  // ESC [, parameters 0x30-0x3F, intermediates 0x20-0x2F, a final byte;
  // ESC and any other byte is dropped with it, and so is a sequence cut
  // short by the end.
  if (bytes.size() < kIntroducer || bytes[1] != '[') {
    return std::min(bytes.size(), kIntroducer);
  }
  std::size_t end = kIntroducer;
  while (end < bytes.size() && within(bytes[end], '0', '?')) {
    ++end;
  }
  const std::string_view parameters =
      bytes.substr(kIntroducer, end - kIntroducer);
  const std::size_t parametersEnd = end;
  while (end < bytes.size() && within(bytes[end], ' ', '/')) {
    ++end;
  }
  if (end == bytes.size()) {
    return end;
  }
  if (end == parametersEnd) {
    sequence(parameters, bytes[end], console);
  }
  return end + 1;
}

bool ConsoleDrawing::here(ConsoleCalls& console, ConsoleCell& cursor,
                          ConsoleWindow& window) const {
  if (!console.where(cursor, window)) {
    return false;
  }
  if (wrapPending_) {
    cursor = {window.right, std::max(cursor.row - 1, window.top)};
  }
  return true;
}

bool ConsoleDrawing::text(std::string_view text, ConsoleCalls& console) {
  while (!text.empty()) {
    if (text.front() == '\n') {
      // A line end where the wrap pends: the console has gone to the next
      // row already, where the terminal's CR LF takes the cursor.
      const bool skipped = wrapPending_;
      wrapPending_ = false;
      if (!skipped && !console.write(text.substr(0, 1))) {
        return false;
      }
      text.remove_prefix(1);
      continue;
    }
    const std::string_view row = text.substr(0, text.find('\n'));
    if (!console.write(row)) {
      return false;
    }
    text.remove_prefix(row.size());
    // Written up to the last column, the console has wrapped at once.
    ConsoleCell cursor;
    ConsoleWindow window;
    wrapPending_ =
        console.where(cursor, window) && cursor.column == window.left;
  }
  return true;
}

void ConsoleDrawing::sequence(std::string_view parameters, char final,
                              ConsoleCalls& console) {
  ConsoleCell cursor;
  ConsoleWindow window;
  if (!here(console, cursor, window)) {
    return;
  }
  if (moved(parameters, final, window, cursor)) {
    console.place(cursor);
    wrapPending_ = false;
    return;
  }
  if (final != 'K' && final != 'J') {
    return;
  }
  const int columns = width(window);
  const int toRowEnd = window.right - cursor.column + 1;
  const int rowStart = cursor.column - window.left + 1;
  const ConsoleCell rowFirst{window.left, cursor.row};
  const ConsoleCell first{window.left, window.top};
  const int mode = parameter(parameters, 0);
  if (final == 'K') {
    if (mode == 0) {
      console.blank(cursor, toRowEnd);
    } else if (mode == 1) {
      console.blank(rowFirst, rowStart);
    } else if (mode == 2) {
      console.blank(rowFirst, columns);
    }
    return;
  }
  if (mode == 0) {
    console.blank(cursor, toRowEnd + (window.bottom - cursor.row) * columns);
  } else if (mode == 1) {
    console.blank(first, (cursor.row - window.top) * columns + rowStart);
  } else if (mode == 2) {
    console.blank(first, (window.bottom - window.top + 1) * columns);
  }
}

}  // namespace media_collection
