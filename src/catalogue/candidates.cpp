#include "catalogue/candidates.h"

#include <string>
#include <vector>

namespace media_collection {

Offer::Gather artistsOf(const LinkedList<CD*>& cds) {
  return [&cds](std::vector<std::string>& out) {
    cds.forEach([&out](const CD* cd) { out.push_back(cd->getArtist()); });
  };
}

Offer::Gather cdTitlesOf(const LinkedList<CD*>& cds,
                         const std::string& artist) {
  return [&cds, &artist](std::vector<std::string>& out) {
    cds.forEach([&out, &artist](const CD* cd) {
      if (cd->getArtist() == artist) {
        out.push_back(cd->getTitle());
      }
    });
  };
}

Offer::Gather dvdTitlesOf(const LinkedList<DVD*>& dvds) {
  return [&dvds](std::vector<std::string>& out) {
    dvds.forEach([&out](const DVD* dvd) { out.push_back(dvd->getTitle()); });
  };
}

Offer::Gather yearsOf(const LinkedList<DVD*>& dvds, const std::string& title) {
  return [&dvds, &title](std::vector<std::string>& out) {
    dvds.forEach([&out, &title](const DVD* dvd) {
      if (dvd->getTitle() == title) {
        out.push_back(std::to_string(dvd->getYear()));
      }
    });
  };
}

}  // namespace media_collection
