// Song is one entry of a CD's song list: a title and a playing length in
// seconds. A plain record; copying it copies both fields.

#ifndef MODEL_SONG_H_
#define MODEL_SONG_H_

#include <string>

struct Song {
  std::string title;
  int length = 0;
};

#endif  // MODEL_SONG_H_
