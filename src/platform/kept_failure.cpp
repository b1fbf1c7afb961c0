#include "platform/kept_failure.h"

#include <iostream>

namespace media_collection {

int keptOutputFailure() {
  const auto* keeper =
      dynamic_cast<const KeptFailureBuffer*>(std::cout.rdbuf());
  return keeper != nullptr ? keeper->failure() : 0;
}

}  // namespace media_collection
