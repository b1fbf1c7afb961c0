// The two management submenus. Each shows its choices, runs one operation on
// its own list per choice and shows itself again, until the user chooses 0.
// A number that is not a choice just shows the submenu again, and so does
// Ctrl-C at a terminal, after a line end: an operation it interrupts is
// abandoned, having changed nothing.

#ifndef MEDIA_COLLECTION_APP_SUBMENUS_H_
#define MEDIA_COLLECTION_APP_SUBMENUS_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void manageCDs(LinkedList<CD*>& cds);
void manageDVDs(LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_APP_SUBMENUS_H_
