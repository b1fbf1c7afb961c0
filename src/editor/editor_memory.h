// What the line editor keeps from one answer to the next, for the whole
// run: the answers given (History), whether a bracketed paste is still open
// (many answers pasted at once span several editors), and the text last
// cut, which Ctrl-Y puts back. The console keeps it; each answer's editor
// borrows it.

#ifndef MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_
#define MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_

#include <string>

#include "editor/history.h"

namespace media_collection {

struct EditorMemory {
  History history;
  bool pasting = false;  // its end marker not yet read
  std::string cut;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_
