// Tab's completion of an answer from the candidates that its offer gathers:
// which of them match what is typed before the cursor, what that is
// completed to, and the list that a second Tab shows, laid out as readline
// lays out its own.

#ifndef MEDIA_COLLECTION_EDITOR_COMPLETION_H_
#define MEDIA_COLLECTION_EDITOR_COMPLETION_H_

#include <string>
#include <string_view>
#include <vector>

#include "editor/screen_size.h"
#include "text/encoding.h"

namespace media_collection {

// Keeps the first of each text that comes more than once, in order.
void keepFirstOfEach(std::vector<std::string>& texts);

// How a completion compares letters: the encoding's characters, and
// whether they are UTF-8's, every letter then folded by Unicode's simple
// case folding (text/case_folding.h) where case is ignored; ASCII letters
// alone elsewhere.
struct Letters {
  Encoding encoding;
  bool utf8;
};

struct Matches {
  std::vector<std::string_view> texts;  // in the candidates' order
  bool caseIgnored;
};

// The candidates that start with typed, byte for byte; where none does,
// those that start with it whatever the case of its letters.
Matches match(const std::vector<std::string>& candidates,
              std::string_view typed, Letters letters);

// What typed is completed to: a match alone, whole; the longest start that
// several share, by whole glyphs, compared as they were matched, in the
// first match's bytes; typed where that would be shorter than what typed
// matched of it.
// Requires: matches.texts is not empty, each matching typed.
std::string_view completion(const Matches& matches, std::string_view typed,
                            Letters letters);

// The matches as a second Tab lists them, each row ending in a line end:
// shown as the listing shows text at a terminal, in columns each as wide as
// the widest match plus two blanks, as many as fit the width, filled down
// one column after the other in order; in no more than rows - 1 rows, the
// last of them then saying how many were left out ("(37 more)").
std::string matchList(const std::vector<std::string_view>& matches,
                      Encoding encoding, ScreenSize size);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_COMPLETION_H_
