// The size of the terminal that an answer is drawn on.

#ifndef MEDIA_COLLECTION_EDITOR_SCREEN_SIZE_H_
#define MEDIA_COLLECTION_EDITOR_SCREEN_SIZE_H_

namespace media_collection {

// Each 0 where it is not known; the editor then takes 80 columns and 24
// rows.
struct ScreenSize {
  int columns = 0;
  int rows = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_EDITOR_SCREEN_SIZE_H_
