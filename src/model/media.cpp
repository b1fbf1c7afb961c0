#include "model/media.h"

#include <utility>

namespace media_collection {

Media::Media(std::string initialTitle, int initialLength) {
  setTitle(std::move(initialTitle));
  setLength(initialLength);
}

std::string Media::getTitle() const { return title; }

void Media::setTitle(std::string newTitle) { title = std::move(newTitle); }

int Media::getLength() const { return length; }

void Media::setLength(int newLength) { length = newLength; }

}  // namespace media_collection
