// The main menu: shown again and again, it hands each choice to the CD
// submenu, the DVD submenu or the listing, and returns when the user chooses
// 0. A number that is not a choice just shows the menu again, and so does
// Ctrl-C at a terminal, after a line end, whatever it interrupted.

#ifndef MEDIA_COLLECTION_APP_MAIN_MENU_H_
#define MEDIA_COLLECTION_APP_MAIN_MENU_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void runMainMenu(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_APP_MAIN_MENU_H_
