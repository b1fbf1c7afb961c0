#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"

namespace media_collection {

namespace {

using Outcome = LineEditor::Outcome;

// Where the C library decodes characters, a multibyte case runs in C.UTF-8;
// every other in the C locale. The process's character type is put back.
#if defined(MEDIA_HAVE_WCWIDTH)
constexpr bool kLibraryDecodes = true;
#else
constexpr bool kLibraryDecodes = false;
#endif

class LocaleFor {
 public:
  explicit LocaleFor(Encoding encoding)
      : saved_(std::setlocale(LC_CTYPE, nullptr)),
        set_(std::setlocale(LC_CTYPE,
                            kLibraryDecodes && encoding == Encoding::kMultibyte
                                ? "C.UTF-8"
                                : "C") != nullptr) {}
  LocaleFor(const LocaleFor&) = delete;
  LocaleFor& operator=(const LocaleFor&) = delete;
  ~LocaleFor() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  [[nodiscard]] bool set() const { return set_; }

 private:
  std::string saved_;
  bool set_;
};

// The keys: each form that a terminal sends, and the sequences read whole.
struct KeyCase {
  const char* name;
  std::string bytes;
  std::size_t length;
  EditKey key;
};

void PrintTo(const KeyCase& keyCase, std::ostream* out) {
  *out << keyCase.name;
}

class ReadKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ReadKeyTest, TakesTheWholeKey) {
  const KeyRead read = readKey(GetParam().bytes, Encoding::kUtf8);
  EXPECT_EQ(read.length, GetParam().length);
  if (read.length != 0) {
    EXPECT_EQ(read.key, GetParam().key);
  }
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ReadKeyTest,
    testing::Values(
        KeyCase{"LeftCsi", "\x1b[Dx", 3, EditKey::kLeft},
        KeyCase{"LeftSs3", "\x1bODx", 3, EditKey::kLeft},
        KeyCase{"CtrlB", "\x02", 1, EditKey::kLeft},
        KeyCase{"RightCsi", "\x1b[C", 3, EditKey::kRight},
        KeyCase{"RightSs3", "\x1bOC", 3, EditKey::kRight},
        KeyCase{"CtrlF", "\x06", 1, EditKey::kRight},
        KeyCase{"UpCsi", "\x1b[A", 3, EditKey::kPrevious},
        KeyCase{"UpSs3", "\x1bOA", 3, EditKey::kPrevious},
        KeyCase{"CtrlP", "\x10", 1, EditKey::kPrevious},
        KeyCase{"DownCsi", "\x1b[B", 3, EditKey::kNext},
        KeyCase{"DownSs3", "\x1bOB", 3, EditKey::kNext},
        KeyCase{"CtrlN", "\x0e", 1, EditKey::kNext},
        KeyCase{"HomeCsi", "\x1b[H", 3, EditKey::kHome},
        KeyCase{"HomeSs3", "\x1bOH", 3, EditKey::kHome},
        KeyCase{"HomeTilde1", "\x1b[1~", 4, EditKey::kHome},
        KeyCase{"HomeTilde7", "\x1b[7~", 4, EditKey::kHome},
        KeyCase{"CtrlA", "\x01", 1, EditKey::kHome},
        KeyCase{"EndCsi", "\x1b[F", 3, EditKey::kEnd},
        KeyCase{"EndSs3", "\x1bOF", 3, EditKey::kEnd},
        KeyCase{"EndTilde4", "\x1b[4~", 4, EditKey::kEnd},
        KeyCase{"EndTilde8", "\x1b[8~", 4, EditKey::kEnd},
        KeyCase{"CtrlE", "\x05", 1, EditKey::kEnd},
        KeyCase{"Delete", "\x1b[3~", 4, EditKey::kDelete},
        KeyCase{"Backspace", "\x7f", 1, EditKey::kBackspace},
        KeyCase{"CtrlH", "\x08", 1, EditKey::kBackspace},
        KeyCase{"CtrlD", "\x04", 1, EditKey::kDeleteOrEnd},
        KeyCase{"CtrlU", "\x15", 1, EditKey::kDeleteToStart},
        KeyCase{"CtrlK", "\x0b", 1, EditKey::kDeleteToEnd},
        KeyCase{"CtrlW", "\x17", 1, EditKey::kDeleteWord},
        KeyCase{"CtrlL", "\x0c", 1, EditKey::kClearScreen},
        KeyCase{"CarriageReturn", "\rx", 1, EditKey::kEnter},
        KeyCase{"LineFeed", "\n", 1, EditKey::kEnter},
        KeyCase{"CtrlVEscape", "\x16\x1b[A", 2, EditKey::kLiteral},
        KeyCase{"Tab", "\t", 1, EditKey::kCharacter},
        KeyCase{"Character", "\xc3\xa9x", 2, EditKey::kCharacter},
        KeyCase{"CtrlG", "\x07", 1, EditKey::kIgnored},
        KeyCase{"CtrlT", "\x14", 1, EditKey::kIgnored},
        KeyCase{"ModifiedArrow", "\x1b[1;5Cx", 6, EditKey::kIgnored},
        KeyCase{"ShiftTab", "\x1b[Z", 3, EditKey::kIgnored},
        KeyCase{"Insert", "\x1b[2~", 4, EditKey::kIgnored},
        KeyCase{"PageUp", "\x1b[5~", 4, EditKey::kIgnored},
        KeyCase{"PageDown", "\x1b[6~", 4, EditKey::kIgnored},
        KeyCase{"F5", "\x1b[15~", 5, EditKey::kIgnored},
        KeyCase{"ModifiedDelete", "\x1b[3;2~", 6, EditKey::kIgnored},
        KeyCase{"Intermediate", "\x1b[1 qx", 5, EditKey::kIgnored},
        KeyCase{"F1Ss3", "\x1bOPx", 3, EditKey::kIgnored},
        KeyCase{"LinuxF1", "\x1b[[Ax", 4, EditKey::kIgnored},
        KeyCase{"X10Mouse", "\x1b[M \r\rx", 6, EditKey::kIgnored},
        KeyCase{"SgrMouse", "\x1b[<0;12;5Mx", 10, EditKey::kIgnored},
        KeyCase{"SgrMouseRelease", "\x1b[<0;12;5m", 10, EditKey::kIgnored},
        KeyCase{"AltLetter",
                "\x1b"
                "bx",
                2, EditKey::kIgnored},
        KeyCase{"AltWideCharacter", "\x1b\xe6\xbc\xa2x", 4, EditKey::kIgnored},
        KeyCase{"BrokenOffByAControl", "\x1b[12\r", 4, EditKey::kIgnored},
        KeyCase{"EscapeAlone", "\x1b", 0, EditKey::kIgnored},
        KeyCase{"CsiCut", "\x1b[", 0, EditKey::kIgnored},
        KeyCase{"ParametersCut", "\x1b[1;5", 0, EditKey::kIgnored},
        KeyCase{"Ss3Cut", "\x1bO", 0, EditKey::kIgnored},
        KeyCase{"LinuxF1Cut", "\x1b[[", 0, EditKey::kIgnored},
        KeyCase{"X10MouseCut", "\x1b[M \r", 0, EditKey::kIgnored},
        KeyCase{"CtrlVCut", "\x16", 0, EditKey::kLiteral},
        KeyCase{"CharacterCut", "\xe6\xbc", 0, EditKey::kCharacter},
        KeyCase{"AltCharacterCut", "\x1b\xe6", 0, EditKey::kIgnored},
        KeyCase{"EndlessParameters", "\x1b[" + std::string(100, '1'), 64,
                EditKey::kIgnored}),
    caseName<KeyCase>);

// The answers kept for each prompt.
TEST(HistoryTest, KeepsEachPromptsAnswersNewestFirstWithoutARepeat) {
  History history;
  history.add("Artist: ", "Bjork");
  history.add("CD Title: ", "Homogenic");
  history.add("Artist: ", "Moby");
  history.add("Artist: ", "Moby");
  history.add("Artist: ", "");
  history.add("Artist: ", "Bjork");
  EXPECT_EQ(history.count("Artist: "), 3U);
  EXPECT_EQ(history.recall("Artist: ", 0), "Bjork");
  EXPECT_EQ(history.recall("Artist: ", 1), "Moby");
  EXPECT_EQ(history.recall("Artist: ", 2), "Bjork");
  EXPECT_EQ(history.recall("Artist: ", 3), "");
  EXPECT_EQ(history.count("CD Title: "), 1U);
  EXPECT_EQ(history.recall("CD Title: ", 0), "Homogenic");
  EXPECT_EQ(history.count("Title: "), 0U);
  EXPECT_EQ(history.recall("Title: ", 0), "");
}

// One answer edited: the bytes typed, fed in the pieces given, after the
// earlier answers; the line, the last outcome and every byte drawn.
struct EditCase {
  const char* name;
  Encoding encoding;
  int columns;
  std::string prompt;
  std::vector<std::pair<std::string, std::string>> earlier;
  std::vector<std::string> typed;
  std::string line;
  Outcome outcome;
  std::string screen;
};

void PrintTo(const EditCase& editCase, std::ostream* out) {
  *out << editCase.name;
}

class LineEditorTest : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditorTest, EditsAndDrawsTheLine) {
  const EditCase& edit = GetParam();
  const LocaleFor locale(edit.encoding);
  if (!locale.set()) {
    GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  }
  EditorMemory memory;
  History& history = memory.history;
  for (const auto& [prompt, answer] : edit.earlier) {
    history.add(prompt, answer);
  }
  LineEditor editor(edit.prompt, memory, edit.encoding, {edit.columns, 0}, {});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  for (const std::string& piece : edit.typed) {
    EXPECT_EQ(editor.feed(piece, outcome, screen), piece.size());
  }
  EXPECT_EQ(editor.line(), edit.line);
  EXPECT_EQ(outcome, edit.outcome);
  EXPECT_EQ(screen, edit.screen);
}

// Plain typing: the terminal's own echo, byte for byte, wrapped or not.
INSTANTIATE_TEST_SUITE_P(
    Typing, LineEditorTest,
    testing::Values(EditCase{"AsEcho",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"Bjork\r"},
                             "Bjork",
                             Outcome::kLine,
                             "Bjork\n"},
                    EditCase{"LineFeedEnds",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\n"},
                             "ab",
                             Outcome::kLine,
                             "ab\n"},
                    EditCase{"WrappedAsEcho",
                             Encoding::kUtf8,
                             10,
                             "> ",
                             {},
                             {"abcdefghijk\r"},
                             "abcdefghijk",
                             Outcome::kLine,
                             "abcdefghijk\n"},
                    EditCase{"WideAtTheLastColumnAsEcho",
                             Encoding::kUtf8,
                             10,
                             "> ",
                             {},
                             {"abcdefg\xe6\xbc\xa2x\r"},
                             "abcdefg\xe6\xbc\xa2x",
                             Outcome::kLine,
                             "abcdefg\xe6\xbc\xa2x\n"},
                    EditCase{"Unfinished",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab"},
                             "ab",
                             Outcome::kEditing,
                             "ab"},
                    EditCase{"CtrlDOnAnEmptyLineEnds",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"\x04"},
                             "",
                             Outcome::kEnd,
                             ""},
                    EditCase{"NoColumnsKnownIsEighty",
                             Encoding::kUtf8,
                             0,
                             "",
                             {},
                             {std::string(80, 'a'), "\x02"},
                             std::string(80, 'a'),
                             Outcome::kEditing,
                             std::string(80, 'a') + "\r\x1b[79C"},
                    EditCase{"EnterInTheMiddleGoesToTheEnd",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x01\r"},
                             "abc",
                             Outcome::kLine,
                             "abc\r\x1b[2C\x1b[3C\n"},
                    EditCase{
                        "OtherControlsAndSequencesChangeNothing",
                        Encoding::kUtf8,
                        80,
                        "> ",
                        {},
                        {"a\x1b[1;5C\x1b[2~\x1b[5~\x1b[<0;10;5M\x1b[M !!\x1b[[A"
                         "\x1bOP\x1bx\x07\x14"
                         "b\r"},
                        "ab",
                        Outcome::kLine,
                        "ab\n"}),
    caseName<EditCase>);

// Each key that moves the cursor or changes the line.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorTest,
    testing::Values(EditCase{"LeftTwiceThenInsert",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"Bjrk\x1b[D\x1bODo\r"},
                             "Bjork",
                             Outcome::kLine,
                             "Bjrk\r\x1b[5C\r\x1b[4Cork\r\x1b[5C\x1b[2C\n"},
                    EditCase{"LeftStopsAtTheStart",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\x02\x02x"},
                             "xa",
                             Outcome::kEditing,
                             "a\r\x1b[2Cxa\r\x1b[3C"},
                    EditCase{"RightStopsAtTheEnd",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x02\x02\x06\x1b[C\x1b[Cx"},
                             "abx",
                             Outcome::kEditing,
                             "ab\r\x1b[3C\r\x1b[2C\x1b[C\x1b[Cx"},
                    EditCase{"HomeAndEnd",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"bc\x01"
                              "a\x05"
                              "d"},
                             "abcd",
                             Outcome::kEditing,
                             "bc\r\x1b[2Cabc\r\x1b[3C\x1b[2Cd"},
                    EditCase{"BackspaceAtTheEnd",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x7f\r"},
                             "ab",
                             Outcome::kLine,
                             "abc\r\x1b[4C\x1b[J\n"},
                    EditCase{"CtrlHInTheMiddle",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x02\x08"},
                             "ac",
                             Outcome::kEditing,
                             "abc\r\x1b[4C\r\x1b[3Cc\x1b[J\r\x1b[3C"},
                    EditCase{"BackspaceAtTheStartDoesNothing",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\x01\x7f"},
                             "a",
                             Outcome::kEditing,
                             "a\r\x1b[2C"},
                    EditCase{"DeleteUnderTheCursor",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x01\x1b[3~"},
                             "bc",
                             Outcome::kEditing,
                             "abc\r\x1b[2Cbc\x1b[J\r\x1b[2C"},
                    EditCase{"DeleteAtTheEndDoesNothing",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x1b[3~"},
                             "ab",
                             Outcome::kEditing,
                             "ab"},
                    EditCase{"CtrlDUnderTheCursor",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x02\x02\x04"},
                             "ac",
                             Outcome::kEditing,
                             "abc\r\x1b[4C\r\x1b[3Cc\x1b[J\r\x1b[3C"},
                    EditCase{"CtrlDAtTheEndOfALineDoesNothing",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x04"},
                             "ab",
                             Outcome::kEditing,
                             "ab"},
                    EditCase{"CtrlUToTheStart",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abcd\x02\x15"},
                             "d",
                             Outcome::kEditing,
                             "abcd\r\x1b[5C\r\x1b[2Cd\x1b[J\r\x1b[2C"},
                    EditCase{"CtrlKToTheEnd",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abcd\x02\x02\x0b"},
                             "ab",
                             Outcome::kEditing,
                             "abcd\r\x1b[5C\r\x1b[4C\x1b[J"},
                    EditCase{"CtrlWTheWordAndTheBlanksAfterIt",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"Night Lines \t\x17"},
                             "Night ",
                             Outcome::kEditing,
                             "Night Lines ^I\r\x1b[8C\x1b[J"},
                    EditCase{"CtrlWInTheMiddle",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab cd\x02\x17"},
                             "ab d",
                             Outcome::kEditing,
                             "ab cd\r\x1b[6C\r\x1b[5Cd\x1b[J\r\x1b[5C"},
                    EditCase{"TabIsShownAsTheListingShowsIt",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\tb\r"},
                             "a\tb",
                             Outcome::kLine,
                             "a^Ib\n"},
                    EditCase{"CtrlVEscapeShownAndKept",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"\x16\x1b[A\r"},
                             "\x1b[A",
                             Outcome::kLine,
                             "^[[A\n"},
                    EditCase{"CtrlVCarriageReturn",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"\x16\rx\r"},
                             "\rx",
                             Outcome::kLine,
                             "^Mx\n"},
                    EditCase{"CtrlLClearsAndDrawsAgain",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x02\x0c"},
                             "ab",
                             Outcome::kEditing,
                             "ab\r\x1b[3C\x1b[H\x1b[2J> ab\r\x1b[3C"},
                    EditCase{"KeySplitAcrossFeeds",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x1b", "[", "D", "X\r"},
                             "aXb",
                             Outcome::kLine,
                             "ab\r\x1b[3CXb\r\x1b[4C\x1b[C\n"},
                    EditCase{"SequenceSplitAcrossFeedsAddsNothing",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\x1b[1;", "5C\x1b[<0;1", "0;5Mb"},
                             "ab",
                             Outcome::kEditing,
                             "ab"}),
    caseName<EditCase>);

// Characters: whole ones in UTF-8, bytes elsewhere, bytes of none and
// controls in the listing's forms.
INSTANTIATE_TEST_SUITE_P(
    Characters, LineEditorTest,
    testing::Values(
        EditCase{"Utf8CharacterSplitIsDrawnOnce",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"\xc3", "\xa9\r"},
                 "\xc3\xa9",
                 Outcome::kLine,
                 "\xc3\xa9\n"},
        EditCase{"WideCharacterTakesTwoCells",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"\xe6\xbc\xa2\x02"
                  "a\r"},
                 "a\xe6\xbc\xa2",
                 Outcome::kLine,
                 "\xe6\xbc\xa2\r\x1b[2Ca\xe6\xbc\xa2\r\x1b[3C\x1b[2C\n"},
        EditCase{"WideCharacterInTheLocale",
                 Encoding::kMultibyte,
                 80,
                 "> ",
                 {},
                 {"\xe6\xbc\xa2\x02"
                  "a\r"},
                 "a\xe6\xbc\xa2",
                 Outcome::kLine,
                 "\xe6\xbc\xa2\r\x1b[2Ca\xe6\xbc\xa2\r\x1b[3C\x1b[2C\n"},
        EditCase{"CombiningMarkMovesWithItsCharacter",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"e\xcc\x81\x02x"},
                 "xe\xcc\x81",
                 Outcome::kEditing,
                 "e\xcc\x81\r\x1b[2Cxe\xcc\x81\r\x1b[3C"},
        EditCase{"BackspaceTakesTheMarkWithItsCharacter",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"ae\xcc\x81\x7f"},
                 "a",
                 Outcome::kEditing,
                 "ae\xcc\x81\r\x1b[3C\x1b[J"},
        EditCase{"ByteOfNoCharacter",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"\xc2"
                  "a\x02\x02\x1b[C\r"},
                 "\xc2"
                 "a",
                 Outcome::kLine,
                 "M-Ba\r\x1b[5C\r\x1b[2C\x1b[3C\x1b[C\n"},
        EditCase{"SingleByteCodeset",
                 Encoding::kSingleByte,
                 80,
                 "> ",
                 {},
                 {"\xc3\xa9\x02x\x85"},
                 "\xc3x\x85\xa9",
                 Outcome::kEditing,
                 "\xc3\xa9\r\x1b[3Cx\xa9\r\x1b[4CM-^E\xa9\r\x1b[8C"},
        EditCase{"CLocaleCountsUtf8ByItsBytes",
                 Encoding::kCLocale,
                 80,
                 "> ",
                 {},
                 {"\xc3\xa9\x02x"},
                 "x\xc3\xa9",
                 Outcome::kEditing,
                 "\xc3\xa9\r\x1b[2Cx\xc3\xa9\r\x1b[3C"}),
    caseName<EditCase>);

// A line longer than the row: edited anywhere, by relative moves alone.
INSTANTIATE_TEST_SUITE_P(
    Wrapped, LineEditorTest,
    testing::Values(
        EditCase{"InsertInTheMiddle",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefghijkl\x01X\r"},
                 "Xabcdefghijkl",
                 Outcome::kLine,
                 "abcdefghijkl\x1b[A\r\x1b[2CXabcdefghijkl\x1b[A\r\x1b[3C"
                 "\x1b[B\x1b[2C\n"},
        EditCase{"LeftFromThePendingWrap",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefgh\x02"},
                 "abcdefgh",
                 Outcome::kEditing,
                 "abcdefgh\r\x1b[9C"},
        EditCase{"BackToThePendingWrapThenType",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefgh\x02\x06i\r"},
                 "abcdefghi",
                 Outcome::kLine,
                 "abcdefgh\r\x1b[9Chi\n"},
        EditCase{"LeftOverTheRowBoundary",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefghij\x02\x02\x02"},
                 "abcdefghij",
                 Outcome::kEditing,
                 "abcdefghij\r\x1b[C\r\x1b[A\x1b[9C"},
        EditCase{"BackspaceToThePendingWrap",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefghi\x7f\r"},
                 "abcdefgh",
                 Outcome::kLine,
                 "abcdefghi\x1b[A\x1b[8Ch\x1b[B\r\x1b[J\x1b[A\x1b[9Ch\n"},
        EditCase{"DeleteMovesAWideCharacterBack",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdefgh\xe6\xbc\xa2\x01\x1b[3~"},
                 "bcdefgh\xe6\xbc\xa2",
                 Outcome::kEditing,
                 "abcdefgh\xe6\xbc\xa2\x1b[Abcdefgh\x1b[K\xe6\xbc\xa2\x1b[A"},
        EditCase{"InsertPushesAWideCharacterOn",
                 Encoding::kUtf8,
                 10,
                 "> ",
                 {},
                 {"abcdef\xe6\xbc\xa2\x01X"},
                 "Xabcdef\xe6\xbc\xa2",
                 Outcome::kEditing,
                 "abcdef\xe6\xbc\xa2\r\x1b[2CXabcdef\x1b[K\xe6\xbc\xa2"
                 "\x1b[A\x1b[C"},
        EditCase{"PromptFillsTheRow",
                 Encoding::kUtf8,
                 4,
                 "Abc:",
                 {},
                 {"x\x7f\x01y"},
                 "y",
                 Outcome::kEditing,
                 "x\x1b[A\x1b[2C:\x1b[B\r\x1b[J\x1b[A\x1b[3C:y"}),
    caseName<EditCase>);

// The earlier answers at the same prompt.
INSTANTIATE_TEST_SUITE_P(
    History, LineEditorTest,
    testing::Values(EditCase{"UpRecallsNewestFirstAtThisPromptOnly",
                             Encoding::kUtf8,
                             80,
                             "Artist: ",
                             {{"Artist: ", "Bjork"},
                              {"CD Title: ", "Homogenic"},
                              {"Artist: ", "Moby"}},
                             {"\x1b[A\x1b[A\x1b[A\r"},
                             "Bjork",
                             Outcome::kLine,
                             "Moby\r\x1b[8CBjork\n"},
                    EditCase{"NothingAtAnotherPrompt",
                             Encoding::kUtf8,
                             80,
                             "CD Title: ",
                             {{"Artist: ", "Bjork"}},
                             {"\x1b[A\x10"},
                             "",
                             Outcome::kEditing,
                             ""},
                    EditCase{"DownPastTheNewestGivesBackWhatWasTyped",
                             Encoding::kUtf8,
                             80,
                             "Artist: ",
                             {{"Artist: ", "Moby"}},
                             {"Bj\x10\x0e\x0e"},
                             "Bj",
                             Outcome::kEditing,
                             "Bj\r\x1b[8CMoby\r\x1b[8CBj\x1b[J"},
                    EditCase{"ARecalledAnswerEdited",
                             Encoding::kUtf8,
                             80,
                             "Artist: ",
                             {{"Artist: ", "Moby"}},
                             {"\x1b[A!\r"},
                             "Moby!",
                             Outcome::kLine,
                             "Moby!\n"}),
    caseName<EditCase>);

TEST(LineEditorHistoryTest, AnAnswerEnteredIsRecalledAtTheSamePrompt) {
  EditorMemory memory;
  const History& history = memory.history;
  std::string screen;
  LineEditor::Outcome outcome = Outcome::kEditing;
  for (const char* answer : {"Moby\r", "\r", "Moby\r"}) {
    LineEditor first("Artist: ", memory, Encoding::kUtf8, {80, 0}, {});
    first.feed(answer, outcome, screen);
    ASSERT_EQ(outcome, Outcome::kLine);
  }
  ASSERT_EQ(history.count("Artist: "), 1U);
  LineEditor next("Artist: ", memory, Encoding::kUtf8, {80, 0}, {});
  next.feed("\x1b[A", outcome, screen);
  EXPECT_EQ(next.line(), "Moby");
}

TEST(LineEditorFeedTest, LeavesTheBytesAfterEnterForTheNextAnswer) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 0}, {});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  EXPECT_EQ(editor.feed("ab\x1b[", outcome, screen), 4U);
  EXPECT_EQ(editor.feed("D\rcd", outcome, screen), 2U);
  EXPECT_EQ(outcome, Outcome::kLine);
  EXPECT_EQ(editor.line(), "ab");
}

TEST(LineEditorFeedTest, AKeyAtTheEndOfALongLineWritesItselfAlone) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 0}, {});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed(std::string(50000, 'a'), outcome, screen);
  for (const char* key : {"b", "\xe6\xbc\xa2", "\x7f", "\x02", "\x06"}) {
    screen.clear();
    editor.feed(key, outcome, screen);
    EXPECT_LE(screen.size(), 16U) << key;
  }
}

// The prompt and the line drawn again: at a new width from the prompt's
// row, or after fg on a fresh row, whatever was written meanwhile.
struct DrawCase {
  const char* name;
  int columns;
  std::string typed;
  int newColumns;  // 0: redraw() at the same width
  std::string screen;
};

void PrintTo(const DrawCase& drawCase, std::ostream* out) {
  *out << drawCase.name;
}

class LineEditorDrawTest : public testing::TestWithParam<DrawCase> {};

TEST_P(LineEditorDrawTest, DrawsThePromptAndTheLineAgain) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {GetParam().columns, 0}, {});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed(GetParam().typed, outcome, screen);
  screen.clear();
  if (GetParam().newColumns == 0) {
    editor.redraw(screen);
  } else {
    editor.resize({GetParam().newColumns, 0}, screen);
  }
  EXPECT_EQ(screen, GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Draw, LineEditorDrawTest,
    testing::Values(
        DrawCase{"WiderFromTheSecondRow", 10, "abcdefghijkl", 20,
                 "\x1b[A\r\x1b[J> abcdefghijkl"},
        DrawCase{"NarrowerCursorInPlace", 20, "abcdefghijkl\x01", 5,
                 "\r\x1b[J> abcdefghijkl\x1b[2A\r\x1b[2C"},
        DrawCase{"NarrowerToThePendingWrap", 20, "abcdefgh", 5,
                 "\r\x1b[J> abcdefgh"},
        DrawCase{"AfterFgCursorInPlace", 80, "ab\x02", 0, "\r\n> ab\r\x1b[3C"},
        DrawCase{"AfterFgWithAShownForm", 80, "\x16\x1b", 0, "\r\n> ^["}),
    caseName<DrawCase>);

}  // namespace

}  // namespace media_collection
