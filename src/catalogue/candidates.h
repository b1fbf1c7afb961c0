// What Tab completes at the prompts that name an entry the collection holds:
// each function gives the way to gather those texts, in list order, which
// the line editor calls only when Tab is pressed (editor/offer.h), so that
// a prompt costs nothing more for it. Each gathering is one walk of the
// list, not a lookup per position: Tab stays quick over a large collection.
// Requires, of every function: the list, and the text given, outlive the
// answer that the gathering is offered to.

#ifndef MEDIA_COLLECTION_CATALOGUE_CANDIDATES_H_
#define MEDIA_COLLECTION_CATALOGUE_CANDIDATES_H_

#include <string>

#include "editor/offer.h"
#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

// The artists of the CDs: at "Artist: ", Add included, since one artist
// has many CDs.
Offer::Gather artistsOf(const LinkedList<CD*>& cds);

// The titles of the CDs by artist, where an existing CD is named.
Offer::Gather cdTitlesOf(const LinkedList<CD*>& cds, const std::string& artist);

// The titles of the DVDs: at "DVD Title: ", Add included, since one title
// may stand on DVDs of several years.
Offer::Gather dvdTitlesOf(const LinkedList<DVD*>& dvds);

// The years of the DVDs titled title, where an existing DVD is named.
Offer::Gather yearsOf(const LinkedList<DVD*>& dvds, const std::string& title);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_CATALOGUE_CANDIDATES_H_
