// The line rules of a Windows console. Each line that it gives ends in
// CR LF, and a line of Ctrl-Z alone is its end of input, as Ctrl-D is at a
// Unix terminal. Portable, so that every build tests them.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_LINE_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_LINE_H_

#include <string>

namespace media_collection {

enum class ConsoleLine {
  kAnswer,      // line is the answer
  kEndOfInput,  // the line was Ctrl-Z alone; line is emptied
};

// Takes line, the bytes that the console gave before a line's LF, and drops
// the CR that ends it; a CR anywhere else is part of the answer.
ConsoleLine endConsoleLine(std::string& line);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_LINE_H_
