// The two management submenus. Each shows its choices, runs one operation on
// its own list per choice and shows itself again, until the user chooses 0.
// A number that is not a choice just shows the submenu again.

#ifndef APP_SUBMENUS_H_
#define APP_SUBMENUS_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

void manageCDs(LinkedList<CD*>& cds);
void manageDVDs(LinkedList<DVD*>& dvds);

#endif  // APP_SUBMENUS_H_
