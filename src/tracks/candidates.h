// What Tab completes where a song or an actor is to be taken off: the
// titles of one CD's songs, the names of one DVD's actors, in their order,
// gathered only when Tab is pressed (editor/offer.h). Requires: the record
// outlives the answer that the gathering is offered to.

#ifndef MEDIA_COLLECTION_TRACKS_CANDIDATES_H_
#define MEDIA_COLLECTION_TRACKS_CANDIDATES_H_

#include "editor/offer.h"
#include "model/cd.h"
#include "model/dvd.h"

namespace media_collection {

Offer::Gather songTitlesOf(const CD& cd);
Offer::Gather actorNamesOf(const DVD& dvd);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TRACKS_CANDIDATES_H_
