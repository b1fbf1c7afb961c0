// What the program offers an answer that is edited at a terminal: the text
// that the answer starts from, and the candidates that Tab completes it to.
// The operation that asks for the answer knows both; the editor knows
// nothing of what they are. Where the answer is not edited (a pipe, a file,
// the terminal's own canonical mode) the offer is not used at all.

#ifndef MEDIA_COLLECTION_EDITOR_OFFER_H_
#define MEDIA_COLLECTION_EDITOR_OFFER_H_

#include <functional>
#include <string>
#include <vector>

namespace media_collection {

struct Offer {
  // Appends to its argument the texts that Tab may complete the answer to,
  // in the order of the collection, a text perhaps more than once. Called
  // only when Tab is pressed, so that a prompt costs nothing more for it.
  using Gather = std::function<void(std::vector<std::string>&)>;

  // The answer as editing starts, the cursor at its end: what Enter alone
  // keeps.
  std::string start;
  // Empty where Tab completes nothing.
  Gather candidates;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_OFFER_H_
