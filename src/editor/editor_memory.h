// What the line editor keeps from one answer to the next, for the whole run:
// the console owns it and hands it to each answer's editor.

#ifndef MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_
#define MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_

#include <string>

#include "editor/history.h"

namespace media_collection {

struct EditorMemory {
  // The answers given so far, per prompt.
  History history;
  // A bracketed paste has begun and its end marker is not read yet: the
  // answers that it brings are taken as pasted, across editors.
  bool pasting = false;
  // The text that the last cut took, which Ctrl-Y puts back.
  std::string cut;
  // The text that Ctrl-R last sought, which Ctrl-R seeks again where
  // nothing is typed to seek.
  std::string search;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_EDITOR_MEMORY_H_
