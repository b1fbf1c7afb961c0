#include "model/dvd.h"

#include <utility>

namespace media_collection {

DVD::DVD() : DVD("", 0, 0) {}

DVD::DVD(std::string initialTitle, int initialLength, int initialYear)
    : Media(std::move(initialTitle), initialLength) {
  setYear(initialYear);
}

int DVD::getYear() const { return year; }

void DVD::setYear(int newYear) { year = newYear; }

void DVD::getActors(LinkedList<Actor>& out) const {
  for (int i = 0; i < actors.count(); ++i) {
    out.add(actors.get(i));
  }
}

bool DVD::addActor(std::string actorName, std::string actorRole) {
  for (int i = 0; i < actors.count(); ++i) {
    if (actors.get(i).name == actorName) {
      return false;
    }
  }
  Actor actor;
  actor.name = std::move(actorName);
  actor.role = std::move(actorRole);
  actors.add(std::move(actor));
  return true;
}

bool DVD::removeActor(std::string actorName) {
  for (int i = 0; i < actors.count(); ++i) {
    if (actors.get(i).name == actorName) {
      actors.remove(i);
      return true;
    }
  }
  return false;
}

}  // namespace media_collection
