/*
 * Collects all the fields of a new entry, looks up its key in the list, and appends a
 * heap-allocated entry only when that lookup returns -1.
 */
#include "catalogue/add.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/lookup.h"
#include "input/prompt.h"

void addCD(LinkedList<CD*>& cds) {
  std::string artist = readLine("Artist: ");
  std::string title = readLine("CD Title: ");
  int length = readInt("Length (in seconds): ");
  if (findCD(cds, artist, title) != -1) {
    std::cout << "Error: Duplicate entry (Same title and artist)." << std::endl;
    return;
  }
  cds.add(new CD(std::move(title), length, std::move(artist)));
  std::cout << "Ok: CD added." << std::endl;
}

void addDVD(LinkedList<DVD*>& dvds) {
  std::string title = readLine("DVD Title: ");
  int year = readInt("Year: ");
  int length = readInt("Length (in seconds): ");
  if (findDVD(dvds, title, year) != -1) {
    std::cout << "Error: Duplicate entry (Same title and year)." << std::endl;
    return;
  }
  // Length goes before year here, the reverse of the prompts; both are ints, so a swap would still
  // compile.
  dvds.add(new DVD(std::move(title), length, year));
  std::cout << "Ok: DVD added." << std::endl;
}
