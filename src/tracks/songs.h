// The CD submenu's song operations: the CD is named by its artist and title,
// then the song is asked for and added to or removed from that CD. The CD's
// own members decide; these turn their answer into the message.

#ifndef TRACKS_SONGS_H_
#define TRACKS_SONGS_H_

#include "model/cd.h"
#include "model/linked_list.h"

void addSongToCD(LinkedList<CD*>& cds);
void removeSongFromCD(LinkedList<CD*>& cds);

#endif  // TRACKS_SONGS_H_
