#include "app/main_menu.h"

#include <iostream>

#include "app/submenus.h"
#include "input/endings.h"
#include "input/prompt.h"
#include "report/listing.h"

namespace media_collection {

void runMainMenu(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds) {
  while (true) {
    std::cout << "MENU" << std::endl
              << "1 - Manage CDs" << std::endl
              << "2 - Manage DVDs" << std::endl
              << "3 - Print all CDs and DVDs" << std::endl
              << "0 - Exit" << std::endl;
    try {
      switch (readInt("Option: ")) {
        case 0:
          return;
        case 1:
          manageCDs(cds);
          break;
        case 2:
          manageDVDs(dvds);
          break;
        case 3:
          printAll(cds, dvds);
          break;
        default:
          break;
      }
    } catch (const Interrupted&) {
      // Ctrl-C: what was in progress is abandoned; the menu comes again.
      std::cout << std::endl;
    }
  }
}

}  // namespace media_collection
