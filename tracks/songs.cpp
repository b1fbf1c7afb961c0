/*
 * Adds a song to a CD or removes one, by asking on the console. Both commands first look the CD up
 * by artist and title and stop if there is none. CD then decides about duplicates and matches, and
 * its answer selects the message.
 */
#include "tracks/songs.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/lookup.h"
#include "input/prompt.h"

namespace {

// Asks for the CD's key; returns the CD, or null after telling the user that
// there is no such CD.
CD* askForCD(LinkedList<CD*>& cds) {
  std::string artist = readLine("Artist: ");
  std::string title = readLine("CD Title: ");
  int position = findCD(cds, artist, title);
  if (position == -1) {
    std::cout << "Error: CD does not exist." << std::endl;
    return nullptr;
  }
  // The position is used at once, before anything could change the list and shift it.
  return cds.get(position);
}

}  // namespace

void addSongToCD(LinkedList<CD*>& cds) {
  CD* cd = askForCD(cds);
  if (cd == nullptr) {
    return;
  }
  std::string title = readLine("Song Title: ");
  int length = readInt("Song Length: ");
  // False means the title is already on the CD, whatever the length.
  if (cd->addSong(std::move(title), length)) {
    std::cout << "Ok: Song added." << std::endl;
  } else {
    std::cout << "Error: Duplicate song entry." << std::endl;
  }
}

void removeSongFromCD(LinkedList<CD*>& cds) {
  CD* cd = askForCD(cds);
  if (cd == nullptr) {
    return;
  }
  std::string title = readLine("Song Title (to Remove): ");
  if (cd->removeSong(std::move(title))) {
    std::cout << "Ok: Song removed." << std::endl;
  } else {
    std::cout << "Error: Song not found." << std::endl;
  }
}
