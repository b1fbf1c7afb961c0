#include "app/submenus.h"

#include <iostream>

#include "catalogue/add.h"
#include "catalogue/delete.h"
#include "catalogue/update.h"
#include "input/endings.h"
#include "input/prompt.h"
#include "tracks/actors.h"
#include "tracks/songs.h"

namespace media_collection {

void manageCDs(LinkedList<CD*>& cds) {
  while (true) {
    std::cout << "SUBMENU" << std::endl
              << "1 - Add new CD" << std::endl
              << "2 - Delete CD" << std::endl
              << "3 - Update CD" << std::endl
              << "4 - Add Song to CD" << std::endl
              << "5 - Remove Song From CD" << std::endl
              << "0 - Back" << std::endl;
    try {
      switch (readInt("Option: ")) {
        case 0:
          return;
        case 1:
          addCD(cds);
          break;
        case 2:
          deleteCD(cds);
          break;
        case 3:
          updateCD(cds);
          break;
        case 4:
          addSongToCD(cds);
          break;
        case 5:
          removeSongFromCD(cds);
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

void manageDVDs(LinkedList<DVD*>& dvds) {
  while (true) {
    std::cout << "SUBMENU" << std::endl
              << "1 - Add new DVD" << std::endl
              << "2 - Delete DVD" << std::endl
              << "3 - Update DVD" << std::endl
              << "4 - Add Actor to DVD" << std::endl
              << "5 - Remove Actor From DVD" << std::endl
              << "0 - Back" << std::endl;
    try {
      switch (readInt("Option: ")) {
        case 0:
          return;
        case 1:
          addDVD(dvds);
          break;
        case 2:
          deleteDVD(dvds);
          break;
        case 3:
          updateDVD(dvds);
          break;
        case 4:
          addActorToDVD(dvds);
          break;
        case 5:
          removeActorFromDVD(dvds);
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
