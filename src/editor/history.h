// The answers given in this run, kept by the prompt that asked for them, so
// that the line editor recalls at a prompt only what was answered at the same
// prompt text. Nothing is written anywhere: it lives as long as the run.

#ifndef MEDIA_COLLECTION_EDITOR_HISTORY_H_
#define MEDIA_COLLECTION_EDITOR_HISTORY_H_

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace media_collection {

class History {
 public:
  // How many answers each prompt keeps: a new one beyond them drops the
  // oldest.
  static constexpr std::size_t kKept = 1000;

  // Keeps answer as the newest at prompt, unless it is empty or the same
  // as the newest there.
  void add(std::string_view prompt, std::string_view answer);

  // The answers at prompt, counted from the newest (0); the empty text past
  // the oldest.
  [[nodiscard]] std::size_t count(std::string_view prompt) const;
  [[nodiscard]] std::string_view recall(std::string_view prompt,
                                        std::size_t newest) const;

 private:
  // Each prompt's answers, the oldest first.
  std::map<std::string, std::deque<std::string>, std::less<>> answers_;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_HISTORY_H_
