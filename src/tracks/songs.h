// The CD submenu's song operations: the CD is named by its artist and title,
// then the song is asked for and added to or removed from that CD. The CD's
// own members decide; these turn their answer into the message.

#ifndef MEDIA_COLLECTION_TRACKS_SONGS_H_
#define MEDIA_COLLECTION_TRACKS_SONGS_H_

#include "model/cd.h"
#include "model/linked_list.h"

namespace media_collection {

void addSongToCD(LinkedList<CD*>& cds);
void removeSongFromCD(LinkedList<CD*>& cds);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TRACKS_SONGS_H_
