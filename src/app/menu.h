// The loop that every menu runs: its lines, the prompt "Option: ", and the
// action of the choice, again and again until the user leaves. Ctrl-C while
// the menu waits for a choice or while the action runs abandons what was in
// progress, and it is this menu that comes again.

#ifndef MEDIA_COLLECTION_APP_MENU_H_
#define MEDIA_COLLECTION_APP_MENU_H_

#include <initializer_list>
#include <iostream>
#include <string_view>

#include "input/endings.h"
#include "input/prompt.h"

namespace media_collection {

// act(choice) runs the choice's action, and returns false for the choice
// that leaves the menu.
template <typename Act>
void runMenu(std::initializer_list<std::string_view> lines, Act act) {
  while (true) {
    for (const std::string_view line : lines) {
      std::cout << line << std::endl;
    }
    try {
      if (!act(readInt("Option: "))) {
        return;
      }
    } catch (const Interrupted&) {
      std::cout << std::endl;
    }
  }
}

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_APP_MENU_H_
