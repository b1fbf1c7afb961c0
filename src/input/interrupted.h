// Interrupted is thrown by readInt, readLine and the listing when Ctrl-C was
// pressed at a terminal (see input/interrupts.h). The menus catch it: what
// was in progress is abandoned, as at the end of input it changes nothing,
// and the menu is shown again. Like EndOfInput it holds a constant text, so
// that throwing it needs no memory beyond the runtime's exception store.

#ifndef MEDIA_COLLECTION_INPUT_INTERRUPTED_H_
#define MEDIA_COLLECTION_INPUT_INTERRUPTED_H_

#include <exception>

namespace media_collection {

class Interrupted : public std::exception {
 public:
  Interrupted() = default;
  Interrupted(const Interrupted&) = default;
  Interrupted& operator=(const Interrupted&) = default;
  Interrupted(Interrupted&&) = default;
  Interrupted& operator=(Interrupted&&) = default;
  ~Interrupted() override;

  [[nodiscard]] const char* what() const noexcept override {
    return "interrupted";
  }
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_INTERRUPTED_H_
