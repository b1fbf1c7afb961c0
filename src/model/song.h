// Song is one entry of a CD's song list: a title and a playing length in
// seconds.

#ifndef MEDIA_COLLECTION_MODEL_SONG_H_
#define MEDIA_COLLECTION_MODEL_SONG_H_

#include <string>

namespace media_collection {

struct Song {
  std::string title;
  int length = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_SONG_H_
