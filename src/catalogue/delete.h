// Deleting a whole entry from the submenus: the key is asked for and the
// entry, if there is one, is taken out of its list and destroyed with its
// songs or actors. No confirmation is asked.

#ifndef CATALOGUE_DELETE_H_
#define CATALOGUE_DELETE_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

void deleteCD(LinkedList<CD*>& cds);
void deleteDVD(LinkedList<DVD*>& dvds);

#endif  // CATALOGUE_DELETE_H_
