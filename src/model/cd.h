// CD is a music CD of the collection: a Media with an artist and its songs.
// A CD is identified by its title together with its artist; the catalogue
// operations keep that key unique, not the record.
//
// The CD owns its song list. Outside the CD, songs are seen only as copies
// (getSongs) and changed only through addSong and removeSong; within one CD no
// two songs have equal titles.

#ifndef MEDIA_COLLECTION_MODEL_CD_H_
#define MEDIA_COLLECTION_MODEL_CD_H_

#include <string>

#include "model/linked_list.h"
#include "model/media.h"
#include "model/song.h"

namespace media_collection {

class CD : public Media {
 public:
  CD();
  CD(std::string initialTitle, int initialLength, std::string initialArtist);

  [[nodiscard]] std::string getArtist() const;
  void setArtist(std::string newArtist);

  // Appends a copy of every song, in order, after whatever out already holds.
  void getSongs(LinkedList<Song>& out) const;

  // Appends the song unless one with an equal title is already on the CD;
  // returns whether it did. The length takes no part in the test.
  bool addSong(std::string songTitle, int songLength);

  // Removes the song with an equal title; returns false if there is none.
  bool removeSong(std::string songTitle);

 private:
  LinkedList<Song> songs;
  std::string artist;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_CD_H_
