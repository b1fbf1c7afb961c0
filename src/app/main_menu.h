// The main menu: shown again and again, it hands each choice to the CD
// submenu, the DVD submenu or the listing, and returns when the user chooses
// 0. A number that is not a choice just shows the menu again.

#ifndef APP_MAIN_MENU_H_
#define APP_MAIN_MENU_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

void runMainMenu(LinkedList<CD*>& cds, LinkedList<DVD*>& dvds);

#endif  // APP_MAIN_MENU_H_
