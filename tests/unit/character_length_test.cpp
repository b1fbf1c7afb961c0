#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <ostream>
#include <string>

#include "text/shown_text.h"

namespace media_collection {

namespace {

struct LengthCase {
  const char* name;
  Encoding encoding;
  std::string text;
  std::size_t length;
};

void PrintTo(const LengthCase& lengthCase, std::ostream* out) {
  *out << lengthCase.name;
}

// The multibyte cases decode in C.UTF-8 where the C library measures
// characters, as the listing's do; the others in the C locale.
#if defined(MEDIA_HAVE_WCWIDTH)
constexpr bool kLibraryDecodes = true;
#else
constexpr bool kLibraryDecodes = false;
#endif

class CharacterLengthTest : public testing::TestWithParam<LengthCase> {
 protected:
  void SetUp() override {
    saved = std::setlocale(LC_CTYPE, nullptr);
    const bool utf8Locale =
        kLibraryDecodes && GetParam().encoding == Encoding::kMultibyte;
    if (std::setlocale(LC_CTYPE, utf8Locale ? "C.UTF-8" : "C") == nullptr) {
      GTEST_SKIP() << "the C.UTF-8 locale is not installed";
    }
  }

  void TearDown() override { std::setlocale(LC_CTYPE, saved.c_str()); }

 private:
  std::string saved;
};

TEST_P(CharacterLengthTest, EndsTheFirstCharacterOrAwaitsItsRest) {
  EXPECT_EQ(characterLength(GetParam().text, GetParam().encoding),
            GetParam().length);
}

std::string caseName(const testing::TestParamInfo<LengthCase>& param) {
  return param.param.name;
}

// UTF-8, whether the program or the C library decodes it: a whole
// character, a byte of none, or the first bytes of one cut short (0).
INSTANTIATE_TEST_SUITE_P(
    Utf8, CharacterLengthTest,
    testing::Values(
        LengthCase{"Ascii", Encoding::kUtf8, "ab", 1},
        LengthCase{"Empty", Encoding::kUtf8, "", 0},
        LengthCase{"TwoBytes", Encoding::kUtf8, "\xc3\xa9x", 2},
        LengthCase{"Wide", Encoding::kUtf8, "\xe6\xbc\xa2x", 3},
        LengthCase{"FourBytes", Encoding::kUtf8, "\xf0\x9f\x8e\xb5", 4},
        LengthCase{"LeadAlone", Encoding::kUtf8, "\xc3", 0},
        LengthCase{"ThreeOfFour", Encoding::kUtf8, "\xf0\x9f\x8e", 0},
        LengthCase{"LeadBeforeAscii", Encoding::kUtf8, "\xc3x", 1},
        LengthCase{"OverlongLead", Encoding::kUtf8, "\xc0", 1},
        LengthCase{"OverlongThreeBytes", Encoding::kUtf8, "\xe0\x80", 1},
        LengthCase{"SurrogateCut", Encoding::kUtf8, "\xed\xa0", 1},
        LengthCase{"PastTheLastCodePointCut", Encoding::kUtf8, "\xf4\x90", 1},
        LengthCase{"LastCodePointCut", Encoding::kUtf8, "\xf4\x8f\xbf", 0},
        LengthCase{"ContinuationAlone", Encoding::kUtf8, "\x80", 1},
        LengthCase{"ByteFF", Encoding::kUtf8, "\xff", 1},
        LengthCase{"LocaleWide", Encoding::kMultibyte, "\xe6\xbc\xa2x", 3},
        LengthCase{"LocaleLeadAlone", Encoding::kMultibyte, "\xe6\xbc", 0},
        LengthCase{"LocaleInvalid", Encoding::kMultibyte, "\xff", 1},
        LengthCase{"LocaleNul", Encoding::kMultibyte, std::string("\0x", 2),
                   1}),
    caseName);

// The C locale keeps well-formed UTF-8 whole, as the listing does there; a
// single-byte codeset splits every byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, CharacterLengthTest,
    testing::Values(
        LengthCase{"CLocaleSequence", Encoding::kCLocale, "\xc3\xa9", 2},
        LengthCase{"CLocaleCut", Encoding::kCLocale, "\xe6\xbc", 0},
        LengthCase{"CLocaleLoneByte", Encoding::kCLocale, "\xe9x", 1},
        LengthCase{"SingleByte", Encoding::kSingleByte, "\xc3\xa9", 1},
        LengthCase{"SingleByteEmpty", Encoding::kSingleByte, "", 0}),
    caseName);

}  // namespace

}  // namespace media_collection
