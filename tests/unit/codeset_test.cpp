#include "text/codeset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace media_collection {

namespace {

struct CodesetCase {
  const char* name;
  std::string_view codeset;
  bool multibyte;
  Encoding encoding;
};

void PrintTo(const CodesetCase& codesetCase, std::ostream* out) {
  *out << codesetCase.name;
}

class EncodingOfCodesetTest : public testing::TestWithParam<CodesetCase> {};

TEST_P(EncodingOfCodesetTest, TellsTheEncodingByTheCodesetsName) {
  EXPECT_EQ(encodingOfCodeset(GetParam().codeset, GetParam().multibyte),
            GetParam().encoding);
}

std::string caseName(const testing::TestParamInfo<CodesetCase>& param) {
  return param.param.name;
}

// The C locale's codeset under each name that a C library gives it; the
// single-byte codesets of other locales; a multibyte one by its width alone.
INSTANTIATE_TEST_SUITE_P(
    Codesets, EncodingOfCodesetTest,
    testing::Values(
        CodesetCase{"AnsiX341968", "ANSI_X3.4-1968", false, Encoding::kCLocale},
        CodesetCase{"UsAscii", "US-ASCII", false, Encoding::kCLocale},
        CodesetCase{"Ascii", "ASCII", false, Encoding::kCLocale},
        CodesetCase{"Latin1", "ISO-8859-1", false, Encoding::kSingleByte},
        CodesetCase{"Koi8R", "KOI8-R", false, Encoding::kSingleByte},
        CodesetCase{"Utf8", "UTF-8", true, Encoding::kMultibyte},
        CodesetCase{"EucJp", "EUC-JP", true, Encoding::kMultibyte}),
    caseName);

}  // namespace

}  // namespace media_collection
