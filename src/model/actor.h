// Actor is one entry of a DVD's cast: the actor's name and the role played.
// A plain record; copying it copies both texts.

#ifndef MODEL_ACTOR_H_
#define MODEL_ACTOR_H_

#include <string>

struct Actor {
  std::string name;
  std::string role;
};

#endif  // MODEL_ACTOR_H_
