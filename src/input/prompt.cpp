#include "input/prompt.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "input/console_failure.h"
#include "input/end_of_input.h"
#include "input/interrupts.h"

namespace media_collection {

namespace {

// Reads one line of std::cin into line; returns false at the end of input.
// The stream folds every trouble of a read into its state, so this tells them
// apart: a failed allocation is let through as std::bad_alloc, and a failed
// read (which std::cin, sharing C's stdin, sees as an end) throws
// ConsoleFailure, even when part of a line came before it: that part is no
// answer. Ctrl-C at a terminal, during the read or just after it, throws
// Interrupted, and what was read is no answer either.
bool readAnswer(std::string& line) {
  const InterruptibleRead reading;
  const std::ios_base::iostate mask = std::cin.exceptions();
  std::cin.exceptions(std::ios_base::badbit);  // rethrows what the read threw
  try {
    std::getline(std::cin, line);
  } catch (...) {
    std::cin.exceptions(mask);
    throw;
  }
  std::cin.exceptions(mask);
  const int error = errno;
  if (interruptPressed()) {
    // A read cut short leaves both streams failed; the next one starts clean.
    std::clearerr(stdin);
    std::cin.clear();
    throwIfInterrupted();
  }
  if (std::ferror(stdin) != 0) {
    throw ConsoleFailure("cannot read standard input", error);
  }
  return static_cast<bool>(std::cin);
}

std::string askForLine(std::string_view prompt) {
  std::cout << prompt << std::flush;
  // Nobody can see a prompt that could not be written: waiting for its answer
  // would only keep reading blind.
  checkOutput();
  std::string line;
  if (!readAnswer(line)) {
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
