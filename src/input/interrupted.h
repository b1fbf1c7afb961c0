// Interrupted is thrown by readInt, readLine and the listing when Ctrl-C was
// pressed at a terminal (see input/interrupts.h). The menus catch it: what
// was in progress is abandoned, as at the end of input it changes nothing,
// and the menu is shown again.

#ifndef MEDIA_COLLECTION_INPUT_INTERRUPTED_H_
#define MEDIA_COLLECTION_INPUT_INTERRUPTED_H_

#include <stdexcept>

namespace media_collection {

class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted") {}
  Interrupted(const Interrupted&) = default;
  Interrupted& operator=(const Interrupted&) = default;
  Interrupted(Interrupted&&) = default;
  Interrupted& operator=(Interrupted&&) = default;
  ~Interrupted() override;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_INTERRUPTED_H_
