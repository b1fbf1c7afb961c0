// Adding a whole entry from the submenus: every field is asked for, then the
// key is tested, and only a new key creates the entry on the heap and appends
// it to its list. From then on the entry belongs to the collection.

#ifndef CATALOGUE_ADD_H_
#define CATALOGUE_ADD_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

void addCD(LinkedList<CD*>& cds);
void addDVD(LinkedList<DVD*>& dvds);

#endif  // CATALOGUE_ADD_H_
