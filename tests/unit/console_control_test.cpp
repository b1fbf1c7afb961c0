#include "platform/console_control.h"

#include <gtest/gtest.h>

namespace media_collection {
namespace {

struct ControlCase {
  unsigned long event;
  ControlAnswer answer;
};

class ConsoleControlTest : public testing::TestWithParam<ControlCase> {};

// Ctrl-C alone is noted; Ctrl-Break ends the program, as the manual says,
// and so does every event that Windows ends a program for.
TEST_P(ConsoleControlTest, NotesCtrlCAloneAndLeavesTheRestToWindows) {
  EXPECT_EQ(answerTo(GetParam().event), GetParam().answer)
      << "event " << GetParam().event;
}

INSTANTIATE_TEST_SUITE_P(
    Events, ConsoleControlTest,
    testing::Values(ControlCase{kCtrlCEvent, ControlAnswer::kNoteInterrupt},
                    ControlCase{kCtrlBreakEvent, ControlAnswer::kLeaveToSystem},
                    ControlCase{kCloseEvent, ControlAnswer::kLeaveToSystem},
                    ControlCase{kLogoffEvent, ControlAnswer::kLeaveToSystem},
                    ControlCase{kShutdownEvent, ControlAnswer::kLeaveToSystem},
                    ControlCase{7, ControlAnswer::kLeaveToSystem}));

}  // namespace
}  // namespace media_collection
