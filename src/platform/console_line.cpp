#include "platform/console_line.h"

namespace media_collection {

ConsoleLine endConsoleLine(std::string& line) {
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  if (line == "\x1a") {
    line.clear();
    return ConsoleLine::kEndOfInput;
  }
  return ConsoleLine::kAnswer;
}

}  // namespace media_collection
