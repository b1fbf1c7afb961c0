#include "input/prompt.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "input/blocking_terminals.h"
#include "input/console_failure.h"
#include "input/end_of_input.h"
#include "input/interrupts.h"
#include "input/terminal_line.h"

namespace media_collection {

namespace {

// Reads one line of std::cin into line, appending to what it holds; returns
// false at the end of input when nothing was read. The stream folds every
// trouble of a read into its state, so this tells them apart: a failed
// allocation is let through as std::bad_alloc, and a failed read (which
// std::cin, sharing C's stdin, sees as an end) throws ConsoleFailure, even
// when part of a line came before it: that part is no answer.
bool readPlainly(std::string& line) {
  std::string rest;
  std::string& target = line.empty() ? line : rest;
  const std::ios_base::iostate mask = std::cin.exceptions();
  std::cin.exceptions(std::ios_base::badbit);  // rethrows what the read threw
  try {
    std::getline(std::cin, target);
  } catch (...) {
    std::cin.exceptions(mask);
    throw;
  }
  std::cin.exceptions(mask);
  const int error = errno;
  if (std::ferror(stdin) != 0) {
    throw ConsoleFailure("cannot read standard input", error);
  }
  const bool read = static_cast<bool>(std::cin) || !line.empty();
  line += rest;
  return read;
}

// Reads one answer into line; returns false at the end of input. At a
// terminal where Ctrl-C is caught the program reads the line itself
// (input/terminal_line.h); std::cin still keeps the end of input, so that
// once it has ended no later answer is awaited, as on a pipe.
bool readAnswer(std::string& line, std::string_view prompt) {
  if (interruptsCaught() && !std::cin.eof()) {
    switch (readTerminalLine(line, prompt)) {
      case TerminalRead::kLine:
        return true;
      case TerminalRead::kLastLine:
        std::cin.setstate(std::ios_base::eofbit);
        return true;
      case TerminalRead::kEnd:
        std::cin.setstate(std::ios_base::eofbit);
        return false;
      case TerminalRead::kUnavailable:
        break;  // the rest of the line, and every later one, read plainly
    }
  }
  return readPlainly(line);
}

std::string askForLine(std::string_view prompt) {
  keepTerminalsBlocking();
  // A fg before the prompt is written is no reason to write it twice.
  static_cast<void>(takeContinued());
  std::cout << prompt << std::flush;
  // Nobody can see a prompt that could not be written: waiting for its answer
  // would only keep reading blind.
  checkOutput();
  std::string line;
  if (!readAnswer(line, prompt)) {
    throw EndOfInput();
  }
  return line;
}

}  // namespace

int readInt(std::string_view prompt) {
  while (true) {
    std::istringstream parser(askForLine(prompt));
    int value = 0;
    parser >> value;
    if (!parser.fail()) {
      return value;
    }
    std::cout << "Error: Please enter an numeric value." << std::endl;
  }
}

std::string readLine(std::string_view prompt) {
  while (true) {
    std::string line = askForLine(prompt);
    if (!line.empty()) {
      return line;
    }
    std::cout << "Error: Please enter a value." << std::endl;
  }
}

}  // namespace media_collection
