/*
 * Supplies the main menu's lines and a callback that holds both lists by reference, so changes
 * made in a submenu show up in the next listing.
 */
#include "app/main_menu.h"

#include "app/menu.h"
#include "app/submenus.h"
#include "report/listing.h"

namespace media_collection {

void runMainMenu(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds) {
  runMenu({"MENU", "1 - Manage CDs", "2 - Manage DVDs",
           "3 - Print all CDs and DVDs", "0 - Exit"},
          [&cds, &dvds](int choice) {
            switch (choice) {
              case 0:
                // False makes runMenu return; the other cases reach the true below.
                return false;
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
            return true;
          });
}

}  // namespace media_collection
