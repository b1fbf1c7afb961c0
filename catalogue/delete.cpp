/*
 * Turns a typed key into a list position, then unlinks the entry found there and frees it; an
 * unknown key changes nothing.
 */
#include "catalogue/delete.h"

#include <iostream>
#include <string>

#include "catalogue/lookup.h"
#include "input/prompt.h"

void deleteCD(LinkedList<CD*>& cds) {
  std::string artist = readLine("Artist: ");
  std::string title = readLine("CD Title: ");
  int position = findCD(cds, artist, title);
  if (position == -1) {
    std::cout << "Error: CD does not exist." << std::endl;
    return;
  }
  CD* cd = cds.get(position);
  // The pointer was fetched first because this position no longer leads to the CD after removal.
  cds.remove(position);
  delete cd;
  std::cout << "Ok: CD removed." << std::endl;
}

void deleteDVD(LinkedList<DVD*>& dvds) {
  std::string title = readLine("DVD Title: ");
  int year = readInt("Year: ");
  int position = findDVD(dvds, title, year);
  if (position == -1) {
    std::cout << "Error: DVD does not exist." << std::endl;
    return;
  }
  DVD* dvd = dvds.get(position);
  dvds.remove(position);
  delete dvd;
  std::cout << "Ok: DVD removed." << std::endl;
}
