#include "input/interrupted.h"

namespace media_collection {

// Defined in one unit so that the vtable is emitted here alone.
Interrupted::~Interrupted() = default;

}  // namespace media_collection
