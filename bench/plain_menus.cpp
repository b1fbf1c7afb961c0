// The yardstick of the replay benchmark (replay_bench.py): the main menu and
// the CD submenu written the plainest way, each line with std::cout and
// std::endl and each answer read with std::getline, nothing else. 1 at the
// main menu opens the submenu and 0 there comes back; 0 at the main menu
// ends the run, and so does the end of input, after one line end, as the
// program ends them. Any other answer shows its menu again, so the bytes
// that it writes for a replay of 1 and 0 are the program's.

#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// Shows the menu and reads the answer; false at the end of input.
bool choose(std::initializer_list<std::string_view> lines,
            std::string& answer) {
  for (const std::string_view line : lines) {
    std::cout << line << std::endl;
  }
  std::cout << "Option: " << std::flush;
  return static_cast<bool>(std::getline(std::cin, answer));
}

bool runSubmenu(std::string& answer) {
  while (choose({"SUBMENU", "1 - Add new CD", "2 - Delete CD", "3 - Update CD",
                 "4 - Add Song to CD", "5 - Remove Song From CD", "0 - Back"},
                answer)) {
    if (answer == "0") {
      return true;
    }
  }
  return false;
}

}  // namespace

int main() {
  std::string answer;
  while (choose({"MENU", "1 - Manage CDs", "2 - Manage DVDs",
                 "3 - Print all CDs and DVDs", "0 - Exit"},
                answer)) {
    if (answer == "0") {
      return 0;
    }
    if (answer == "1" && !runSubmenu(answer)) {
      break;
    }
  }
  std::cout << std::endl;
  return 0;
}
