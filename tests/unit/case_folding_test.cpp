#include "text/case_folding.h"

#include <gtest/gtest.h>

#include <ostream>

namespace media_collection {

namespace {

struct FoldCase {
  const char* name;
  char32_t character;
  char32_t folded;
};

void PrintTo(const FoldCase& foldCase, std::ostream* out) {
  *out << foldCase.name;
}

class CaseFoldingTest : public testing::TestWithParam<FoldCase> {};

TEST_P(CaseFoldingTest, FoldsToOneCharacter) {
  EXPECT_EQ(static_cast<unsigned>(foldCase(GetParam().character)),
            static_cast<unsigned>(GetParam().folded));
}

// Each kind of run in the table: a range of one step and of two, a code
// point alone, a delta below zero, the gaps between and inside runs, the
// ends of the code space.
INSTANTIATE_TEST_SUITE_P(
    Folding, CaseFoldingTest,
    testing::Values(
        FoldCase{"FirstAsciiCapital", U'A', U'a'},
        FoldCase{"LastAsciiCapital", U'Z', U'z'},
        FoldCase{"BeforeTheCapitals", U'@', U'@'},
        FoldCase{"AfterTheCapitals", U'[', U'['},
        FoldCase{"SmallLetterStays", U'q', U'q'}, FoldCase{"Nul", U'\0', U'\0'},
        FoldCase{"LatinCapitalEAcute", U'\u00C9', U'\u00E9'},
        FoldCase{"MultiplicationSignInsideTheRange", U'\u00D7', U'\u00D7'},
        FoldCase{"MicroSignAlone", U'\u00B5', U'\u03BC'},
        FoldCase{"AlternatingCapital", U'\u0100', U'\u0101'},
        FoldCase{"AlternatingSmallStays", U'\u0101', U'\u0101'},
        FoldCase{"LastOfAnAlternatingRun", U'\u012E', U'\u012F'},
        FoldCase{"YWithDiaeresisBelowZero", U'\u0178', U'\u00FF'},
        FoldCase{"LongSBelowZero", U'\u017F', U's'},
        FoldCase{"CapitalSigma", U'\u03A3', U'\u03C3'},
        FoldCase{"FinalSigmaStatusC", U'\u03C2', U'\u03C3'},
        FoldCase{"CyrillicDe", U'\u0414', U'\u0434'},
        FoldCase{"CapitalSharpSStatusS", U'\u1E9E', U'\u00DF'},
        FoldCase{"KelvinSign", U'\u212A', U'k'},
        FoldCase{"DottedCapitalIHasNoSimpleFolding", U'\u0130', U'\u0130'},
        FoldCase{"CjkHasNone", U'\u6F22', U'\u6F22'},
        FoldCase{"FullwidthCapital", U'\uFF21', U'\uFF41'},
        FoldCase{"DeseretAstral", U'\U00010400', U'\U00010428'},
        FoldCase{"LastAdlamCapital", U'\U0001E921', U'\U0001E943'},
        FoldCase{"AfterTheLastRun", U'\U0001E922', U'\U0001E922'},
        FoldCase{"LastCodePoint", U'\U0010FFFF', U'\U0010FFFF'}),
    [](const testing::TestParamInfo<FoldCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace

}  // namespace media_collection
