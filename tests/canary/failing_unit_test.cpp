// The unit tests' canary: a GoogleTest program whose one case fails. Run as
// the unit tests are (under wine for a Windows build), its failure must
// reach CTest as the program's exit status.

#include <gtest/gtest.h>

namespace media_collection {

namespace {

TEST(Canary, FailsAsAFailingCaseDoes) {
  EXPECT_EQ(1 + 1, 3) << "planted: the canary's case always fails";
}

}  // namespace

}  // namespace media_collection
