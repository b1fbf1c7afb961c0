#include "catalogue/add.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "catalogue/candidates.h"
#include "catalogue/lookup.h"
#include "input/prompt.h"

namespace media_collection {

void addCD(LinkedList<CD*>& cds) {
  std::string artist = readLine("Artist: ", {{}, artistsOf(cds)});
  std::string title = readLine("CD Title: ");
  int length = readInt("Length (in seconds): ");
  if (findCD(cds, artist, title) != -1) {
    std::cout << "Error: Duplicate entry (Same title and artist)." << std::endl;
    return;
  }
  // Held until the list has it, so that a failed append cannot leak it.
  auto cd = std::make_unique<CD>(std::move(title), length, std::move(artist));
  cds.add(cd.get());
  static_cast<void>(cd.release());  // the collection holds it now
  std::cout << "Ok: CD added." << std::endl;
}

void addDVD(LinkedList<DVD*>& dvds) {
  std::string title = readLine("DVD Title: ", {{}, dvdTitlesOf(dvds)});
  int year = readInt("Year: ");
  int length = readInt("Length (in seconds): ");
  if (findDVD(dvds, title, year) != -1) {
    std::cout << "Error: Duplicate entry (Same title and year)." << std::endl;
    return;
  }
  auto dvd = std::make_unique<DVD>(std::move(title), length, year);
  dvds.add(dvd.get());
  static_cast<void>(dvd.release());
  std::cout << "Ok: DVD added." << std::endl;
}

}  // namespace media_collection
