// Media is the part that a CD and a DVD share: a title and a playing length in
// seconds. It is only ever a base: a CD or a DVD is created and destroyed
// through its own type, so the destructor is protected and not virtual.
// The record checks nothing: any text and any length are accepted.

#ifndef MEDIA_COLLECTION_MODEL_MEDIA_H_
#define MEDIA_COLLECTION_MODEL_MEDIA_H_

#include <string>

namespace media_collection {

class Media {
 public:
  Media(std::string initialTitle, int initialLength);
  Media(const Media&) = delete;
  Media& operator=(const Media&) = delete;

  [[nodiscard]] std::string getTitle() const;
  void setTitle(std::string newTitle);
  [[nodiscard]] int getLength() const;
  void setLength(int newLength);

 protected:
  ~Media() = default;

 private:
  std::string title;
  int length = 0;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_MODEL_MEDIA_H_
