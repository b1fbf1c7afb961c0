// Builds large collections in-process for the benchmarks, straight through
// the records and the lists (adding them through the console, with a lookup
// per add, would itself take longer than everything measured).

#ifndef MEDIA_COLLECTION_BENCH_COLLECTION_FIXTURE_H_
#define MEDIA_COLLECTION_BENCH_COLLECTION_FIXTURE_H_

#include <string>

#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"

namespace media_collection {

inline std::string cdArtist(int i) { return "Artist " + std::to_string(i); }
inline std::string cdTitle(int i) { return "Title " + std::to_string(i); }
inline std::string dvdTitle(int i) { return "Film " + std::to_string(i); }
inline int dvdYear(int i) { return 1900 + i % 100; }

inline void addCDs(LinkedList<CD*>& cds, int count, int songsEach) {
  // As through the console: each CD is appended as soon as it is created, and
  // its songs are added afterwards.
  for (int i = 0; i < count; ++i) {
    cds.add(new CD(cdTitle(i), 2700, cdArtist(i)));
  }
  for (int i = 0; i < count; ++i) {
    for (int s = 0; s < songsEach; ++s) {
      cds.get(i)->addSong("Song " + std::to_string(s), 180 + s);
    }
  }
}

inline void addDVDs(LinkedList<DVD*>& dvds, int count, int actorsEach) {
  for (int i = 0; i < count; ++i) {
    dvds.add(new DVD(dvdTitle(i), 6000, dvdYear(i)));
  }
  for (int i = 0; i < count; ++i) {
    for (int a = 0; a < actorsEach; ++a) {
      dvds.get(i)->addActor("Actor " + std::to_string(a),
                            "Role " + std::to_string(a));
    }
  }
}

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_BENCH_COLLECTION_FIXTURE_H_
