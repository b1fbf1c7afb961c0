#include "editor/search.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "editor/history.h"

namespace media_collection {

std::optional<Found> searchBack(const History& history, std::string_view prompt,
                                std::string_view query, std::size_t entry,
                                std::size_t at, std::string_view skip) {
  const std::size_t count = history.count(prompt);
  for (std::size_t older = entry; older < count; ++older) {
    const std::string_view answer = history.recall(prompt, older);
    if (older != entry && answer == skip) {
      continue;
    }
    const std::size_t found =
        answer.rfind(query, older == entry ? at : std::string_view::npos);
    if (found != std::string_view::npos) {
      return Found{older, found};
    }
  }
  return std::nullopt;
}

}  // namespace media_collection
