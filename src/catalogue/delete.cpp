/*
 * Relies on the shared key prompts, which have already reported a missing entry when they return
 * -1.
 */
#include "catalogue/delete.h"

#include <iostream>

#include "catalogue/existing_entry.h"

namespace media_collection {

void deleteCD(LinkedList<CD*>& cds) {
  int position = askForExistingCD(cds);
  if (position == -1) {
    return;
  }
  CD* cd = cds.get(position);
  // Unlinking before the delete keeps the list from holding a pointer to a destroyed CD.
  cds.remove(position);
  delete cd;
  std::cout << "Ok: CD removed." << std::endl;
}

void deleteDVD(LinkedList<DVD*>& dvds) {
  int position = askForExistingDVD(dvds);
  if (position == -1) {
    return;
  }
  DVD* dvd = dvds.get(position);
  dvds.remove(position);
  delete dvd;
  std::cout << "Ok: DVD removed." << std::endl;
}

}  // namespace media_collection
