// Adding a whole entry from the submenus: every field is asked for, then the
// key is tested, and only a new key creates the entry on the heap and appends
// it to its list. From then on the entry belongs to the collection.

#ifndef MEDIA_COLLECTION_CATALOGUE_ADD_H_
#define MEDIA_COLLECTION_CATALOGUE_ADD_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void addCD(LinkedList<CD*>& cds);
void addDVD(LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_ADD_H_
