#include "editor/history.h"

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace media_collection {

void History::add(std::string_view prompt, std::string_view answer) {
  if (answer.empty()) {
    return;
  }
  auto found = answers_.find(prompt);
  if (found == answers_.end()) {
    found =
        answers_.emplace(std::string(prompt), std::deque<std::string>()).first;
  }
  std::deque<std::string>& answers = found->second;
  if (answers.empty() || answers.back() != answer) {
    answers.emplace_back(answer);
    if (answers.size() > kKept) {
      answers.pop_front();
    }
  }
}

std::size_t History::count(std::string_view prompt) const {
  const auto found = answers_.find(prompt);
  return found == answers_.end() ? 0 : found->second.size();
}

std::string_view History::recall(std::string_view prompt,
                                 std::size_t newest) const {
  const auto found = answers_.find(prompt);
  if (found == answers_.end() || newest >= found->second.size()) {
    return {};
  }
  return found->second[found->second.size() - 1 - newest];
}

}  // namespace media_collection
