#include "text/character_width.h"

#include <gtest/gtest.h>

#include <ostream>

namespace media_collection {

namespace {

struct WidthCase {
  char32_t character;
  int width;
};

void PrintTo(const WidthCase& widthCase, std::ostream* out) {
  *out << "U+" << std::hex << std::uppercase
       << static_cast<unsigned>(widthCase.character);
}

class CharacterWidthTest : public testing::TestWithParam<WidthCase> {};

TEST_P(CharacterWidthTest, GivesTheColumnsOfTheCharacter) {
  EXPECT_EQ(characterWidth(GetParam().character), GetParam().width);
}

// The ends of the table and of its runs, and the rules beyond the East Asian
// widths and the general categories, which glibc keeps as well. The rest is
// compared with glibc's wcwidth, code point by code point, where it is there.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterWidthTest,
    testing::Values(
        WidthCase{0x0000, 0},     // the first run: NUL
        WidthCase{0x001F, -1},    // the end of the C0 controls' run
        WidthCase{0x0020, 1},     // the start of the next
        WidthCase{0x007F, -1},    // DEL
        WidthCase{0x009F, -1},    // the last C1 control
        WidthCase{0x00AD, 1},     // the soft hyphen, a format character
        WidthCase{0x0301, 0},     // a combining acute accent
        WidthCase{0x0600, 1},     // a prepended concatenation mark
        WidthCase{0x1100, 2},     // a Hangul leading consonant
        WidthCase{0x1160, 0},     // a Hangul medial vowel
        WidthCase{0x200B, 0},     // the zero width space
        WidthCase{0x2028, -1},    // the line separator
        WidthCase{0x4DC0, 2},     // a Yijing hexagram, Neutral in Unicode
        WidthCase{0xD800, -1},    // a surrogate
        WidthCase{0xFFFF, -1},    // a noncharacter
        WidthCase{0x1F3B5, 2},    // an emoji
        WidthCase{0x31350, 2},    // CJK Extension H, new in Unicode 15.0
        WidthCase{0x10FFFD, 1},   // the last private use character
        WidthCase{0x10FFFF, -1},  // the last run
        WidthCase{0x110000, -1},  // past the last code point
        WidthCase{0xFFFFFFFF, -1}));

}  // namespace

}  // namespace media_collection
