// Actor is one entry of a DVD's cast: the actor's name and the role played.

#ifndef MEDIA_COLLECTION_MODEL_ACTOR_H_
#define MEDIA_COLLECTION_MODEL_ACTOR_H_

#include <string>

namespace media_collection {

struct Actor {
  std::string name;
  std::string role;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_ACTOR_H_
