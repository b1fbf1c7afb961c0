#include "catalogue/existing_entry.h"

#include <iostream>
#include <string>

#include "catalogue/candidates.h"
#include "catalogue/lookup.h"
#include "input/prompt.h"

namespace media_collection {

int askForExistingCD(const LinkedList<CD*>& cds) {
  std::string artist = readLine("Artist: ", {{}, artistsOf(cds)});
  std::string title = readLine("CD Title: ", {{}, cdTitlesOf(cds, artist)});
  int position = findCD(cds, artist, title);
  if (position == -1) {
    std::cout << "Error: CD does not exist." << std::endl;
  }
  return position;
}

int askForExistingDVD(const LinkedList<DVD*>& dvds) {
  std::string title = readLine("DVD Title: ", {{}, dvdTitlesOf(dvds)});
  int year = readInt("Year: ", {{}, yearsOf(dvds, title)});
  int position = findDVD(dvds, title, year);
  if (position == -1) {
    std::cout << "Error: DVD does not exist." << std::endl;
  }
  return position;
}

}  // namespace media_collection
