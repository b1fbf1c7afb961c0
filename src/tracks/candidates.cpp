#include "tracks/candidates.h"

#include <string>
#include <vector>

#include "model/actor.h"
#include "model/linked_list.h"
#include "model/song.h"

namespace media_collection {

// The record gives its list only as a copy; the copy is walked once.
Offer::Gather songTitlesOf(const CD& cd) {
  return [&cd](std::vector<std::string>& out) {
    LinkedList<Song> songs;
    cd.getSongs(songs);
    songs.forEach([&out](const Song& song) { out.push_back(song.title); });
  };
}

Offer::Gather actorNamesOf(const DVD& dvd) {
  return [&dvd](std::vector<std::string>& out) {
    LinkedList<Actor> actors;
    dvd.getActors(actors);
    actors.forEach([&out](const Actor& actor) { out.push_back(actor.name); });
  };
}

}  // namespace media_collection
