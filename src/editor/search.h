// Ctrl-R's search back through the earlier answers at one prompt, as
// readline's reverse-i-search finds them: the newest answer that holds the
// text sought, its last place in that answer first.

#ifndef MEDIA_COLLECTION_EDITOR_SEARCH_H_
#define MEDIA_COLLECTION_EDITOR_SEARCH_H_

#include <cstddef>
#include <optional>
#include <string_view>

#include "editor/history.h"

namespace media_collection {

struct Found {
  std::size_t entry;  // the answer, counted from the newest (0)
  std::size_t at;     // the byte where the text sought starts in it
};

// Where query is found first, going back: in the answer entry, starting at
// its byte at or before (npos: anywhere), then in the older ones, passing
// over those that are skip. Requires: query is not empty.
std::optional<Found> searchBack(const History& history, std::string_view prompt,
                                std::string_view query, std::size_t entry,
                                std::size_t at, std::string_view skip);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_SEARCH_H_
