#include "tracks/songs.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/existing_entry.h"
#include "input/prompt.h"
#include "tracks/candidates.h"

namespace media_collection {

void addSongToCD(LinkedList<CD*>& cds) {
  int position = askForExistingCD(cds);
  if (position == -1) {
    return;
  }
  CD* cd = cds.get(position);
  std::string title = readLine("Song Title: ");
  int length = readInt("Song Length: ");
  if (cd->addSong(std::move(title), length)) {
    std::cout << "Ok: Song added." << std::endl;
  } else {
    std::cout << "Error: Duplicate song entry." << std::endl;
  }
}

void removeSongFromCD(LinkedList<CD*>& cds) {
  int position = askForExistingCD(cds);
  if (position == -1) {
    return;
  }
  CD* cd = cds.get(position);
  std::string title =
      readLine("Song Title (to Remove): ", {{}, songTitlesOf(*cd)});
  if (cd->removeSong(std::move(title))) {
    std::cout << "Ok: Song removed." << std::endl;
  } else {
    std::cout << "Error: Song not found." << std::endl;
  }
}

}  // namespace media_collection
