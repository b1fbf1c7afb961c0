/*
 * Tests decodeUtf8, which reads the one character at the start of a byte view, and utf8CutAtEnd,
 * which counts the bytes at the end that begin an unfinished sequence. Tables of hand-written byte
 * strings cover the boundary cases, each row becoming a named test through its parameterized
 * suite. A sweep then builds the bytes of every code point except the surrogates with a separate
 * encoder, and checks both functions against each other on the whole sequence and on its shorter
 * starts.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace media_collection {

namespace {

struct DecodeCase {
  const char* name;
  // Given as sv literals, which keep embedded zero bytes: "\0z"sv has two bytes, where a
  // conversion from a plain char pointer would stop at the zero and give an empty view.
  std::string_view bytes;
  // Bytes taken by the first character, not the size of the input: "A\xc3\xa9" expects 1. Zero
  // means that no well-formed sequence starts there, and codePoint is then expected to be 0 too.
  // NUL also has code point 0, so only the length tells the two apart.
  std::size_t length;
  char32_t codePoint;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DecodeCase. Without it, a failure would show the parameter as raw object bytes.
void PrintTo(const DecodeCase& decodeCase, std::ostream* out) {
  *out << decodeCase.name;
}

class DecodeUtf8Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, DecodesOnlyAWellFormedSequence) {
  const Utf8Character character = decodeUtf8(GetParam().bytes);
  EXPECT_EQ(character.length, GetParam().length);
  // The casts make a mismatch print as plain integers rather than as characters.
  EXPECT_EQ(static_cast<unsigned long>(character.codePoint),
            static_cast<unsigned long>(GetParam().codePoint));
}

// Supplies the test name suffix for both tables. GoogleTest needs these names to be unique within
// an instantiation and made of letters and digits, so a new row's name must be too.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

using namespace std::string_view_literals;

// Each lead byte range's edges, the second byte's limits after E0, ED, F0
// and F4, the continuation bytes' limits at each position, and sequences
// cut short by the end.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DecodeUtf8Test,
    testing::Values(
        DecodeCase{"Empty", ""sv, 0, 0}, DecodeCase{"Nul", "\0z"sv, 1, 0},
        DecodeCase{"Delete", "\x7f"sv, 1, 0x7F},
        DecodeCase{"OnlyTheFirstCharacter", "A\xc3\xa9"sv, 1, 'A'},
        DecodeCase{"LoneContinuation80", "\x80"sv, 0, 0},
        DecodeCase{"LoneContinuationBF", "\xbf\x80"sv, 0, 0},
        DecodeCase{"C0IsOverlong", "\xc0\x80"sv, 0, 0},
        DecodeCase{"C1IsOverlong", "\xc1\xbf"sv, 0, 0},
        DecodeCase{"C2With80", "\xc2\x80"sv, 2, 0x80},
        DecodeCase{"C2With7F", "\xc2\x7f"sv, 0, 0},
        DecodeCase{"C2WithC0", "\xc2\xc0"sv, 0, 0},
        DecodeCase{"DFWithBF", "\xdf\xbfz"sv, 2, 0x7FF},
        DecodeCase{"E0WithA0", "\xe0\xa0\x80"sv, 3, 0x800},
        DecodeCase{"E0With80IsOverlong", "\xe0\x80\x80"sv, 0, 0},
        DecodeCase{"E0With9FIsOverlong", "\xe0\x9f\xbf"sv, 0, 0},
        DecodeCase{"E1With80", "\xe1\x80\x80"sv, 3, 0x1000},
        DecodeCase{"E1ThirdByte7F", "\xe1\x80\x7f"sv, 0, 0},
        DecodeCase{"E1ThirdByteC0", "\xe1\x80\xc0"sv, 0, 0},
        DecodeCase{"ECWithBF", "\xec\xbf\xbf"sv, 3, 0xCFFF},
        DecodeCase{"EDWith9F", "\xed\x9f\xbf"sv, 3, 0xD7FF},
        DecodeCase{"EDWithA0IsASurrogate", "\xed\xa0\x80"sv, 0, 0},
        DecodeCase{"EDWithBFIsASurrogate", "\xed\xbf\xbf"sv, 0, 0},
        DecodeCase{"EEWith80", "\xee\x80\x80"sv, 3, 0xE000},
        DecodeCase{"EFWithBF", "\xef\xbf\xbf"sv, 3, 0xFFFF},
        DecodeCase{"F0With90", "\xf0\x90\x80\x80"sv, 4, 0x10000},
        DecodeCase{"F0With80IsOverlong", "\xf0\x80\x80\x80"sv, 0, 0},
        DecodeCase{"F0With8FIsOverlong", "\xf0\x8f\xbf\xbf"sv, 0, 0},
        DecodeCase{"F0WithBF", "\xf0\xbf\xbf\xbf"sv, 4, 0x3FFFF},
        DecodeCase{"F1With80", "\xf1\x80\x80\x80"sv, 4, 0x40000},
        DecodeCase{"F1FourthByte7F", "\xf1\x80\x80\x7f"sv, 0, 0},
        DecodeCase{"F1FourthByteC0", "\xf1\x80\x80\xc0"sv, 0, 0},
        DecodeCase{"F4With8F", "\xf4\x8f\xbf\xbf"sv, 4, 0x10FFFF},
        DecodeCase{"F4With90IsPastU10FFFF", "\xf4\x90\x80\x80"sv, 0, 0},
        DecodeCase{"F5StartsNone", "\xf5\x80\x80\x80"sv, 0, 0},
        DecodeCase{"FFStartsNone", "\xff"sv, 0, 0},
        DecodeCase{"TwoBytesCut", "\xc3"sv, 0, 0},
        DecodeCase{"ThreeBytesCutAfterOne", "\xe2"sv, 0, 0},
        DecodeCase{"ThreeBytesCutAfterTwo", "\xe2\x82"sv, 0, 0},
        DecodeCase{"FourBytesCutAfterOne", "\xf0"sv, 0, 0},
        DecodeCase{"FourBytesCutAfterTwo", "\xf0\x9f"sv, 0, 0},
        DecodeCase{"FourBytesCutAfterThree", "\xf0\x9f\x8e"sv, 0, 0}),
    caseName<DecodeCase>);

// The bytes of codePoint in UTF-8, by the bit patterns alone.
std::string encoded(char32_t codePoint) {
  // No range check is made: a surrogate would get three bytes like its neighbours, so callers have
  // to leave those out. For U+20AC the three-byte branch gives E0|02, 80|02 and 80|2C, that is E2
  // 82 AC.
  std::string bytes;
  auto put = [&bytes](char32_t bits) {
    bytes += static_cast<char>(static_cast<unsigned char>(bits));
  };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    // The lead byte needs no mask, as the branch's bound already limits the shifted value: 0x7FF
    // >> 6 is 0x1F, which fits beside 0xC0.
    put(0xC0 | (codePoint >> 6U));
    put(0x80 | (codePoint & 0x3FU));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12U));
    put(0x80 | ((codePoint >> 6U) & 0x3FU));
    put(0x80 | (codePoint & 0x3FU));
  } else {
    put(0xF0 | (codePoint >> 18U));
    put(0x80 | ((codePoint >> 12U) & 0x3FU));
    put(0x80 | ((codePoint >> 6U) & 0x3FU));
    put(0x80 | (codePoint & 0x3FU));
  }
  return bytes;
}

// Every code point but the surrogates decodes from its bytes, and every
// start of its bytes shorter than the whole is a cut, also after a whole
// character.
TEST(Utf8EveryCodePointTest, DecodesFromItsBytesAndEachStartIsACut) {
  // Ends the sweep after about ten failures, so that a broken decoder doesn't report over a
  // million. The limit is tested between code points, so the last one may push the count a little
  // past ten.
  int wrong = 0;
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF && wrong < 10;
       ++codePoint) {
    // encoded() would still produce bytes for these, but decodeUtf8 is expected to refuse them, as
    // the ED A0 80 row shows.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) {
      continue;
    }
    const std::string bytes = encoded(codePoint);
    const Utf8Character character = decodeUtf8(bytes);
    if (character.length != bytes.size() || character.codePoint != codePoint) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(codePoint)
                    << " decodes wrong";
      ++wrong;
    }
    // Starts at 1 because an empty end is no cut; one-byte characters skip the loop. A four-byte
    // character is tried with 1, 2 and 3 bytes.
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      // The whole two-byte character in front must not be counted: C3 A9 E2 82 has a cut of 2, not
      // 4.
      const std::string text = "\xc3\xa9" + bytes.substr(0, cut);
      if (utf8CutAtEnd(text) != cut ||
          decodeUtf8(bytes.substr(0, cut)).length != 0) {
        ADD_FAILURE() << "U+" << std::hex
                      << static_cast<unsigned long>(codePoint) << " cut after "
                      << cut << " bytes is not a cut";
        ++wrong;
      }
    }
    if (utf8CutAtEnd(bytes) != 0) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned long>(codePoint)
                    << " is whole but taken for a cut";
      ++wrong;
    }
  }
}

struct CutCase {
  const char* name;
  std::string_view bytes;
  // Bytes to hold back from the end until more input arrives; 0 when the text ends in a whole
  // character or in bytes that nothing could complete.
  std::size_t cut;
};

void PrintTo(const CutCase& cutCase, std::ostream* out) {
  *out << cutCase.name;
}

class Utf8CutAtEndTest : public testing::TestWithParam<CutCase> {};

// Only the last possible start counts: in "x\xe2\xc3" the C3 already breaks the sequence begun by
// E2, but may itself start a new one, so the cut is 1. In "x\xe2\x41" the final byte is a whole
// ASCII character, so it is 0.
TEST_P(Utf8CutAtEndTest, FindsTheStartOfASequenceCutShort) {
  EXPECT_EQ(utf8CutAtEnd(GetParam().bytes), GetParam().cut);
}

// A cut at each position of a 2-, 3- and 4-byte sequence; ends that no
// further bytes could make well-formed, which are no cut.
INSTANTIATE_TEST_SUITE_P(
    Ends, Utf8CutAtEndTest,
    testing::Values(CutCase{"Empty", ""sv, 0}, CutCase{"Ascii", "abc"sv, 0},
                    CutCase{"TwoBytesWhole", "x\xc3\xa9"sv, 0},
                    CutCase{"TwoBytesCutAfterOne", "x\xc3"sv, 1},
                    CutCase{"ThreeBytesWhole", "x\xe2\x82\xac"sv, 0},
                    CutCase{"ThreeBytesCutAfterOne", "x\xe2"sv, 1},
                    CutCase{"ThreeBytesCutAfterTwo", "x\xe2\x82"sv, 2},
                    CutCase{"FourBytesWhole", "x\xf0\x9f\x8e\xb5"sv, 0},
                    CutCase{"FourBytesCutAfterOne", "x\xf0"sv, 1},
                    CutCase{"FourBytesCutAfterTwo", "x\xf0\x9f"sv, 2},
                    CutCase{"FourBytesCutAfterThree", "x\xf0\x9f\x8e"sv, 3},
                    CutCase{"OnlyTheCutBytes", "\xf4\x8f\xbf"sv, 3},
                    CutCase{"CutAfterAWholeOne", "\xe2\x82\xac\xc3"sv, 1},
                    CutCase{"LoneContinuation", "x\x80"sv, 0},
                    CutCase{"ContinuationsPastTheLongest", "\x80\x80\x80"sv, 0},
                    CutCase{"C1StartsNone", "x\xc1"sv, 0},
                    CutCase{"E0With9FIsOverlong", "x\xe0\x9f"sv, 0},
                    CutCase{"EDWithA0IsASurrogate", "x\xed\xa0"sv, 0},
                    CutCase{"F0With8FIsOverlong", "x\xf0\x8f"sv, 0},
                    CutCase{"F4With90IsPastU10FFFF", "x\xf4\x90\x80"sv, 0},
                    CutCase{"F5StartsNone", "x\xf5"sv, 0},
                    CutCase{"BrokenBeforeTheEnd", "x\xe2\x41"sv, 0},
                    CutCase{"LeadAfterALead", "x\xe2\xc3"sv, 1}),
    caseName<CutCase>);

}  // namespace

}  // namespace media_collection
