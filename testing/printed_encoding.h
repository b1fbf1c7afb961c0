// How GoogleTest prints an Encoding in a failure: by its enumerator's name,
// found by argument-dependent lookup wherever this header is included.

#ifndef MEDIA_COLLECTION_TESTING_PRINTED_ENCODING_H_
#define MEDIA_COLLECTION_TESTING_PRINTED_ENCODING_H_

#include <ostream>

#include "text/encoding.h"

namespace media_collection {

inline void PrintTo(Encoding encoding, std::ostream* out) {
  switch (encoding) {
    case Encoding::kCLocale:
      *out << "kCLocale";
      return;
    case Encoding::kSingleByte:
      *out << "kSingleByte";
      return;
    case Encoding::kMultibyte:
      *out << "kMultibyte";
      return;
    case Encoding::kUtf8:
      *out << "kUtf8";
      return;
  }
  *out << "Encoding(" << static_cast<int>(encoding) << ")";
}

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TESTING_PRINTED_ENCODING_H_
