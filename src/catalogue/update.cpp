#include "catalogue/update.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/existing_entry.h"
#include "catalogue/lookup.h"
#include "input/prompt.h"

namespace media_collection {

void updateCD(LinkedList<CD*>& cds) {
  int position = askForExistingCD(cds);
  if (position == -1) {
    return;
  }
  CD* cd = cds.get(position);
  // Each answer starts from the current value: Enter alone keeps it.
  std::string newArtist = readLine("Updated Artist: ", {cd->getArtist(), {}});
  std::string newTitle = readLine("Updated Title: ", {cd->getTitle(), {}});
  int newLength =
      readInt("Updated Length: ", {std::to_string(cd->getLength()), {}});
  // Keys are unique, so a match at the entry's own position means that no
  // other entry holds the new key.
  int holder = findCD(cds, newArtist, newTitle);
  if (holder != -1 && holder != position) {
    std::cout << "Error: Duplicate entry (Same title and artist)." << std::endl;
    return;
  }
  cd->setArtist(std::move(newArtist));
  cd->setTitle(std::move(newTitle));
  cd->setLength(newLength);
  std::cout << "Ok: CD updated." << std::endl;
}

void updateDVD(LinkedList<DVD*>& dvds) {
  int position = askForExistingDVD(dvds);
  if (position == -1) {
    return;
  }
  DVD* dvd = dvds.get(position);
  std::string newTitle = readLine("Updated Title: ", {dvd->getTitle(), {}});
  int newYear = readInt("Updated Year: ", {std::to_string(dvd->getYear()), {}});
  int newLength =
      readInt("Updated Length: ", {std::to_string(dvd->getLength()), {}});
  int holder = findDVD(dvds, newTitle, newYear);
  if (holder != -1 && holder != position) {
    std::cout << "Error: Duplicate entry (Same title and year)." << std::endl;
    return;
  }
  dvd->setYear(newYear);
  dvd->setTitle(std::move(newTitle));
  dvd->setLength(newLength);
  std::cout << "Ok: DVD updated." << std::endl;
}

}  // namespace media_collection
