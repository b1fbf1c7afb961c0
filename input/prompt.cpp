/*
 * Reads one whole line per answer and asks again until it is usable; end of input leaves as an
 * exception.
 */
#include "input/prompt.h"

#include <iostream>
#include <sstream>

#include "input/end_of_input.h"

namespace {

std::string askForLine(const std::string& prompt) {
  std::cout << prompt << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) {
    throw EndOfInput();
  }
  return line;
}

}  // namespace

int readInt(const std::string& prompt) {
  while (true) {
    std::istringstream parser(askForLine(prompt));
    int value = 0;
    // Parsing stops at the first character that cannot continue the number: "12abc" gives 12,
    // while "abc" fails.
    parser >> value;
    if (!parser.fail()) {
      return value;
    }
    std::cout << "Error: Please enter an numeric value." << std::endl;
  }
}

std::string readLine(const std::string& prompt) {
  while (true) {
    std::string line = askForLine(prompt);
    if (!line.empty()) {
      return line;
    }
    std::cout << "Error: Please enter a value." << std::endl;
  }
}
