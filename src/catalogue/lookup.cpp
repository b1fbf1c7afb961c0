/*
 * Scans from position 0 and stops at the first match; an empty list gives -1 at once.
 */
#include "catalogue/lookup.h"

namespace media_collection {

int findCD(const LinkedList<CD*>& cds, std::string artist, std::string title) {
  for (int i = 0; i < cds.count(); ++i) {
    const CD* cd = cds.get(i);
    // The artist is compared only when the titles are equal.
    if (cd->getTitle() == title && cd->getArtist() == artist) {
      return i;
    }
  }
  return -1;
}

int findDVD(const LinkedList<DVD*>& dvds, std::string title, int year) {
  for (int i = 0; i < dvds.count(); ++i) {
    const DVD* dvd = dvds.get(i);
    if (dvd->getTitle() == title && dvd->getYear() == year) {
      return i;
    }
  }
  return -1;
}

}  // namespace media_collection
