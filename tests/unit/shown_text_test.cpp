#include "report/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace media_collection {

namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

class ShownOnTerminalTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownOnTerminalTest, ShowsEveryControlAndKeepsTheRest) {
  EXPECT_EQ(shownOnTerminal(GetParam().text, Encoding::kAscii).text,
            GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, ShownOnTerminalTest,
    testing::Values(
        ShownCase{"PlainText", "Night Lines", "Night Lines"},
        ShownCase{"Empty", "", ""},
        ShownCase{"EscapeSequence", "\x1b[AUp", "^[[AUp"},
        ShownCase{"CarriageReturn", "Tape\rDeck", "Tape^MDeck"},
        ShownCase{"FirstAndLastC0", std::string("\0\x1f", 2), "^@^_"},
        ShownCase{"Delete", "a\x7f", "a^?"},
        ShownCase{"FirstAndLastC1", "\xc2\x80\xc2\x9f", "M-^@M-^_"},
        ShownCase{"CsiInUtf8",
                  "\xc2\x9b"
                  "31m",
                  "M-^[31m"},
        ShownCase{"Utf8TextAroundC1", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
        ShownCase{"LoneC2AtTheEnd", "x\xc2", "x\xc2"},
        ShownCase{"SpaceAndTilde", " ~", " ~"}),
    [](const testing::TestParamInfo<ShownCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace

}  // namespace media_collection
