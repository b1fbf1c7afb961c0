// Lookup of a whole entry by its key: a CD by its artist and title, a DVD by
// its title and year. Texts match only when they are byte for byte equal.
// Both walk the list by position and return the position of the first match,
// or -1 when no entry has the key.

#ifndef MEDIA_COLLECTION_CATALOGUE_LOOKUP_H_
#define MEDIA_COLLECTION_CATALOGUE_LOOKUP_H_

#include <string>

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

int findCD(const LinkedList<CD*>& cds, std::string artist, std::string title);
int findDVD(const LinkedList<DVD*>& dvds, std::string title, int year);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_LOOKUP_H_
