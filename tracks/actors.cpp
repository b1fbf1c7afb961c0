/*
 * Adds an actor to a DVD or removes one, by asking on the console. Both commands first look the
 * DVD up by title and year and stop if there is none. DVD then decides about duplicates and
 * matches, and its answer selects the message.
 */
#include "tracks/actors.h"

#include <iostream>
#include <string>
#include <utility>

#include "catalogue/lookup.h"
#include "input/prompt.h"

namespace {

// Asks for the DVD's key; returns the DVD, or null after telling the user that
// there is no such DVD.
DVD* askForDVD(LinkedList<DVD*>& dvds) {
  std::string title = readLine("DVD Title: ");
  int year = readInt("Year: ");
  int position = findDVD(dvds, title, year);
  if (position == -1) {
    std::cout << "Error: DVD does not exist." << std::endl;
    return nullptr;
  }
  // The list keeps the pointer; callers change the DVD in place and must not delete it.
  return dvds.get(position);
}

}  // namespace

void addActorToDVD(LinkedList<DVD*>& dvds) {
  DVD* dvd = askForDVD(dvds);
  if (dvd == nullptr) {
    return;
  }
  std::string name = readLine("Actor Name: ");
  std::string role = readLine("Actor Role: ");
  // False means the name is already in the cast, whatever the role.
  if (dvd->addActor(std::move(name), std::move(role))) {
    std::cout << "Ok: Actor added." << std::endl;
  } else {
    std::cout << "Error: Duplicate actor entry." << std::endl;
  }
}

void removeActorFromDVD(LinkedList<DVD*>& dvds) {
  DVD* dvd = askForDVD(dvds);
  if (dvd == nullptr) {
    return;
  }
  std::string name = readLine("Actor Name (to Remove): ");
  if (dvd->removeActor(std::move(name))) {
    std::cout << "Ok: Actor removed." << std::endl;
  } else {
    std::cout << "Error: Actor not found." << std::endl;
  }
}
