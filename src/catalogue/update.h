// Updating a whole entry from the submenus: the key of an existing entry is
// asked for, then a full set of new values (both key fields and the length).
// The entry keeps its place and its songs or actors. The update is refused
// when another entry already holds the new key; keeping the entry's own key
// and changing only the length is allowed.

#ifndef MEDIA_COLLECTION_CATALOGUE_UPDATE_H_
#define MEDIA_COLLECTION_CATALOGUE_UPDATE_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void updateCD(LinkedList<CD*>& cds);
void updateDVD(LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_UPDATE_H_
