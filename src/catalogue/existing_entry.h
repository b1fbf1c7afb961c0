// Asking for the entry that an operation works on: the user is asked for its
// key (a CD's artist and title, a DVD's title and year), and a missing entry
// is reported. Shared by delete, update and the song and actor operations.

#ifndef MEDIA_COLLECTION_CATALOGUE_EXISTING_ENTRY_H_
#define MEDIA_COLLECTION_CATALOGUE_EXISTING_ENTRY_H_

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

// Asks "Artist: " and "CD Title: "; returns the CD's position, or -1 after
// writing "Error: CD does not exist.".
int askForExistingCD(const LinkedList<CD*>& cds);

// Asks "DVD Title: " and "Year: "; returns the DVD's position, or -1 after
// writing "Error: DVD does not exist.".
int askForExistingDVD(const LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_EXISTING_ENTRY_H_
