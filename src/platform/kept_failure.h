// The reason why standard output failed, kept with the failure. A buffer
// that the platform puts in front of std::cout takes the errno value of a
// failed write at the call that failed, before any later call (a
// conversion, an allocation) can change errno, and keeps it for the report.

#ifndef MEDIA_COLLECTION_PLATFORM_KEPT_FAILURE_H_
#define MEDIA_COLLECTION_PLATFORM_KEPT_FAILURE_H_

#include <streambuf>

namespace media_collection {

class KeptFailureBuffer : public std::streambuf {
 public:
  // The errno value of the first write that failed; 0 where none has, or
  // where the one that failed gave none.
  [[nodiscard]] int failure() const { return kept; }

 protected:
  // Keeps error, the errno value of a write that has just failed, unless an
  // earlier failure is kept already.
  void keepFailure(int error) {
    if (kept == 0) {
      kept = error;
    }
  }

 private:
  int kept = 0;
};

// The errno value kept by the buffer in front of std::cout; 0 where the
// buffer there keeps none (a string buffer of an in-process run).
int keptOutputFailure();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_KEPT_FAILURE_H_
