#include "tracks/actors.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/existing_entry.h"
#include "input/prompt.h"
#include "tracks/candidates.h"

namespace media_collection {

void addActorToDVD(LinkedList<DVD*>& dvds) {
  int position = askForExistingDVD(dvds);
  if (position == -1) {
    return;
  }
  DVD* dvd = dvds.get(position);
  std::string name = readLine("Actor Name: ");
  std::string role = readLine("Actor Role: ");
  if (dvd->addActor(std::move(name), std::move(role))) {
    std::cout << "Ok: Actor added." << std::endl;
  } else {
    std::cout << "Error: Duplicate actor entry." << std::endl;
  }
}

void removeActorFromDVD(LinkedList<DVD*>& dvds) {
  int position = askForExistingDVD(dvds);
  if (position == -1) {
    return;
  }
  DVD* dvd = dvds.get(position);
  std::string name =
      readLine("Actor Name (to Remove): ", {{}, actorNamesOf(*dvd)});
  if (dvd->removeActor(std::move(name))) {
    std::cout << "Ok: Actor removed." << std::endl;
  } else {
    std::cout << "Error: Actor not found." << std::endl;
  }
}

}  // namespace media_collection
