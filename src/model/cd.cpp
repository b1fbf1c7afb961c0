#include "model/cd.h"

#include <utility>

namespace media_collection {

CD::CD() : CD("", 0, "") {}

CD::CD(std::string initialTitle, int initialLength, std::string initialArtist)
    : Media(std::move(initialTitle), initialLength) {
  setArtist(std::move(initialArtist));
}

std::string CD::getArtist() const { return artist; }

void CD::setArtist(std::string newArtist) { artist = std::move(newArtist); }

void CD::getSongs(LinkedList<Song>& out) const {
  for (int i = 0; i < songs.count(); ++i) {
    out.add(songs.get(i));
  }
}

bool CD::addSong(std::string songTitle, int songLength) {
  for (int i = 0; i < songs.count(); ++i) {
    if (songs.get(i).title == songTitle) {
      return false;
    }
  }
  Song song;
  song.title = std::move(songTitle);
  song.length = songLength;
  songs.add(std::move(song));
  return true;
}

bool CD::removeSong(std::string songTitle) {
  for (int i = 0; i < songs.count(); ++i) {
    if (songs.get(i).title == songTitle) {
      songs.remove(i);
      return true;
    }
  }
  return false;
}

}  // namespace media_collection
