#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace media_collection {

namespace {

struct ShownCase {
  const char* name;
  Encoding encoding;
  std::string text;
  std::string shown;
  std::size_t columns;
};

void PrintTo(const ShownCase& shownCase, std::ostream* out) {
  *out << shownCase.name;
}

// Where the C library measures characters, the multibyte cases decode in
// C.UTF-8, which Debian always has; the others, and without wcwidth all, run
// in the C locale, where the C library decodes no UTF-8. The process's
// character type is put back after each case.
#if defined(MEDIA_HAVE_WCWIDTH)
constexpr bool kLibraryMeasures = true;
#else
constexpr bool kLibraryMeasures = false;
#endif

class ShownOnTerminalTest : public testing::TestWithParam<ShownCase> {
 protected:
  void SetUp() override {
    saved = std::setlocale(LC_CTYPE, nullptr);
    const bool utf8Locale =
        kLibraryMeasures && GetParam().encoding == Encoding::kMultibyte;
    if (std::setlocale(LC_CTYPE, utf8Locale ? "C.UTF-8" : "C") == nullptr) {
      GTEST_SKIP() << "the C.UTF-8 locale is not installed";
    }
  }

  void TearDown() override { std::setlocale(LC_CTYPE, saved.c_str()); }

 private:
  std::string saved;
};

TEST_P(ShownOnTerminalTest, ShowsWhatATerminalWouldObeyAndCountsColumns) {
  const ShownText shown = shownOnTerminal(GetParam().text, GetParam().encoding);
  EXPECT_EQ(shown.text, GetParam().shown);
  EXPECT_EQ(shown.columns, GetParam().columns);
}

std::string caseName(const testing::TestParamInfo<ShownCase>& param) {
  return param.param.name;
}

// The C and POSIX locales: a byte is a column; well-formed UTF-8 is kept.
INSTANTIATE_TEST_SUITE_P(
    CLocale, ShownOnTerminalTest,
    testing::Values(
        ShownCase{"PlainText", Encoding::kCLocale, "Night Lines", "Night Lines",
                  11},
        ShownCase{"Empty", Encoding::kCLocale, "", "", 0},
        ShownCase{"EscapeSequence", Encoding::kCLocale, "\x1b[AUp", "^[[AUp",
                  6},
        ShownCase{"CarriageReturn", Encoding::kCLocale, "Tape\rDeck",
                  "Tape^MDeck", 10},
        ShownCase{"FirstAndLastC0", Encoding::kCLocale,
                  std::string("\0\x1f", 2), "^@^_", 4},
        ShownCase{"Delete", Encoding::kCLocale, "a\x7f", "a^?", 3},
        ShownCase{"SpaceAndTilde", Encoding::kCLocale, " ~", " ~", 2},
        ShownCase{"FirstAndLastC1", Encoding::kCLocale, "\xc2\x80\xc2\x9f",
                  "M-^@M-^_", 8},
        ShownCase{"CsiInUtf8", Encoding::kCLocale,
                  "\xc2\x9b"
                  "31m",
                  "M-^[31m", 7},
        ShownCase{"Utf8KeptAndCountedByBytes", Encoding::kCLocale,
                  "\xc2\xa0\xc3\xa9\xe5\x9d\x82\xf0\x9f\x8e\xb5",
                  "\xc2\xa0\xc3\xa9\xe5\x9d\x82\xf0\x9f\x8e\xb5", 11},
        ShownCase{"LoneC2AtTheEndIsKept", Encoding::kCLocale, "x\xc2", "x\xc2",
                  2},
        ShownCase{"LoneCsiByte", Encoding::kCLocale,
                  "\x9b"
                  "31m",
                  "M-^[31m", 7},
        ShownCase{"CutSequenceShowsItsContinuation", Encoding::kCLocale,
                  "A\xe2\x80", "A\xe2M-^@", 6},
        ShownCase{"LatinOneByteKept", Encoding::kCLocale, "caf\xe9", "caf\xe9",
                  4},
        ShownCase{"OverlongC1", Encoding::kCLocale, "\xc0\x9b", "\xc0M-^[", 5},
        ShownCase{"Surrogate", Encoding::kCLocale, "\xed\xa0\x80",
                  "\xed\xa0M-^@", 6},
        ShownCase{"PastTheLastCodePoint", Encoding::kCLocale,
                  "\xf4\x90\x80\x80", "\xf4M-^PM-^@M-^@", 13},
        ShownCase{"BidiControls", Encoding::kCLocale,
                  "\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9",
                  "<U+202A><U+202E><U+2066><U+2069>", 32},
        ShownCase{"NextToBidiControlsKept", Encoding::kCLocale,
                  "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
                  "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", 12}),
    caseName);

// ISO-8859-1, KOI8-R and the like: a byte is a character and a column.
INSTANTIATE_TEST_SUITE_P(
    SingleByte, ShownOnTerminalTest,
    testing::Values(ShownCase{"LatinOneKept", Encoding::kSingleByte,
                              "caf\xe9 \xa0\xff", "caf\xe9 \xa0\xff", 7},
                    ShownCase{"EveryByteOf0x80To0x9F", Encoding::kSingleByte,
                              "\x80\x9b\x9f", "M-^@M-^[M-^_", 12},
                    ShownCase{"C2BeforeCsiIsACharacter", Encoding::kSingleByte,
                              "\xc2\x9b", "\xc2M-^[", 5},
                    ShownCase{"OscSequence", Encoding::kSingleByte,
                              "\x1b]0;x\x07", "^[]0;x^G", 8},
                    ShownCase{"Utf8IsBytes", Encoding::kSingleByte,
                              "\xe2\x80\xae", "\xe2M-^@\xae", 6}),
    caseName);

// UTF-8, decoded and measured by the C library in a UTF-8 locale, and by the
// program itself in any: the same forms and columns.
std::vector<ShownCase> utf8Cases(Encoding encoding) {
  return {
      ShownCase{"PlainText", encoding, "Night Lines", "Night Lines", 11},
      ShownCase{"Empty", encoding, "", "", 0},
      ShownCase{"AccentedLatin", encoding, "Mot\xc3\xb6rhead",
                "Mot\xc3\xb6rhead", 9},
      ShownCase{"WideCjk", encoding,
                "\xe5\x9d\x82\xe6\x9c\xac"
                "A",
                "\xe5\x9d\x82\xe6\x9c\xac"
                "A",
                5},
      ShownCase{"Fullwidth", encoding, "\xef\xbc\xa1", "\xef\xbc\xa1", 2},
      ShownCase{"CombiningAccent", encoding, "Ame\xcc\x81lie", "Ame\xcc\x81lie",
                6},
      ShownCase{"EscapeSequence", encoding, "\x1b[AUp", "^[[AUp", 6},
      ShownCase{"NulAndDelete", encoding, std::string("\0\x7f", 2), "^@^?", 4},
      ShownCase{"FirstAndLastC1", encoding, "\xc2\x80\xc2\x9f", "M-^@M-^_", 8},
      ShownCase{"NextLineIsAC1Control", encoding, "\xc2\x85", "M-^E", 4},
      ShownCase{"LoneC2AtTheEnd", encoding, "x\xc2", "xM-B", 4},
      ShownCase{"LoneCsiByte", encoding,
                "\x9b"
                "31m",
                "M-^[31m", 7},
      ShownCase{"InvalidByteInside", encoding, "a\xe9z", "aM-iz", 5},
      ShownCase{"CutByTheEnd", encoding, "\xe5\x9d", "M-eM-^]", 7},
      ShownCase{"Overlong", encoding, "\xc0\x80", "M-@M-^@", 7},
      ShownCase{"ByteFF", encoding, "\xff", "M-^?", 4},
      ShownCase{"LineSeparator", encoding, "\xe2\x80\xa8", "<U+2028>", 8},
      ShownCase{"Unassigned", encoding, "\xcd\xb8", "<U+0378>", 8},
      ShownCase{"LastCodePoint", encoding, "\xf4\x8f\xbf\xbf", "<U+10FFFF>",
                10},
      ShownCase{"BidiControls", encoding,
                "\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9",
                "<U+202A><U+202E><U+2066><U+2069>", 32},
      ShownCase{"NextToBidiControlsKept", encoding,
                "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xaa",
                "<U+2029>\xe2\x80\xaf\xe2\x81\xaa", 9},
      ShownCase{"HangulSyllables", encoding, "\xed\x95\x9c\xea\xb5\xad",
                "\xed\x95\x9c\xea\xb5\xad", 4},
      ShownCase{"HangulJamoJoin", encoding, "\xe1\x84\x80\xe1\x85\xa1",
                "\xe1\x84\x80\xe1\x85\xa1", 2},
      ShownCase{"Emoji", encoding, "\xf0\x9f\x8e\xb5!", "\xf0\x9f\x8e\xb5!", 3},
      ShownCase{"ZeroWidthSpace", encoding,
                "a\xe2\x80\x8b"
                "b",
                "a\xe2\x80\x8b"
                "b",
                2},
      ShownCase{"LoneContinuationByte", encoding, "a\x80z", "aM-^@z", 6},
      ShownCase{"CutBeforeAscii", encoding,
                "\xe2\x80"
                "A",
                "M-bM-^@A", 8},
      ShownCase{"Surrogate", encoding, "\xed\xa0\x80", "M-mM- M-^@", 10}};
}

INSTANTIATE_TEST_SUITE_P(Utf8Locale, ShownOnTerminalTest,
                         testing::ValuesIn(utf8Cases(Encoding::kMultibyte)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Utf8Table, ShownOnTerminalTest,
                         testing::ValuesIn(utf8Cases(Encoding::kUtf8)),
                         caseName);

// Where the program decodes UTF-8 more strictly than glibc's mbrtowc, which
// takes F4 90 80 80 for U+110000 (and shows "<U+110000>").
INSTANTIATE_TEST_SUITE_P(Utf8TableOnly, ShownOnTerminalTest,
                         testing::Values(ShownCase{
                             "PastTheLastCodePoint", Encoding::kUtf8,
                             "\xf4\x90\x80\x80", "M-tM-^PM-^@M-^@", 15}),
                         caseName);

// A UTF-8 sequence at the edges of well-formedness: each range's first and
// last lead byte with its second byte at its limits, and one past each,
// followed where it tells by continuation bytes 0x80 to 0x9F, which the C
// locale shows when they stand outside a well-formed sequence. The
// multibyte form is given where it differs from the C locale's; glibc
// decodes the forms past U+10FFFF too, of four bytes up to six, as code
// points that it calls unprintable.
struct BoundaryCase {
  const char* name;
  std::string text;
  ShownText inCLocale;
  std::optional<ShownText> inUtf8;
};

void PrintTo(const BoundaryCase& boundaryCase, std::ostream* out) {
  *out << boundaryCase.name;
}

class Utf8BoundaryTest : public testing::TestWithParam<BoundaryCase> {};

TEST_P(Utf8BoundaryTest, InTheCLocale) {
  const ShownText shown = shownOnTerminal(GetParam().text, Encoding::kCLocale);
  EXPECT_EQ(shown.text, GetParam().inCLocale.text);
  EXPECT_EQ(shown.columns, GetParam().inCLocale.columns);
}

// The C library's own decoding, where the program asks it (a C library
// without wcwidth, such as Windows', is never asked).
#if defined(MEDIA_HAVE_WCWIDTH)
TEST_P(Utf8BoundaryTest, InUtf8) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  }
  const ShownText shown =
      shownOnTerminal(GetParam().text, Encoding::kMultibyte);
  std::setlocale(LC_CTYPE, saved.c_str());
  const ShownText expected = GetParam().inUtf8.value_or(GetParam().inCLocale);
  EXPECT_EQ(shown.text, expected.text);
  EXPECT_EQ(shown.columns, expected.columns);
}
#endif

std::string boundaryName(const testing::TestParamInfo<BoundaryCase>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8BoundaryTest,
    testing::Values(
        BoundaryCase{"C1BeforeTheFirstLead",
                     "\xc1\x80",
                     {"\xc1M-^@", 5},
                     ShownText{"M-AM-^@", 7}},
        BoundaryCase{"C2With80", "\xc2\x80", {"M-^@", 4}, std::nullopt},
        BoundaryCase{
            "C2WithBF", "\xc2\xbf", {"\xc2\xbf", 2}, ShownText{"\xc2\xbf", 1}},
        BoundaryCase{
            "DFWith80", "\xdf\x80", {"\xdf\x80", 2}, ShownText{"\xdf\x80", 1}},
        BoundaryCase{
            "DFWithBF", "\xdf\xbf", {"\xdf\xbf", 2}, ShownText{"\xdf\xbf", 1}},
        BoundaryCase{"E0WithA0",
                     "\xe0\xa0\x80",
                     {"\xe0\xa0\x80", 3},
                     ShownText{"\xe0\xa0\x80", 1}},
        BoundaryCase{"E0With9FIsOverlong",
                     "\xe0\x9f\x80",
                     {"\xe0M-^_M-^@", 9},
                     ShownText{"M-`M-^_M-^@", 11}},
        BoundaryCase{"E0WithBF",
                     "\xe0\xbf\x80",
                     {"\xe0\xbf\x80", 3},
                     ShownText{"\xe0\xbf\x80", 1}},
        BoundaryCase{"EDWith9F",
                     "\xed\x9f\x80",
                     {"\xed\x9f\x80", 3},
                     ShownText{"\xed\x9f\x80", 0}},
        BoundaryCase{"EDWithA0IsASurrogate",
                     "\xed\xa0\x80",
                     {"\xed\xa0M-^@", 6},
                     ShownText{"M-mM- M-^@", 10}},
        BoundaryCase{"EFWith80",
                     "\xef\x80\x80",
                     {"\xef\x80\x80", 3},
                     ShownText{"\xef\x80\x80", 1}},
        BoundaryCase{"EFWithBF",
                     "\xef\xbf\x9c",
                     {"\xef\xbf\x9c", 3},
                     ShownText{"\xef\xbf\x9c", 1}},
        BoundaryCase{"F0With90",
                     "\xf0\x90\x80\x80",
                     {"\xf0\x90\x80\x80", 4},
                     ShownText{"\xf0\x90\x80\x80", 1}},
        BoundaryCase{"F0With8FIsOverlong",
                     "\xf0\x8f\x80\x80",
                     {"\xf0M-^OM-^@M-^@", 13},
                     ShownText{"M-pM-^OM-^@M-^@", 15}},
        BoundaryCase{"F4With8F",
                     "\xf4\x8f\xbf\xbf",
                     {"\xf4\x8f\xbf\xbf", 4},
                     ShownText{"<U+10FFFF>", 10}},
        BoundaryCase{"F4With90IsPastU10FFFF",
                     "\xf4\x90\x80\x80",
                     {"\xf4M-^PM-^@M-^@", 13},
                     ShownText{"<U+110000>", 10}},
        BoundaryCase{"F5AfterTheLastLead",
                     "\xf5\x80\x80\x80",
                     {"\xf5M-^@M-^@M-^@", 13},
                     ShownText{"<U+140000>", 10}},
        BoundaryCase{"SixByteForm",
                     "\xfd\xbf\xbf\xbf\xbf\xbf",
                     {"\xfd\xbf\xbf\xbf\xbf\xbf", 6},
                     ShownText{"<U+7FFFFFFF>", 12}},
        BoundaryCase{"ContinuationBelow80",
                     "\xc2\x7f",
                     {"\xc2^?", 3},
                     ShownText{"M-B^?", 5}},
        BoundaryCase{"ContinuationAboveBF",
                     "\xc2\xc0\x80",
                     {"\xc2\xc0M-^@", 6},
                     ShownText{"M-BM-@M-^@", 10}}),
    boundaryName);

}  // namespace

}  // namespace media_collection
