// Lookup of a whole entry by its key: a CD by its artist and title, a DVD by
// its title and year. Texts match only when they are byte for byte equal.
// Both walk the list by position and return the position of the first match,
// or -1 when no entry has the key.

#ifndef CATALOGUE_LOOKUP_H_
#define CATALOGUE_LOOKUP_H_

#include <string>

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

int findCD(LinkedList<CD*>& cds, std::string artist, std::string title);
int findDVD(LinkedList<DVD*>& dvds, std::string title, int year);

#endif  // CATALOGUE_LOOKUP_H_
