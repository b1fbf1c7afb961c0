#include "platform/console_state.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/console.h"

namespace media_collection {
namespace {

TEST(InterruptNoteTest, TakenOnceLookedAtAsOftenAsWanted) {
  ASSERT_FALSE(takeInterrupt());
  noteInterrupt();
  noteInterrupt();  // two before a look count as one
  EXPECT_TRUE(interruptNoted());
  EXPECT_TRUE(interruptNoted());
  EXPECT_TRUE(takeInterrupt());
  EXPECT_FALSE(interruptNoted());
  EXPECT_FALSE(takeInterrupt());
}

// What a terminal holds after a cut line, and what must be left of it for
// the next answer once the rest of the cut line is dropped.
struct HeldCase {
  std::string_view held;
  std::string_view left;
};

class DropRestOfLineTest : public testing::TestWithParam<HeldCase> {};

TEST_P(DropRestOfLineTest, DropsUpToAndWithTheLineEndAlone) {
  const HeldCase& held = GetParam();
  std::size_t next = 0;
  dropRestOfLine<char>([&](char& byte) {
    if (next == held.held.size()) {
      return false;
    }
    byte = held.held[next++];
    return true;
  });
  EXPECT_EQ(held.held.substr(next), held.left);
}

INSTANTIATE_TEST_SUITE_P(
    Held, DropRestOfLineTest,
    testing::Values(HeldCase{"rest of it\nnext answer\n", "next answer\n"},
                    HeldCase{"\n\n", "\n"}, HeldCase{"no line end", ""},
                    HeldCase{"", ""}));

}  // namespace
}  // namespace media_collection
