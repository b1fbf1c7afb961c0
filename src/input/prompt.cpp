#include "input/prompt.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "input/endings.h"
#include "platform/console.h"

namespace media_collection {

namespace {

// Reads one line of std::cin into line, appending to what it holds; returns
// false at the end of input when nothing was read. The stream folds every
// trouble of a read into its state, so this tells them apart: a failed
// allocation is let through as std::bad_alloc, and a failed read (which
// std::cin, sharing C's stdin, sees as an end) throws ConsoleFailure, even
// when part of a line came before it: that part is no answer. A terminal
// that another program left non-blocking is read on.
bool readPlainly(std::string& line) {
  while (true) {
    std::string part;
    const std::ios_base::iostate mask = std::cin.exceptions();
    std::cin.exceptions(std::ios_base::badbit);  // rethrows what it threw
    try {
      std::getline(std::cin, part);
    } catch (...) {
      std::cin.exceptions(mask);
      throw;
    }
    std::cin.exceptions(mask);
    const int error = errno;
    line += part;
    if (std::ferror(stdin) == 0) {
      return static_cast<bool>(std::cin) || !line.empty();
    }
    if (!makeInputBlockingAfter(error)) {
      throw ConsoleFailure("cannot read standard input", error);
    }
    std::clearerr(stdin);
    std::cin.clear();
  }
}

// Reads one answer into line after prompt; returns false at the end of
// input. At a terminal the platform reads it, and std::cin keeps the end of
// input, so that once it has ended no later answer is awaited, as on a pipe.
bool readAnswer(std::string& line, std::string_view prompt,
                const Offer& offer) {
  if (!answersFromTerminal() || std::cin.eof()) {
    return readPlainly(line);
  }
  while (true) {
    int error = 0;
    switch (readTerminalLine(prompt, offer, line, error)) {
      case TerminalRead::kLine:
        return true;
      case TerminalRead::kLastLine:
        std::cin.setstate(std::ios_base::eofbit);
        return true;
      case TerminalRead::kEnd:
        return false;
      case TerminalRead::kInterrupted:
        throw Interrupted();
      case TerminalRead::kContinued:
        std::cout << '\n' << prompt << std::flush;
        checkOutput();
        break;
      case TerminalRead::kFailed:
        throw ConsoleFailure("cannot read standard input", error);
      case TerminalRead::kOutputFailed:
        throw ConsoleFailure("cannot write to standard output", error);
    }
  }
}

std::string askForLine(std::string_view prompt, const Offer& offer) {
  std::cout << prompt << std::flush;
  // Nobody can see a prompt that could not be written: waiting for its answer
  // would only keep reading blind.
  checkOutput();
  std::string line;
  if (!readAnswer(line, prompt, offer)) {
    throw EndOfInput();
  }
  return line;
}

const Offer& noOffer() {
  static const Offer none;
  return none;
}

}  // namespace

int readInt(std::string_view prompt) { return readInt(prompt, noOffer()); }

int readInt(std::string_view prompt, const Offer& offer) {
  while (true) {
    std::istringstream parser(askForLine(prompt, offer));
    int value = 0;
    parser >> value;
    if (!parser.fail()) {
      return value;
    }
    std::cout << "Error: Please enter an numeric value." << std::endl;
  }
}

std::string readLine(std::string_view prompt) {
  return readLine(prompt, noOffer());
}

std::string readLine(std::string_view prompt, const Offer& offer) {
  while (true) {
    std::string line = askForLine(prompt, offer);
    if (!line.empty()) {
      return line;
    }
    std::cout << "Error: Please enter a value." << std::endl;
  }
}

}  // namespace media_collection
