#include "report/shown_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <ostream>
#include <string>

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

// The multibyte cases decode in C.UTF-8, which Debian always has; the
// process's character type is put back after each case.
class ShownOnTerminalTest : public testing::TestWithParam<ShownCase> {
 protected:
  void SetUp() override {
    saved = std::setlocale(LC_CTYPE, nullptr);
    if (GetParam().encoding == Encoding::kMultibyte &&
        std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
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
        ShownCase{"PlainText", Encoding::kAscii, "Night Lines", "Night Lines",
                  11},
        ShownCase{"Empty", Encoding::kAscii, "", "", 0},
        ShownCase{"EscapeSequence", Encoding::kAscii, "\x1b[AUp", "^[[AUp", 6},
        ShownCase{"CarriageReturn", Encoding::kAscii, "Tape\rDeck",
                  "Tape^MDeck", 10},
        ShownCase{"FirstAndLastC0", Encoding::kAscii, std::string("\0\x1f", 2),
                  "^@^_", 4},
        ShownCase{"Delete", Encoding::kAscii, "a\x7f", "a^?", 3},
        ShownCase{"SpaceAndTilde", Encoding::kAscii, " ~", " ~", 2},
        ShownCase{"FirstAndLastC1", Encoding::kAscii, "\xc2\x80\xc2\x9f",
                  "M-^@M-^_", 8},
        ShownCase{"CsiInUtf8", Encoding::kAscii,
                  "\xc2\x9b"
                  "31m",
                  "M-^[31m", 7},
        ShownCase{"Utf8KeptAndCountedByBytes", Encoding::kAscii,
                  "\xc2\xa0\xc3\xa9\xe5\x9d\x82\xf0\x9f\x8e\xb5",
                  "\xc2\xa0\xc3\xa9\xe5\x9d\x82\xf0\x9f\x8e\xb5", 11},
        ShownCase{"LoneC2AtTheEndIsKept", Encoding::kAscii, "x\xc2", "x\xc2",
                  2},
        ShownCase{"LoneCsiByte", Encoding::kAscii,
                  "\x9b"
                  "31m",
                  "M-^[31m", 7},
        ShownCase{"CutSequenceShowsItsContinuation", Encoding::kAscii,
                  "A\xe2\x80", "A\xe2M-^@", 6},
        ShownCase{"LatinOneByteKept", Encoding::kAscii, "caf\xe9", "caf\xe9",
                  4},
        ShownCase{"OverlongC1", Encoding::kAscii, "\xc0\x9b", "\xc0M-^[", 5},
        ShownCase{"Surrogate", Encoding::kAscii, "\xed\xa0\x80", "\xed\xa0M-^@",
                  6},
        ShownCase{"PastTheLastCodePoint", Encoding::kAscii, "\xf4\x90\x80\x80",
                  "\xf4M-^PM-^@M-^@", 13},
        ShownCase{"BidiControls", Encoding::kAscii,
                  "\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9",
                  "<U+202A><U+202E><U+2066><U+2069>", 32},
        ShownCase{"NextToBidiControlsKept", Encoding::kAscii,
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

// A Windows console's code page: only the C0 controls and DEL are obeyed.
INSTANTIATE_TEST_SUITE_P(
    ConsoleCodePage, ShownOnTerminalTest,
    testing::Values(ShownCase{"HighBytesAreLetters", Encoding::kConsoleCodePage,
                              "M\x81ller \x9b\x80", "M\x81ller \x9b\x80", 9},
                    ShownCase{"EscapeSequence", Encoding::kConsoleCodePage,
                              "\x1b[2J\x7f", "^[[2J^?", 7}),
    caseName);

// UTF-8, decoded and measured by the C library.
INSTANTIATE_TEST_SUITE_P(
    Utf8, ShownOnTerminalTest,
    testing::Values(
        ShownCase{"PlainText", Encoding::kMultibyte, "Night Lines",
                  "Night Lines", 11},
        ShownCase{"Empty", Encoding::kMultibyte, "", "", 0},
        ShownCase{"AccentedLatin", Encoding::kMultibyte, "Mot\xc3\xb6rhead",
                  "Mot\xc3\xb6rhead", 9},
        ShownCase{"WideCjk", Encoding::kMultibyte,
                  "\xe5\x9d\x82\xe6\x9c\xac"
                  "A",
                  "\xe5\x9d\x82\xe6\x9c\xac"
                  "A",
                  5},
        ShownCase{"Fullwidth", Encoding::kMultibyte, "\xef\xbc\xa1",
                  "\xef\xbc\xa1", 2},
        ShownCase{"CombiningAccent", Encoding::kMultibyte, "Ame\xcc\x81lie",
                  "Ame\xcc\x81lie", 6},
        ShownCase{"EscapeSequence", Encoding::kMultibyte, "\x1b[AUp", "^[[AUp",
                  6},
        ShownCase{"NulAndDelete", Encoding::kMultibyte,
                  std::string("\0\x7f", 2), "^@^?", 4},
        ShownCase{"FirstAndLastC1", Encoding::kMultibyte, "\xc2\x80\xc2\x9f",
                  "M-^@M-^_", 8},
        ShownCase{"NextLineIsAC1Control", Encoding::kMultibyte, "\xc2\x85",
                  "M-^E", 4},
        ShownCase{"LoneC2AtTheEnd", Encoding::kMultibyte, "x\xc2", "xM-B", 4},
        ShownCase{"LoneCsiByte", Encoding::kMultibyte,
                  "\x9b"
                  "31m",
                  "M-^[31m", 7},
        ShownCase{"InvalidByteInside", Encoding::kMultibyte, "a\xe9z", "aM-iz",
                  5},
        ShownCase{"CutByTheEnd", Encoding::kMultibyte, "\xe5\x9d", "M-eM-^]",
                  7},
        ShownCase{"Overlong", Encoding::kMultibyte, "\xc0\x80", "M-@M-^@", 7},
        ShownCase{"ByteFF", Encoding::kMultibyte, "\xff", "M-^?", 4},
        ShownCase{"LineSeparator", Encoding::kMultibyte, "\xe2\x80\xa8",
                  "<U+2028>", 8},
        ShownCase{"Unassigned", Encoding::kMultibyte, "\xcd\xb8", "<U+0378>",
                  8},
        ShownCase{"LastCodePoint", Encoding::kMultibyte, "\xf4\x8f\xbf\xbf",
                  "<U+10FFFF>", 10},
        ShownCase{"BidiControls", Encoding::kMultibyte,
                  "\xe2\x80\xaa\xe2\x80\xae\xe2\x81\xa6\xe2\x81\xa9",
                  "<U+202A><U+202E><U+2066><U+2069>", 32},
        ShownCase{"NextToBidiControlsKept", Encoding::kMultibyte,
                  "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xaa",
                  "<U+2029>\xe2\x80\xaf\xe2\x81\xaa", 9}),
    caseName);

}  // namespace

}  // namespace media_collection
