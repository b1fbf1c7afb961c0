#include "text/utf16.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/utf8.h"

namespace media_collection {

namespace {

using namespace std::string_view_literals;

std::vector<char16_t> utf16Of(std::string_view bytes) {
  std::vector<char16_t> units(bytes.size());
  units.resize(toUtf16(bytes, std::span(units)));
  return units;
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

struct ToUtf16Case {
  const char* name;
  std::string_view bytes;
  std::vector<char16_t> units;
};

void PrintTo(const ToUtf16Case& given, std::ostream* out) {
  *out << given.name;
}

class ToUtf16Test : public testing::TestWithParam<ToUtf16Case> {};

TEST_P(ToUtf16Test, GivesEachCharacterItsUnitsAndEachStrayByteUFFFD) {
  EXPECT_EQ(utf16Of(GetParam().bytes), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ToUtf16Test,
    testing::Values(
        ToUtf16Case{"Empty", ""sv, {}},
        ToUtf16Case{"AsciiAndNul", "A\0"sv, {u'A', 0}},
        ToUtf16Case{"TwoBytes", "\xc3\xa9"sv, {0xE9}},
        ToUtf16Case{"ThreeBytes", "\xe2\x82\xac"sv, {0x20AC}},
        ToUtf16Case{"LastOfTheBmp", "\xef\xbf\xbf"sv, {0xFFFF}},
        ToUtf16Case{"FirstPastTheBmp", "\xf0\x90\x80\x80"sv, {0xD800, 0xDC00}},
        ToUtf16Case{"Guitar", "\xf0\x9f\x8e\xb8"sv, {0xD83C, 0xDFB8}},
        ToUtf16Case{"Top", "\xf4\x8f\xbf\xbf"sv, {0xDBFF, 0xDFFF}},
        ToUtf16Case{"FF", "\xff"sv, {0xFFFD}},
        // A sequence cut short, then a character: each byte of the cut one
        // alone, the character whole.
        ToUtf16Case{"CutFourBytes",
                    "\xf0\x9f\x8e"
                    "A"sv,
                    {0xFFFD, 0xFFFD, 0xFFFD, u'A'}},
        ToUtf16Case{
            "EncodedSurrogate", "\xed\xa0\x80"sv, {0xFFFD, 0xFFFD, 0xFFFD}}),
    caseName<ToUtf16Case>);

struct JoinCase {
  const char* name;
  std::vector<char16_t> units;
  std::string_view bytes;
};

void PrintTo(const JoinCase& given, std::ostream* out) { *out << given.name; }

class Utf16JoinerTest : public testing::TestWithParam<JoinCase> {};

TEST_P(Utf16JoinerTest, JoinsUnitsGivenOneAtATime) {
  Utf16Joiner joiner;
  std::string text;
  for (const char16_t unit : GetParam().units) {
    joiner.append(text, unit);
  }
  joiner.finish(text);
  EXPECT_FALSE(joiner.waiting());
  EXPECT_EQ(text, GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Units, Utf16JoinerTest,
    testing::Values(JoinCase{"Nothing", {}, ""sv},
                    JoinCase{"Delete", {0x7F}, "\x7f"sv},
                    JoinCase{"FirstOfTwoBytes", {0x80}, "\xc2\x80"sv},
                    JoinCase{"LastOfTwoBytes", {0x7FF}, "\xdf\xbf"sv},
                    JoinCase{"FirstOfThreeBytes", {0x800}, "\xe0\xa0\x80"sv},
                    JoinCase{"LastOfTheBmp", {0xFFFF}, "\xef\xbf\xbf"sv},
                    JoinCase{"Pair", {0xD83C, 0xDFB8}, "\xf0\x9f\x8e\xb8"sv},
                    JoinCase{"TopPair", {0xDBFF, 0xDFFF}, "\xf4\x8f\xbf\xbf"sv},
                    JoinCase{"HighThenCharacter",
                             {0xD83C, u'A'},
                             "\xef\xbf\xbd"
                             "A"sv},
                    JoinCase{"HighThenPair",
                             {0xD83C, 0xD83C, 0xDFB8},
                             "\xef\xbf\xbd\xf0\x9f\x8e\xb8"sv},
                    JoinCase{"LoneLow",
                             {0xDFB8, u'A'},
                             "\xef\xbf\xbd"
                             "A"sv},
                    JoinCase{
                        "HighAtTheEnd", {u'A', 0xDBFF}, "A\xef\xbf\xbd"sv}),
    caseName<JoinCase>);

TEST(Utf16JoinerTest, AHighSurrogateWaitsForTheNextUnit) {
  Utf16Joiner joiner;
  std::string text;
  joiner.append(text, 0xD83C);
  EXPECT_TRUE(joiner.waiting());
  EXPECT_EQ(text, "");
  joiner.append(text, 0xDFB8);
  EXPECT_FALSE(joiner.waiting());
  EXPECT_EQ(text, "\xf0\x9f\x8e\xb8");
}

// Every character but the surrogates: its UTF-16, joined into UTF-8, is the
// UTF-8 that the decoder reads as that character, which becomes the same
// UTF-16 again.
TEST(Utf16EveryCodePointTest, JoinedAndSplitAgainUnchanged) {
  constexpr char32_t kTop = 0x10FFFF;
  for (char32_t codePoint = 0; codePoint <= kTop; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      continue;
    }
    std::vector<char16_t> units;
    if (codePoint < 0x10000) {
      units = {static_cast<char16_t>(codePoint)};
    } else {
      const char32_t above = codePoint - 0x10000;
      units = {static_cast<char16_t>(0xD800 + (above >> 10)),
               static_cast<char16_t>(0xDC00 + (above & 0x3FF))};
    }
    Utf16Joiner joiner;
    std::string bytes;
    for (const char16_t unit : units) {
      joiner.append(bytes, unit);
    }
    const Utf8Character decoded = decodeUtf8(bytes);
    ASSERT_EQ(decoded.length, bytes.size())
        << std::hex << static_cast<unsigned long>(codePoint);
    ASSERT_EQ(static_cast<unsigned long>(decoded.codePoint),
              static_cast<unsigned long>(codePoint));
    ASSERT_EQ(utf16Of(bytes), units)
        << std::hex << static_cast<unsigned long>(codePoint);
  }
}

}  // namespace

}  // namespace media_collection
