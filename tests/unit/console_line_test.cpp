#include "platform/console_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace media_collection {

namespace {

struct LineCase {
  const char* name;
  std::string given;  // what the console gave before the line's LF
  ConsoleLine kind;
  std::string answer;
};

void PrintTo(const LineCase& lineCase, std::ostream* out) {
  *out << lineCase.name;
}

class ConsoleLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ConsoleLineTest, EndsTheLineAsTheConsoleMeansIt) {
  std::string line = GetParam().given;
  EXPECT_EQ(endConsoleLine(line), GetParam().kind);
  EXPECT_EQ(line, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLineTest,
    testing::Values(
        LineCase{"CrLfEnded", "Abba\r", ConsoleLine::kAnswer, "Abba"},
        LineCase{"LfAlone", "Abba", ConsoleLine::kAnswer, "Abba"},
        LineCase{"OnlyTheLastCrDropped", "Ab\rba\r\r", ConsoleLine::kAnswer,
                 "Ab\rba\r"},
        LineCase{"CrInsideKept", "Ab\rba", ConsoleLine::kAnswer, "Ab\rba"},
        LineCase{"EmptyLine", "\r", ConsoleLine::kAnswer, ""},
        LineCase{"CtrlZAloneEnds", "\x1a\r", ConsoleLine::kEndOfInput, ""},
        LineCase{"CtrlZWithoutCrEnds", "\x1a", ConsoleLine::kEndOfInput, ""},
        LineCase{"CtrlZAfterTextIsText", "Ab\x1a\r", ConsoleLine::kAnswer,
                 "Ab\x1a"},
        LineCase{"CtrlZBeforeTextIsText",
                 "\x1a"
                 "b\r",
                 ConsoleLine::kAnswer,
                 "\x1a"
                 "b"},
        LineCase{"TwoCtrlZAreText", "\x1a\x1a\r", ConsoleLine::kAnswer,
                 "\x1a\x1a"}),
    [](const testing::TestParamInfo<LineCase>& param) {
      return param.param.name;
    });

}  // namespace

}  // namespace media_collection
