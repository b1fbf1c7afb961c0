#include "editor/line_editor.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_memory.h"
#include "editor/history.h"
#include "editor/keys.h"
#include "editor/offer.h"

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
        KeyCase{"Tab", "\t", 1, EditKey::kComplete},
        KeyCase{"Character", "\xc3\xa9x", 2, EditKey::kCharacter},
        KeyCase{"CtrlG", "\x07", 1, EditKey::kAbort},
        KeyCase{"CtrlT", "\x14", 1, EditKey::kTranspose},
        KeyCase{"CtrlY", "\x19", 1, EditKey::kYank},
        KeyCase{"CtrlR", "\x12", 1, EditKey::kSearch},
        KeyCase{"OtherControl", "\x1f", 1, EditKey::kIgnored},
        KeyCase{"CtrlRightXterm", "\x1b[1;5Cx", 6, EditKey::kWordRight},
        KeyCase{"CtrlLeftXterm", "\x1b[1;5D", 6, EditKey::kWordLeft},
        KeyCase{"AltLeftXterm", "\x1b[1;3D", 6, EditKey::kWordLeft},
        KeyCase{"AltRightXterm", "\x1b[1;3C", 6, EditKey::kWordRight},
        KeyCase{"CtrlAltLeft", "\x1b[1;7D", 6, EditKey::kWordLeft},
        KeyCase{"ShiftCtrlRight", "\x1b[1;6C", 6, EditKey::kWordRight},
        KeyCase{"AllModifiersLeft", "\x1b[1;8D", 6, EditKey::kWordLeft},
        KeyCase{"ShiftLeftIsLeft", "\x1b[1;2D", 6, EditKey::kLeft},
        KeyCase{"ShiftRightIsRight", "\x1b[1;2C", 6, EditKey::kRight},
        KeyCase{"CtrlUpIsUp", "\x1b[1;5A", 6, EditKey::kPrevious},
        KeyCase{"AltDownIsDown", "\x1b[1;3B", 6, EditKey::kNext},
        KeyCase{"CtrlHomeIsHome", "\x1b[1;5H", 6, EditKey::kHome},
        KeyCase{"ShiftEndIsEnd", "\x1b[1;2F", 6, EditKey::kEnd},
        KeyCase{"CtrlHomeTildeIsHome", "\x1b[1;5~", 6, EditKey::kHome},
        KeyCase{"ModifierOutOfRange", "\x1b[1;9D", 6, EditKey::kIgnored},
        KeyCase{"ModifierOnAnotherNumber", "\x1b[2;5D", 6, EditKey::kIgnored},
        KeyCase{"RxvtCtrlLeft", "\x1bOdx", 3, EditKey::kWordLeft},
        KeyCase{"RxvtCtrlRight", "\x1bOc", 3, EditKey::kWordRight},
        KeyCase{"RxvtCtrlUpIsUp", "\x1bOa", 3, EditKey::kPrevious},
        KeyCase{"RxvtShiftLeftIsLeft", "\x1b[d", 3, EditKey::kLeft},
        KeyCase{"RxvtShiftRightIsRight", "\x1b[c", 3, EditKey::kRight},
        KeyCase{"RxvtCtrlHome", "\x1b[7^", 4, EditKey::kHome},
        KeyCase{"RxvtCtrlEnd", "\x1b[8^", 4, EditKey::kEnd},
        KeyCase{"RxvtCtrlShiftHome", "\x1b[7@", 4, EditKey::kHome},
        KeyCase{"RxvtShiftHomeEndsAtItsDollar", "\x1b[7$x", 4, EditKey::kHome},
        KeyCase{"RxvtShiftEnd", "\x1b[8$", 4, EditKey::kEnd},
        KeyCase{"RxvtCtrlDelete", "\x1b[3^", 4, EditKey::kIgnored},
        KeyCase{"AltLeftAfterAnEscape", "\x1b\x1b[Dx", 4, EditKey::kWordLeft},
        KeyCase{"AltRightAfterAnEscapeSs3", "\x1b\x1bOC", 4,
                EditKey::kWordRight},
        KeyCase{"AltUpAfterAnEscapeIsUp", "\x1b\x1b[A", 4, EditKey::kPrevious},
        KeyCase{"AltCtrlLeftAfterAnEscape", "\x1b\x1b[1;5D", 7,
                EditKey::kWordLeft},
        KeyCase{"AltInsertAfterAnEscape", "\x1b\x1b[2~", 5, EditKey::kIgnored},
        KeyCase{"EscapeEscapeLetter", "\x1b\x1bx", 2, EditKey::kIgnored},
        KeyCase{"EscapeEscapeCut", "\x1b\x1b", 0, EditKey::kIgnored},
        KeyCase{"EscapeEscapeCsiCut", "\x1b\x1b[", 0, EditKey::kIgnored},
        KeyCase{"AltB",
                "\x1b"
                "bx",
                2, EditKey::kWordLeft},
        KeyCase{"AltUpperB",
                "\x1b"
                "B",
                2, EditKey::kWordLeft},
        KeyCase{"AltF",
                "\x1b"
                "f",
                2, EditKey::kWordRight},
        KeyCase{"AltD",
                "\x1b"
                "d",
                2, EditKey::kCutWordRight},
        KeyCase{"AltBackspace", "\x1b\x7f", 2, EditKey::kCutWordLeft},
        KeyCase{"AltCtrlH", "\x1b\x08", 2, EditKey::kCutWordLeft},
        KeyCase{"PasteStart", "\x1b[200~x", 6, EditKey::kPasteStart},
        KeyCase{"PasteEndOutsideAPaste", "\x1b[201~", 6, EditKey::kPasteEnd},
        KeyCase{"PasteStartCut", "\x1b[200", 0, EditKey::kIgnored},
        KeyCase{"ModifiedPasteStart", "\x1b[200;5~", 8, EditKey::kIgnored},
        KeyCase{"ShiftTab", "\x1b[Z", 3, EditKey::kIgnored},
        KeyCase{"Insert", "\x1b[2~", 4, EditKey::kIgnored},
        KeyCase{"PageUp", "\x1b[5~", 4, EditKey::kIgnored},
        KeyCase{"PageDown", "\x1b[6~", 4, EditKey::kIgnored},
        KeyCase{"F5", "\x1b[15~", 5, EditKey::kIgnored},
        KeyCase{"ModifiedDelete", "\x1b[3;2~", 6, EditKey::kIgnored},
        KeyCase{"Intermediate", "\x1b[1 qx", 5, EditKey::kIgnored},
        KeyCase{"F1Ss3", "\x1bOPx", 3, EditKey::kIgnored},
        KeyCase{"LinuxF1", "\x1b[[Ax", 4, EditKey::kIgnored},
        KeyCase{"LinuxF1Alone", "\x1b[[A", 4, EditKey::kIgnored},
        KeyCase{"X10Mouse", "\x1b[M \r\rx", 6, EditKey::kIgnored},
        KeyCase{"X10MouseAlone", "\x1b[M !!", 6, EditKey::kIgnored},
        KeyCase{"SgrMouse", "\x1b[<0;12;5Mx", 10, EditKey::kIgnored},
        KeyCase{"SgrMouseRelease", "\x1b[<0;12;5m", 10, EditKey::kIgnored},
        KeyCase{"AltOtherLetter",
                "\x1b"
                "xy",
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

// Within a bracketed paste: only its end marker and a line end are keys.
class ReadPastedKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(ReadPastedKeyTest, TakesEveryOtherByteAsACharacter) {
  const KeyRead read = readPastedKey(GetParam().bytes, Encoding::kUtf8);
  EXPECT_EQ(read.length, GetParam().length);
  if (read.length != 0) {
    EXPECT_EQ(read.key, GetParam().key);
  }
}

INSTANTIATE_TEST_SUITE_P(
    PastedKeys, ReadPastedKeyTest,
    testing::Values(
        KeyCase{"EndMarker", "\x1b[201~x", 6, EditKey::kPasteEnd},
        KeyCase{"EndMarkerAlone", "\x1b[201~", 6, EditKey::kPasteEnd},
        KeyCase{"StartMarkerIsText", "\x1b[200~", 1, EditKey::kCharacter},
        KeyCase{"ArrowIsText", "\x1b[A", 1, EditKey::kCharacter},
        KeyCase{"EscapeAloneMayBeTheMarker", "\x1b", 0, EditKey::kCharacter},
        KeyCase{"MarkerCut", "\x1b[201", 0, EditKey::kCharacter},
        KeyCase{"MarkerBrokenOff", "\x1b[20x", 1, EditKey::kCharacter},
        KeyCase{"EscapeThenALetter", "\x1bx", 1, EditKey::kCharacter},
        KeyCase{"Tab", "\t", 1, EditKey::kCharacter},
        KeyCase{"CtrlV", "\x16x", 1, EditKey::kCharacter},
        KeyCase{"CtrlU", "\x15", 1, EditKey::kCharacter},
        KeyCase{"Delete", "\x7f", 1, EditKey::kCharacter},
        KeyCase{"CarriageReturn", "\rx", 1, EditKey::kEnter},
        KeyCase{"LineFeed", "\n", 1, EditKey::kEnter},
        KeyCase{"Character", "\xc3\xa9x", 2, EditKey::kCharacter},
        KeyCase{"CharacterCut", "\xc3", 0, EditKey::kCharacter},
        KeyCase{"ByteOfNoCharacter", "\xc3x", 1, EditKey::kCharacter}),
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

TEST(HistoryTest, KeepsAThousandAnswersPerPromptTheOldestDropped) {
  History history;
  for (int answer = 0; answer <= 1000; ++answer) {
    history.add("Artist: ", std::to_string(answer));
  }
  history.add("Title: ", "kept");
  EXPECT_EQ(history.count("Artist: "), 1000U);
  EXPECT_EQ(history.recall("Artist: ", 0), "1000");
  EXPECT_EQ(history.recall("Artist: ", 999), "1");
  EXPECT_EQ(history.recall("Artist: ", 1000), "");
  EXPECT_EQ(history.recall("Title: ", 0), "kept");
}

// How the bytes typed reach the editor: each key in a feed of its own, as
// keys typed one by one do, or in the pieces given, as a paste or a burst
// of keys read at once.
enum class Feeding { kKeyByKey, kAsGiven };

// One answer edited: the bytes typed, fed key by key or in the pieces
// given, after the earlier answers; the line, the last outcome and every
// byte drawn.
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
  Feeding feeding = Feeding::kKeyByKey;
};

// The keys of piece, each alone; a key cut short by its end, as it is.
std::vector<std::string> keysOf(std::string_view piece, Encoding encoding) {
  std::vector<std::string> keys;
  while (!piece.empty()) {
    std::size_t length = readKey(piece, encoding).length;
    length = length == 0 ? piece.size() : length;
    keys.emplace_back(piece.substr(0, length));
    piece.remove_prefix(length);
  }
  return keys;
}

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
  for (const auto& [prompt, answer] : edit.earlier) {
    memory.history.add(prompt, answer);
  }
  LineEditor editor(edit.prompt, memory, edit.encoding, {edit.columns, 0},
                    Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  for (const std::string& piece : edit.typed) {
    const std::vector<std::string> feeds = edit.feeding == Feeding::kAsGiven
                                               ? std::vector<std::string>{piece}
                                               : keysOf(piece, edit.encoding);
    for (const std::string& feed : feeds) {
      EXPECT_EQ(editor.feed(feed, outcome, screen), feed.size());
    }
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
                             {"Night Lines \x16\t\x17"},
                             "Night ",
                             Outcome::kEditing,
                             "Night Lines ^I\r\x1b[8C\x1b[J"},
                    EditCase{"CtrlWOnALineOfOneWord",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x17"},
                             "",
                             Outcome::kEditing,
                             "abc\r\x1b[2C\x1b[J"},
                    EditCase{"CtrlWInTheMiddle",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab cd\x02\x17"},
                             "ab d",
                             Outcome::kEditing,
                             "ab cd\r\x1b[6C\r\x1b[5Cd\x1b[J\r\x1b[5C"},
                    EditCase{"TabAloneChangesNothingWithoutCandidates",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\t\tb\r"},
                             "ab",
                             Outcome::kLine,
                             "ab\n"},
                    EditCase{"CtrlVTabIsShownAsTheListingShowsIt",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"a\x16\tb\r"},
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
        EditCase{"CombiningAccentTypedFirstThenDeletedLeavesNothing",
                 Encoding::kUtf8,
                 80,
                 "Artist: ",
                 {},
                 {"\xcc\x81\x7f"
                  "Clean"},
                 "Clean",
                 Outcome::kEditing,
                 "\xcc\x81\r\x1b[7C Clean"},
        EditCase{"CombiningAccentTypedFirstJoinsACharacterPutBeforeIt",
                 Encoding::kUtf8,
                 80,
                 "Artist: ",
                 {},
                 {"\xcc\x81\x01"
                  "e"},
                 "e\xcc\x81",
                 Outcome::kEditing,
                 "\xcc\x81\r\x1b[7C e\xcc\x81"},
        EditCase{"BytesJoinedIntoOneCharacterAreDrawnAsIt",
                 Encoding::kUtf8,
                 80,
                 "> ",
                 {},
                 {"\x16\xc3\xa9"},
                 "\xc3\xa9",
                 Outcome::kEditing,
                 "M-C\r\x1b[2C\xc3\xa9\x1b[J"},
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
        EditCase{"FirstCharacterFillsTheRowThenLeftAndRight",
                 Encoding::kUtf8,
                 5,
                 "Abcd",
                 {},
                 {"x\x02\x06"},
                 "x",
                 Outcome::kEditing,
                 "x\r\x1b[4Cx"},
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

// Keys read at once: drawn together, once, at the end of the feed.
INSTANTIATE_TEST_SUITE_P(
    Together, LineEditorTest,
    testing::Values(EditCase{"KeysOfOneFeedDrawnOnce",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"Bjrk\x1b[D\x1bODo\r"},
                             "Bjork",
                             Outcome::kLine,
                             "Bjork\n",
                             Feeding::kAsGiven},
                    EditCase{"PasteIntoTheMiddleDrawnOnce",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab\x02", "xyz\x02"},
                             "axyzb",
                             Outcome::kEditing,
                             "ab\r\x1b[3Cxyzb\r\x1b[5C",
                             Feeding::kAsGiven},
                    EditCase{"TypedAndRubbedOutInOneFeedDrawsNothing",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc\x7f\x7f\x7f"},
                             "",
                             Outcome::kEditing,
                             "",
                             Feeding::kAsGiven},
                    EditCase{"CutInOneFeedThenTheEndDrawsWhatIsLeft",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"abc", "\x15\x04"},
                             "",
                             Outcome::kEnd,
                             "abc\r\x1b[2C\x1b[J",
                             Feeding::kAsGiven},
                    EditCase{"ClearScreenDrawsTheFeedOnce",
                             Encoding::kUtf8,
                             80,
                             "> ",
                             {},
                             {"ab",
                              "c\x0c"
                              "d"},
                             "abcd",
                             Outcome::kEditing,
                             "ab\x1b[H\x1b[2J> abcd",
                             Feeding::kAsGiven}),
    caseName<EditCase>);

TEST(LineEditorHistoryTest, AnAnswerEnteredIsRecalledAtTheSamePrompt) {
  EditorMemory memory;
  std::string screen;
  LineEditor::Outcome outcome = Outcome::kEditing;
  for (const char* answer : {"Moby\r", "\r", "Moby\r"}) {
    LineEditor first("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
    first.feed(answer, outcome, screen);
    ASSERT_EQ(outcome, Outcome::kLine);
  }
  ASSERT_EQ(memory.history.count("Artist: "), 1U);
  LineEditor next("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  next.feed("\x1b[A", outcome, screen);
  EXPECT_EQ(next.line(), "Moby");
}

TEST(LineEditorHistoryTest, AConsolesOwnHistoryIsKeptAndRecalled) {
  History history;
  history.add("Artist: ", "Bjork");
  std::string screen;
  LineEditor::Outcome outcome = Outcome::kEditing;
  LineEditor first("Artist: ", history, Encoding::kUtf8, 80);
  first.feed("\x1b[A\x1b[A!\r", outcome, screen);
  ASSERT_EQ(outcome, Outcome::kLine);
  EXPECT_EQ(history.recall("Artist: ", 0), "Bjork!");
}

TEST(LineEditorFeedTest, LeavesTheBytesAfterEnterForTheNextAnswer) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  EXPECT_EQ(editor.feed("ab\x1b[", outcome, screen), 4U);
  EXPECT_EQ(editor.feed("D\rcd", outcome, screen), 2U);
  EXPECT_EQ(outcome, Outcome::kLine);
  EXPECT_EQ(editor.line(), "ab");
}

TEST(LineEditorFeedTest, AKeyAtTheEndOfALongLineWritesItselfAlone) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed(std::string(50000, 'a'), outcome, screen);
  for (const char* key : {"b", "\xe6\xbc\xa2", "\x7f", "\x02", "\x06"}) {
    screen.clear();
    editor.feed(key, outcome, screen);
    EXPECT_LE(screen.size(), 16U) << key;
  }
}

// An answer that starts filled in, drawn by start(), then edited, and left
// by Enter or by Ctrl-C.
struct StartCase {
  const char* name;
  std::string start;
  std::string typed;
  bool interrupted;
  std::string line;
  std::string screen;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
  *out << startCase.name;
}

class LineEditorStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(LineEditorStartTest, DrawsTheStartThenEditsIt) {
  const StartCase& edit = GetParam();
  EditorMemory memory;
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24},
                    Offer{edit.start, {}});
  EXPECT_EQ(editor.line(), edit.start);
  std::string screen;
  editor.start(screen);
  Outcome outcome = Outcome::kEditing;
  for (const char& key : edit.typed) {
    editor.feed(std::string(1, key), outcome, screen);
  }
  if (edit.interrupted) {
    memory.pasting = true;
    editor.interrupt(screen);
    EXPECT_FALSE(memory.pasting) << "a paste cut by Ctrl-C is over";
  }
  EXPECT_EQ(editor.line(), edit.line);
  EXPECT_EQ(screen, edit.screen);
}

INSTANTIATE_TEST_SUITE_P(
    Start, LineEditorStartTest,
    testing::Values(
        StartCase{"EnterKeepsTheStart", "Bjork", "\r", false, "Bjork",
                  "Bjork\n"},
        StartCase{"EmptyStartDrawsNothing", "", "", false, "", ""},
        StartCase{"StartEditedAtItsEnd", "Bjork", "\x7f\x7fn", false, "Bjon",
                  "Bjork\r\x1b[12C\x1b[J\r\x1b[11C\x1b[Jn"},
        StartCase{"StartWithAControlShown", "a\x1b", "", false, "a\x1b", "a^["},
        StartCase{"InterruptedAtTheEnd", "Bjork", "", true, "Bjork", "Bjork^C"},
        StartCase{"InterruptedInTheMiddleGoesToTheEnd", "Bjork", "\x01\x06",
                  true, "Bjork", "Bjork\r\x1b[8C\x1b[C\x1b[4C^C"}),
    caseName<StartCase>);

TEST(LineEditorFeedTest,
     AKeyAtTheStartOfALineTallerThanTheScreenDrawsAScreenful) {
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {10, 5}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed(std::string(1000, 'a'), outcome, screen);
  editor.feed("\x01", outcome, screen);
  screen.clear();
  editor.feed("b", outcome, screen);
  EXPECT_EQ(editor.line(), "b" + std::string(1000, 'a'));
  EXPECT_LE(screen.size(), 80U) << "five rows of ten and the moves";
}

// What keys do to a line that starts filled in: where the cursor goes (an X
// typed there shows it), what is cut, and what Ctrl-Y puts back. Every key
// is fed alone; the screen is the session tests' to check.
struct KeyEffectCase {
  const char* name;
  std::string start;
  std::string typed;
  std::string line;
  std::string cut;
  std::string cutBefore = {};
};

void PrintTo(const KeyEffectCase& effect, std::ostream* out) {
  *out << effect.name;
}

class LineEditorKeyEffectTest : public testing::TestWithParam<KeyEffectCase> {};

TEST_P(LineEditorKeyEffectTest, ChangesTheLineAndTheCut) {
  const KeyEffectCase& effect = GetParam();
  EditorMemory memory;
  memory.cut = effect.cutBefore;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24},
                    Offer{effect.start, {}});
  std::string screen;
  editor.start(screen);
  Outcome outcome = Outcome::kEditing;
  for (const std::string& key : keysOf(effect.typed, Encoding::kUtf8)) {
    editor.feed(key, outcome, screen);
  }
  EXPECT_EQ(editor.line(), effect.line);
  EXPECT_EQ(memory.cut, effect.cut);
}

constexpr const char* kAltB =
    "\x1b"
    "b";
constexpr const char* kAltF =
    "\x1b"
    "f";
constexpr const char* kAltD =
    "\x1b"
    "d";
constexpr const char* kAltBackspace = "\x1b\x7f";

std::string keys(std::initializer_list<std::string_view> each) {
  std::string joined;
  for (const std::string_view key : each) {
    joined += key;
  }
  return joined;
}

INSTANTIATE_TEST_SUITE_P(
    Words, LineEditorKeyEffectTest,
    testing::Values(
        KeyEffectCase{"AltBToTheWordsStart", "one two", keys({kAltB, "X"}),
                      "one Xtwo", ""},
        KeyEffectCase{"AltBTwice", "one two three", keys({kAltB, kAltB, "X"}),
                      "one Xtwo three", ""},
        KeyEffectCase{"AltBOverBlanksAndPunctuation", "one  two,  ",
                      keys({kAltB, "X"}), "one  Xtwo,  ", ""},
        KeyEffectCase{"AltBAtTheStartStays", "one", keys({"\x01", kAltB, "X"}),
                      "Xone", ""},
        KeyEffectCase{"AltBPastTheFirstWordToTheStart", "  one",
                      keys({kAltB, kAltB, "X"}), "X  one", ""},
        KeyEffectCase{"CtrlLeftXterm", "one two", "\x1b[1;5DX", "one Xtwo", ""},
        KeyEffectCase{"AltLeftAfterAnEscape", "one two", "\x1b\x1b[DX",
                      "one Xtwo", ""},
        KeyEffectCase{"CtrlLeftRxvt", "one two", "\x1bOdX", "one Xtwo", ""},
        KeyEffectCase{"AltFToTheWordsEnd", "one two",
                      keys({"\x01", kAltF, "X"}), "oneX two", ""},
        KeyEffectCase{"AltFOverBlanksToTheNextWordsEnd", "one  two",
                      keys({"\x01", kAltF, kAltF, "X"}), "one  twoX", ""},
        KeyEffectCase{"AltFAtTheEndStays", "one", keys({kAltF, "X"}), "oneX",
                      ""},
        KeyEffectCase{"AltFPastTrailingBlanksToTheEnd", "one  ",
                      keys({"\x01", kAltF, kAltF, "X"}), "one  X", ""},
        KeyEffectCase{"CtrlRightXterm", "one two", "\x01\x1b[1;5CX", "oneX two",
                      ""},
        KeyEffectCase{"AltRightXterm", "one two", "\x01\x1b[1;3CX", "oneX two",
                      ""},
        KeyEffectCase{"ShiftLeftIsLeft", "one two", "\x1b[1;2DX", "one twXo",
                      ""},
        KeyEffectCase{"WordsApartByATab", "one\ttwo", keys({kAltB, "X"}),
                      "one\tXtwo", ""},
        KeyEffectCase{"WideCharactersAreLetters",
                      "\xe6\xbc\xa2\xe5\xad\x97 \xe3\x81\x8b",
                      keys({kAltB, "X", "\x01", kAltF, "Y"}),
                      "\xe6\xbc\xa2\xe5\xad\x97Y X\xe3\x81\x8b", ""},
        KeyEffectCase{"PunctuationIsNoLetter", "a-b", keys({kAltB, "X"}),
                      "a-Xb", ""},
        KeyEffectCase{"DigitsAreOfAWord", "track 12", keys({kAltB, "X"}),
                      "track X12", ""},
        KeyEffectCase{"AMarkStaysWithItsLetter", "cafe\xcc\x81 bar",
                      keys({"\x01", kAltF, "X"}), "cafe\xcc\x81X bar", ""}),
    [](const testing::TestParamInfo<KeyEffectCase>& param) {
      return std::string(param.param.name);
    });

INSTANTIATE_TEST_SUITE_P(
    Cuts, LineEditorKeyEffectTest,
    testing::Values(
        KeyEffectCase{"CtrlUThenCtrlY", "one two", "\x15\x19", "one two",
                      "one two"},
        KeyEffectCase{"CtrlKThenCtrlYAtTheStart", "one two",
                      keys({kAltB, "\x0b", "\x01", "\x19"}), "twoone ", "two"},
        KeyEffectCase{"CtrlWThenCtrlYAtTheStart", "one two", "\x17\x01\x19",
                      "twoone ", "two"},
        KeyEffectCase{"CtrlWOnOneWordThenCtrlY", "abc", "\x17\x19", "abc",
                      "abc"},
        KeyEffectCase{"AltDCutsTheWordAfter", "one two", keys({"\x01", kAltD}),
                      " two", "one"},
        KeyEffectCase{"AltDFromTheWordsEndCutsTheNext", "one two",
                      keys({"\x01", kAltF, kAltD}), "one", " two"},
        KeyEffectCase{"AltBackspaceCutsTheWordBefore", "one two", kAltBackspace,
                      "one ", "two"},
        KeyEffectCase{"EscapeCtrlHCutsTheWordBefore", "one two,", "\x1b\x08",
                      "one ", "two,"},
        KeyEffectCase{"BackwardCutsInARowJoin", "one two three", "\x17\x17\x19",
                      "one two three", "two three"},
        KeyEffectCase{"ForwardCutsInARowJoin", "one two three",
                      keys({"\x01", kAltD, kAltD}), " three", "one two"},
        KeyEffectCase{"CutsEachWayJoin", "one two three",
                      keys({kAltB, kAltB, "\x0b", "\x15"}), "",
                      "one two three"},
        KeyEffectCase{"AKeyBetweenCutsStartsAfresh", "one two", "\x17\x02\x17",
                      " ", "one"},
        KeyEffectCase{"CtrlYWithNothingCut", "ab", "\x19", "ab", ""},
        KeyEffectCase{"ACutOfNothingKeepsTheCut", "ab", "\x0b\x19", "abold",
                      "old", "old"},
        KeyEffectCase{"CtrlYInTheMiddle", "ad", "\x02\x19", "abcd", "bc",
                      "bc"}),
    [](const testing::TestParamInfo<KeyEffectCase>& param) {
      return std::string(param.param.name);
    });

INSTANTIATE_TEST_SUITE_P(
    Transpose, LineEditorKeyEffectTest,
    testing::Values(
        KeyEffectCase{"AtTheEndTheLastTwo", "ab", "\x14X", "baX", ""},
        KeyEffectCase{"InTheMiddleAroundTheCursorWhichMovesOn", "abc",
                      "\x02\x02\x14X", "baXc", ""},
        KeyEffectCase{"AtTheStartNothing", "abc", "\x01\x14X", "Xabc", ""},
        KeyEffectCase{"OneCharacterNothing", "a", "\x14X", "aX", ""},
        KeyEffectCase{"EmptyNothing", "", "\x14X", "X", ""},
        KeyEffectCase{"WholeCharactersAndMarks",
                      "\xe6\xbc\xa2"
                      "e\xcc\x81",
                      "\x14", "e\xcc\x81\xe6\xbc\xa2", ""}),
    [](const testing::TestParamInfo<KeyEffectCase>& param) {
      return std::string(param.param.name);
    });

// Ctrl-R at "Artist: ", the earlier answers there Bjork, Moby, Bonobo
// (the newest), and an album at another prompt: each key fed alone; what
// the terminal shows before the line, the line and the cursor after them.
struct SearchCase {
  const char* name;
  std::vector<std::string> typed;
  std::string shownPrompt;
  std::string line;
  std::size_t cursor;
  Outcome outcome = Outcome::kEditing;
};

void PrintTo(const SearchCase& search, std::ostream* out) {
  *out << search.name;
}

class LineEditorSearchTest : public testing::TestWithParam<SearchCase> {};

TEST_P(LineEditorSearchTest, FindsTheAnswersOfThisPromptBack) {
  const SearchCase& search = GetParam();
  EditorMemory memory;
  for (const char* answer : {"Bjork", "Moby", "Bonobo"}) {
    memory.history.add("Artist: ", answer);
  }
  memory.history.add("CD Title: ", "Homogenic");
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  for (const std::string& key : search.typed) {
    editor.feed(key, outcome, screen);
  }
  EXPECT_EQ(editor.shownPrompt(), search.shownPrompt);
  EXPECT_EQ(editor.line(), search.line);
  EXPECT_EQ(editor.cursor(), search.cursor);
  EXPECT_EQ(outcome, search.outcome);
}

constexpr const char* kSearching = "(reverse-i-search)`";
constexpr const char* kFailing = "(failed reverse-i-search)`";

std::string searchPrompt(const char* kind, const char* query) {
  return std::string(kind) + query + "': ";
}

INSTANTIATE_TEST_SUITE_P(
    Search, LineEditorSearchTest,
    testing::Values(SearchCase{"CtrlRAloneShowsTheLineAsItIs",
                               {"ab", "\x12"},
                               searchPrompt(kSearching, ""),
                               "ab",
                               2},
                    SearchCase{"TheNewestAnswerItsLastPlace",
                               {"\x12", "o"},
                               searchPrompt(kSearching, "o"),
                               "Bonobo",
                               5},
                    SearchCase{"TypingNarrows",
                               {"\x12", "o", "b", "y"},
                               searchPrompt(kSearching, "oby"),
                               "Moby",
                               1},
                    SearchCase{"CtrlRAgainFindsOlderPlacesThenOlderAnswers",
                               {"\x12", "o", "\x12", "\x12", "\x12"},
                               searchPrompt(kSearching, "o"),
                               "Moby",
                               1},
                    SearchCase{"NothingFoundFails",
                               {"ab", "\x12", "x", "y"},
                               searchPrompt(kFailing, "xy"),
                               "ab",
                               2},
                    SearchCase{"FailingKeepsTheLastAnswerFound",
                               {"\x12", "B", "o", "x"},
                               searchPrompt(kFailing, "Box"),
                               "Bonobo",
                               0},
                    SearchCase{"BackspaceShortensWhatIsSought",
                               {"\x12", "B", "o", "x", "\x7f"},
                               searchPrompt(kSearching, "Bo"),
                               "Bonobo",
                               0},
                    SearchCase{"BackspaceToNothing",
                               {"\x12", "M", "\x7f"},
                               searchPrompt(kSearching, ""),
                               "Moby",
                               0},
                    SearchCase{"CtrlRPastTheOldestFails",
                               {"\x12", "j", "\x12"},
                               searchPrompt(kFailing, "j"),
                               "Bjork",
                               1},
                    SearchCase{"OnlyThisPromptsAnswers",
                               {"\x12", "H"},
                               searchPrompt(kFailing, "H"),
                               "",
                               0},
                    SearchCase{"EnterTakesTheAnswerFound",
                               {"\x12", "j", "o", "\r"},
                               "Artist: ",
                               "Bjork",
                               5,
                               Outcome::kLine},
                    SearchCase{"CtrlGGivesBackTheAnswer",
                               {"ty", "\x02", "\x12", "M", "\x07"},
                               "Artist: ",
                               "ty",
                               1},
                    SearchCase{"EscAloneGivesBackTheAnswer",
                               {"ty", "\x12", "M", "\x1b"},
                               "Artist: ",
                               "ty",
                               2},
                    SearchCase{"AnotherKeyEndsTheSearchThenActs",
                               {"\x12", "M", "\x1b[C", "!"},
                               "Artist: ",
                               "M!oby",
                               2},
                    SearchCase{"CtrlAEndsTheSearchThenActs",
                               {"\x12", "b", "y", "\x01", "X"},
                               "Artist: ",
                               "XMoby",
                               1},
                    SearchCase{"DownAfterTheSearchGoesToANewerAnswer",
                               {"\x12", "j", "\x1b[B"},
                               "Artist: ",
                               "Moby",
                               4},
                    SearchCase{"DownPastTheNewestGivesBackWhatWasTyped",
                               {"ty", "\x12", "M", "\x1b[B", "\x1b[B"},
                               "Artist: ",
                               "ty",
                               2}),
    caseName<SearchCase>);

TEST(LineEditorSearchTest, PassesOverAnOlderAnswerTheSameAsTheOneFound) {
  EditorMemory memory;
  for (const char* answer : {"Moby", "Bjork", "Moby"}) {
    memory.history.add("Artist: ", answer);
  }
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  for (const char* key : {"\x12", "M", "\x12"}) {
    editor.feed(key, outcome, screen);
  }
  EXPECT_EQ(editor.shownPrompt(), searchPrompt(kFailing, "M"));
  EXPECT_EQ(editor.line(), "Moby");
}

TEST(LineEditorSearchTest, CtrlRWithNothingSoughtSeeksTheLastSearchAgain) {
  EditorMemory memory;
  for (const char* answer : {"Bjork", "Moby"}) {
    memory.history.add("Artist: ", answer);
  }
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  LineEditor first("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  for (const char* key : {"\x12", "j", "\r"}) {
    first.feed(key, outcome, screen);
  }
  LineEditor next("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  for (const char* key : {"\x12", "\x12"}) {
    next.feed(key, outcome, screen);
  }
  EXPECT_EQ(next.shownPrompt(), searchPrompt(kSearching, "j"));
  EXPECT_EQ(next.line(), "Bjork");
}

TEST(LineEditorSearchTest, IsDrawnAsReadlineDrawsIt) {
  EditorMemory memory;
  memory.history.add("Artist: ", "Moby");
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed("\x12", outcome, screen);
  EXPECT_EQ(screen, "\r(reverse-i-search)`': ");
  screen.clear();
  editor.feed("b", outcome, screen);
  EXPECT_EQ(screen, "\r(reverse-i-search)`b': Moby\r\x1b[25C");
  screen.clear();
  editor.feed("\x1b[C", outcome, screen);
  EXPECT_EQ(screen, "\rArtist: Moby\x1b[J\r\x1b[11C");
  screen.clear();
  editor.interrupt(screen);
  EXPECT_EQ(screen, "\x1b[C^C");
}

TEST(LineEditorSearchTest, CtrlCWhileSearchingGoesToTheEndOfWhatIsShown) {
  EditorMemory memory;
  memory.history.add("Artist: ", "Moby");
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed("\x12", outcome, screen);
  editor.feed("M", outcome, screen);
  screen.clear();
  editor.interrupt(screen);
  EXPECT_EQ(screen, "\x1b[4C^C");
}

// A bracketed paste: what it holds goes in as characters, controls in
// their visible forms; a line end still ends the answer.
TEST(LineEditorPasteTest, TakesTabEscapeAndControlsAsCharactersAndEndsAtCR) {
  EditorMemory memory;
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  const std::string pasted =
      "\x1b[200~one\ttwo\x1b[Athree\x15\x7f\rfour\x1b[201~ five\r";
  LineEditor first("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  const std::size_t taken = first.feed(pasted, outcome, screen);
  EXPECT_EQ(outcome, Outcome::kLine);
  EXPECT_EQ(first.line(), "one\ttwo\x1b[Athree\x15\x7f");
  EXPECT_EQ(screen, "one^Itwo^[[Athree^U^?\n");
  EXPECT_TRUE(memory.pasting) << "the paste goes on into the next answer";
  screen.clear();
  LineEditor next("CD Title: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  EXPECT_EQ(next.feed(std::string_view(pasted).substr(taken), outcome, screen),
            pasted.size() - taken);
  EXPECT_EQ(outcome, Outcome::kLine);
  EXPECT_EQ(next.line(), "four five");
  EXPECT_EQ(screen, "four five\n");
  EXPECT_FALSE(memory.pasting);
}

TEST(LineEditorPasteTest, AMarkerCutAtEveryByteIsOneMarker) {
  const std::string typed = "x\x1b[200~a\tb\x1b[201~\x1b[D\x1b[Dc";
  for (std::size_t cut = 1; cut < typed.size(); ++cut) {
    EditorMemory memory;
    std::string screen;
    Outcome outcome = Outcome::kEditing;
    LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
    editor.feed(typed.substr(0, cut), outcome, screen);
    editor.feed(typed.substr(cut), outcome, screen);
    EXPECT_EQ(editor.line(), "xac\tb") << "cut after byte " << cut;
    EXPECT_FALSE(memory.pasting) << "cut after byte " << cut;
    EXPECT_EQ(screen.find("200"), std::string::npos) << "cut after " << cut;
  }
}

TEST(LineEditorPasteTest, WithoutItsEndMarkerEverythingAfterIsText) {
  EditorMemory memory;
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  LineEditor first("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  first.feed("\x1b[200~abc\x1b[20", outcome, screen);
  first.feed("x\r", outcome, screen);
  EXPECT_EQ(first.line(), "abc\x1b[20x");
  LineEditor next("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  next.feed("\x1b[A\x04", outcome, screen);
  EXPECT_EQ(outcome, Outcome::kEditing);
  EXPECT_EQ(next.line(), "\x1b[A\x04");
  EXPECT_TRUE(memory.pasting);
}

TEST(LineEditorPasteTest, AnEndMarkerOutsideAPasteChangesNothing) {
  EditorMemory memory;
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  editor.feed("a\x1b[201~b", outcome, screen);
  EXPECT_EQ(editor.line(), "ab");
  EXPECT_FALSE(memory.pasting);
}

TEST(LineEditorCutTest, TheCutOutlivesTheAnswer) {
  EditorMemory memory;
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  LineEditor first("Artist: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  first.feed("Moby", outcome, screen);
  first.feed("\x15", outcome, screen);
  first.feed("\r", outcome, screen);
  LineEditor next("CD Title: ", memory, Encoding::kUtf8, {80, 24}, Offer{});
  next.feed("\x19", outcome, screen);
  EXPECT_EQ(next.line(), "Moby");
}

// The prompt and the line drawn again: at a new width from the prompt's
// row, or after fg where the console has left the cursor.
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
  LineEditor editor("> ", memory, Encoding::kUtf8, {GetParam().columns, 24},
                    Offer{});
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed(GetParam().typed, outcome, screen);
  screen.clear();
  if (GetParam().newColumns == 0) {
    editor.redraw(screen);
  } else {
    editor.resize({GetParam().newColumns, 24}, screen);
  }
  EXPECT_EQ(screen, GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Draw, LineEditorDrawTest,
    testing::Values(DrawCase{"WiderFromTheSecondRow", 10, "abcdefghijkl", 20,
                             "\x1b[A\r\x1b[J> abcdefghijkl"},
                    DrawCase{"NarrowerCursorInPlace", 20, "abcdefghijkl\x01", 5,
                             "\r\x1b[J> abcdefghijkl\x1b[2A\r\x1b[2C"},
                    DrawCase{"NarrowerToThePendingWrap", 20, "abcdefgh", 5,
                             "\r\x1b[J> abcdefgh"},
                    DrawCase{"AfterFgOnAFreshRowCursorInPlace", 80, "ab\x02", 0,
                             "\r\n> ab\r\x1b[3C"},
                    DrawCase{"AfterFgWithAShownForm", 80, "\x16\x1b", 0,
                             "\r\n> ^["}),
    caseName<DrawCase>);

}  // namespace

}  // namespace media_collection
