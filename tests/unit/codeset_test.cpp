#include "text/codeset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "printed_encoding.h"

namespace media_collection {

namespace {

struct CodesetCase {
  const char* name;
  std::string_view codeset;
  bool multibyte;
  bool wideIsCodePoint;
  Encoding encoding;
};

void PrintTo(const CodesetCase& codesetCase, std::ostream* out) {
  *out << codesetCase.name;
}

class EncodingOfCodesetTest : public testing::TestWithParam<CodesetCase> {};

TEST_P(EncodingOfCodesetTest, TellsTheEncodingByTheCodesetsName) {
  EXPECT_EQ(encodingOfCodeset(GetParam().codeset, GetParam().multibyte,
                              GetParam().wideIsCodePoint),
            GetParam().encoding);
}

std::string caseName(const testing::TestParamInfo<CodesetCase>& param) {
  return param.param.name;
}

// The C locale's codeset under each name that a C library gives it; the
// single-byte codesets of other locales; a multibyte one by its width alone,
// but UTF-8 where the C library's wide character is not a code point.
INSTANTIATE_TEST_SUITE_P(
    Codesets, EncodingOfCodesetTest,
    testing::Values(
        CodesetCase{"AnsiX341968", "ANSI_X3.4-1968", false, true,
                    Encoding::kCLocale},
        CodesetCase{"UsAscii", "US-ASCII", false, false, Encoding::kCLocale},
        CodesetCase{"Ascii", "ASCII", false, true, Encoding::kCLocale},
        CodesetCase{"Latin1", "ISO-8859-1", false, true, Encoding::kSingleByte},
        CodesetCase{"Koi8R", "KOI8-R", false, false, Encoding::kSingleByte},
        CodesetCase{"Utf8", "UTF-8", true, true, Encoding::kMultibyte},
        CodesetCase{"EucJp", "EUC-JP", true, true, Encoding::kMultibyte},
        CodesetCase{"Utf8WideNotACodePoint", "UTF-8", true, false,
                    Encoding::kUtf8},
        CodesetCase{"LowerUtf8WideNotACodePoint", "utf8", true, false,
                    Encoding::kUtf8},
        CodesetCase{"EucJpWideNotACodePoint", "eucJP", true, false,
                    Encoding::kMultibyte},
        CodesetCase{"Gb18030WideNotACodePoint", "GB18030", true, false,
                    Encoding::kMultibyte}),
    caseName);

struct EnvironmentCase {
  const char* name;
  const char* all;
  const char* ctype;
  const char* lang;
  std::string_view locale;
};

void PrintTo(const EnvironmentCase& environmentCase, std::ostream* out) {
  *out << environmentCase.name;
}

class EnvironmentLocaleTest : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentLocaleTest, TakesTheFirstVariableSetAndNotEmpty) {
  EXPECT_EQ(
      environmentLocale(GetParam().all, GetParam().ctype, GetParam().lang),
      GetParam().locale);
}

std::string environmentName(
    const testing::TestParamInfo<EnvironmentCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Variables, EnvironmentLocaleTest,
    testing::Values(
        EnvironmentCase{"AllBeforeTheOthers", "de_DE.utf8", "C", "fr_FR",
                        "de_DE.utf8"},
        EnvironmentCase{"CtypeBeforeLang", nullptr, "ja_JP.eucJP",
                        "en_US.UTF-8", "ja_JP.eucJP"},
        EnvironmentCase{"LangLast", nullptr, nullptr, "en_US.UTF-8",
                        "en_US.UTF-8"},
        EnvironmentCase{"EmptyIsNotSet", "", "", "en_US.UTF-8", "en_US.UTF-8"},
        EnvironmentCase{"EmptyCtypeIsNotSet", nullptr, "", "C", "C"},
        EnvironmentCase{"NoneSet", nullptr, nullptr, nullptr, ""},
        EnvironmentCase{"AllEmpty", "", "", "", ""}),
    environmentName);

struct LocaleNameCase {
  const char* name;
  std::string_view locale;
  Encoding encoding;
};

void PrintTo(const LocaleNameCase& localeNameCase, std::ostream* out) {
  *out << localeNameCase.name;
}

class EncodingOfLocaleNameTest : public testing::TestWithParam<LocaleNameCase> {
};

TEST_P(EncodingOfLocaleNameTest, SaysUtf8OnlyWhereTheCodesetIsUtf8) {
  EXPECT_EQ(encodingOfLocaleName(GetParam().locale), GetParam().encoding);
}

std::string localeName(const testing::TestParamInfo<LocaleNameCase>& param) {
  return param.param.name;
}

// Either spelling in any case, with a modifier or none; a codeset that only
// looks like UTF-8, one elsewhere in the name, or none at all.
INSTANTIATE_TEST_SUITE_P(
    Names, EncodingOfLocaleNameTest,
    testing::Values(
        LocaleNameCase{"Utf8WithDash", "en_US.UTF-8", Encoding::kUtf8},
        LocaleNameCase{"Utf8WithoutDash", "de_DE.utf8", Encoding::kUtf8},
        LocaleNameCase{"MixedCase", "nl_NL.Utf-8", Encoding::kUtf8},
        LocaleNameCase{"WithModifier", "sr_RS.UTF-8@latin", Encoding::kUtf8},
        LocaleNameCase{"CodesetAlone", "UTF-8", Encoding::kUtf8},
        LocaleNameCase{"OtherCodeset", "ja_JP.eucJP", Encoding::kCLocale},
        LocaleNameCase{"NoCodeset", "en_US", Encoding::kCLocale},
        LocaleNameCase{"LongerThanUtf8", "en_US.UTF-8X", Encoding::kCLocale},
        LocaleNameCase{"Utf16", "en_US.UTF-16", Encoding::kCLocale},
        LocaleNameCase{"Utf8OnlyAsModifier", "en_US.ISO-8859-1@utf8",
                       Encoding::kCLocale},
        LocaleNameCase{"Utf8AsLanguage", "utf8_XX.KOI8-R", Encoding::kCLocale},
        LocaleNameCase{"Empty", "", Encoding::kCLocale}),
    localeName);

}  // namespace

}  // namespace media_collection
