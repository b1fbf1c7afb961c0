// DVD is a film DVD of the collection: a Media with a year and its cast.
// A DVD is identified by its title together with its year; the catalogue
// operations keep that key unique, not the record.
//
// The DVD owns its actor list. Outside the DVD, actors are seen only as copies
// (getActors) and changed only through addActor and removeActor; within one
// DVD no two actors have equal names.

#ifndef MEDIA_COLLECTION_MODEL_DVD_H_
#define MEDIA_COLLECTION_MODEL_DVD_H_

#include <string>

#include "model/actor.h"
#include "model/linked_list.h"
#include "model/media.h"

namespace media_collection {

class DVD : public Media {
 public:
  DVD();
  DVD(std::string initialTitle, int initialLength, int initialYear);

  [[nodiscard]] int getYear() const;
  void setYear(int newYear);

  // Appends a copy of every actor, in order, after whatever out already holds.
  void getActors(LinkedList<Actor>& out) const;

  // Appends the actor unless one with an equal name is already in the cast;
  // returns whether it did. The role takes no part in the test.
  bool addActor(std::string actorName, std::string actorRole);

  // Removes the actor with an equal name; returns false if there is none.
  bool removeActor(std::string actorName);

 private:
  LinkedList<Actor> actors;
  int year = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_DVD_H_
