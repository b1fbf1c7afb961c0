// Deleting a whole entry from the submenus: the key is asked for and the
// entry, if there is one, is taken out of its list and destroyed with its
// songs or actors. No confirmation is asked.

#ifndef MEDIA_COLLECTION_CATALOGUE_DELETE_H_
#define MEDIA_COLLECTION_CATALOGUE_DELETE_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void deleteCD(LinkedList<CD*>& cds);
void deleteDVD(LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_DELETE_H_
