#include "input/end_of_input.h"

namespace media_collection {

// Defined in one unit so that the vtable is emitted here alone.
EndOfInput::~EndOfInput() = default;

}  // namespace media_collection
