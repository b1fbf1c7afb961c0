/*
 * Maps each submenu number to one operation on the captured list, with runMenu doing the prompting
 * and repeating. The operations return nothing, so a refused one, such as a duplicate or an
 * unknown key, brings the submenu back just as a success does.
 */
#include "app/submenus.h"

#include "app/menu.h"
#include "catalogue/add.h"
#include "catalogue/delete.h"
#include "catalogue/update.h"
#include "tracks/actors.h"
#include "tracks/songs.h"

namespace media_collection {

void manageCDs(LinkedList<CD*>& cds) {
  runMenu({"SUBMENU", "1 - Add new CD", "2 - Delete CD", "3 - Update CD",
           "4 - Add Song to CD", "5 - Remove Song From CD", "0 - Back"},
          [&cds](int choice) {
            switch (choice) {
              case 0:
                // This ends only the submenu's own loop: manageCDs returns to the main menu's
                // callback, which returns true, so the main menu is shown next.
                return false;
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
                // The whole list is passed, since the operation asks for the CD's key itself.
                addSongToCD(cds);
                break;
              case 5:
                removeSongFromCD(cds);
                break;
              default:
                break;
            }
            return true;
          });
}

void manageDVDs(LinkedList<DVD*>& dvds) {
  runMenu({"SUBMENU", "1 - Add new DVD", "2 - Delete DVD", "3 - Update DVD",
           "4 - Add Actor to DVD", "5 - Remove Actor From DVD", "0 - Back"},
          [&dvds](int choice) {
            switch (choice) {
              case 0:
                return false;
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
            return true;
          });
}

}  // namespace media_collection
