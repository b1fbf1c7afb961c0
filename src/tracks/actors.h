// The DVD submenu's cast operations: the DVD is named by its title and year,
// then the actor is asked for and added to or removed from that DVD. The DVD's
// own members decide; these turn their answer into the message.

#ifndef MEDIA_COLLECTION_TRACKS_ACTORS_H_
#define MEDIA_COLLECTION_TRACKS_ACTORS_H_

#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

void addActorToDVD(LinkedList<DVD*>& dvds);
void removeActorFromDVD(LinkedList<DVD*>& dvds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TRACKS_ACTORS_H_
