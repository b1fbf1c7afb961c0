#include "platform/console_control.h"

namespace media_collection {

ControlAnswer answerTo(unsigned long event) {
  return event == kCtrlCEvent ? ControlAnswer::kNoteInterrupt
                              : ControlAnswer::kLeaveToSystem;
}

}  // namespace media_collection
