#include "platform/console_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace media_collection {
namespace {

using namespace std::string_view_literals;

constexpr std::uint32_t kCtrl = kLeftCtrlPressed;
constexpr std::uint32_t kAlt = kLeftAltPressed;
constexpr std::uint32_t kShift = kShiftPressed;
constexpr std::uint32_t kAltGr = kRightAltPressed | kLeftCtrlPressed;

ConsoleKey down(std::uint16_t key, char16_t unit = 0,
                std::uint32_t controls = 0, std::uint16_t repeat = 1) {
  return ConsoleKey{key, unit, controls, true, repeat};
}

ConsoleKey up(std::uint16_t key, char16_t unit = 0,
              std::uint32_t controls = 0) {
  return ConsoleKey{key, unit, controls, false, 1};
}

// A character typed with no key of its own, as a paste or wine gives it:
// virtual key 0, down and up.
std::vector<ConsoleKey> typed(char16_t unit) {
  return {down(0, unit), up(0, unit)};
}

struct KeysCase {
  const char* name;
  std::vector<ConsoleKey> events;
  std::string_view bytes;
};

void PrintTo(const KeysCase& given, std::ostream* out) { *out << given.name; }

std::string caseName(const testing::TestParamInfo<KeysCase>& param) {
  return param.param.name;
}

std::string bytesOf(const std::vector<ConsoleKey>& events) {
  ConsoleKeys keys;
  std::string bytes;
  for (const ConsoleKey& event : events) {
    keys.append(event, bytes);
  }
  return bytes;
}

class ConsoleKeysTest : public testing::TestWithParam<KeysCase> {};

TEST_P(ConsoleKeysTest, SendsWhatXtermSendsForTheSameKeys) {
  EXPECT_EQ(bytesOf(GetParam().events), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    EditingKeys, ConsoleKeysTest,
    testing::Values(
        KeysCase{"Left", {down(kKeyLeft), up(kKeyLeft)}, "\x1b[D"sv},
        KeysCase{"Right", {down(kKeyRight)}, "\x1b[C"sv},
        KeysCase{"Up", {down(kKeyUp)}, "\x1b[A"sv},
        KeysCase{"Down", {down(kKeyDown)}, "\x1b[B"sv},
        KeysCase{"Home", {down(kKeyHome)}, "\x1b[H"sv},
        KeysCase{"End", {down(kKeyEnd)}, "\x1b[F"sv},
        KeysCase{"Insert", {down(kKeyInsert)}, "\x1b[2~"sv},
        KeysCase{"Delete", {down(kKeyDelete)}, "\x1b[3~"sv},
        KeysCase{"PageUp", {down(kKeyPageUp)}, "\x1b[5~"sv},
        KeysCase{"PageDown", {down(kKeyPageDown)}, "\x1b[6~"sv},
        // The console types Backspace as BS; xterm sends DEL, and BS for
        // Ctrl-Backspace, which the console types as DEL.
        KeysCase{"Backspace", {down(kKeyBackspace, u'\b')}, "\x7f"sv},
        KeysCase{
            "CtrlBackspace",
            {down(kKeyControl, 0, kCtrl), down(kKeyBackspace, 0x7F, kCtrl)},
            "\b"sv},
        KeysCase{
            "AltBackspace", {down(kKeyBackspace, u'\b', kAlt)}, "\x1b\x7f"sv},
        KeysCase{
            "Enter", {down(kKeyEnter, u'\r'), up(kKeyEnter, u'\r')}, "\r"sv},
        KeysCase{"CtrlEnterTypesLf", {down(kKeyEnter, u'\n', kCtrl)}, "\r"sv},
        KeysCase{"Tab", {down(kKeyTab, u'\t')}, "\t"sv},
        KeysCase{"ShiftTab", {down(kKeyTab, u'\t', kShift)}, "\x1b[Z"sv},
        // wine types Escape with no character, Windows with ESC.
        KeysCase{"EscapeWithoutCharacter", {down(kKeyEscape)}, "\x1b"sv},
        KeysCase{"EscapeWithCharacter", {down(kKeyEscape, u'\x1b')}, "\x1b"sv},
        KeysCase{"F1", {down(kKeyF1)}, "\x1bOP"sv},
        KeysCase{"F4", {down(kKeyF1 + 3)}, "\x1bOS"sv},
        KeysCase{"F5", {down(kKeyF1 + 4)}, "\x1b[15~"sv},
        KeysCase{"F6SkipsSixteen", {down(kKeyF1 + 5)}, "\x1b[17~"sv},
        KeysCase{"F11SkipsTwentyTwo", {down(kKeyF1 + 10)}, "\x1b[23~"sv},
        KeysCase{"F12", {down(kKeyF12)}, "\x1b[24~"sv},
        KeysCase{"KeyWithoutBytes", {down(0x5D /* the menu key */)}, ""sv}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Modifiers, ConsoleKeysTest,
    testing::Values(
        KeysCase{"CtrlLeft",
                 {down(kKeyControl, 0, kCtrl), down(kKeyLeft, 0, kCtrl),
                  up(kKeyLeft, 0, kCtrl), up(kKeyControl)},
                 "\x1b[1;5D"sv},
        KeysCase{"RightCtrlRight",
                 {down(kKeyRight, 0, kRightCtrlPressed)},
                 "\x1b[1;5C"sv},
        KeysCase{"ShiftHome", {down(kKeyHome, 0, kShift)}, "\x1b[1;2H"sv},
        KeysCase{"AltUp", {down(kKeyUp, 0, kAlt)}, "\x1b[1;3A"sv},
        KeysCase{"RightAltDown",
                 {down(kKeyDown, 0, kRightAltPressed)},
                 "\x1b[1;3B"sv},
        KeysCase{
            "CtrlShiftEnd", {down(kKeyEnd, 0, kCtrl | kShift)}, "\x1b[1;6F"sv},
        KeysCase{"CtrlAltShiftLeft",
                 {down(kKeyLeft, 0, kCtrl | kAlt | kShift)},
                 "\x1b[1;8D"sv},
        KeysCase{"CtrlDelete", {down(kKeyDelete, 0, kCtrl)}, "\x1b[3;5~"sv},
        KeysCase{"ShiftF1", {down(kKeyF1, 0, kShift)}, "\x1b[1;2P"sv},
        KeysCase{"CtrlF5", {down(kKeyF1 + 4, 0, kCtrl)}, "\x1b[15;5~"sv},
        KeysCase{"AltB",
                 {down(kKeyAlt, 0, kAlt), down(0x42, u'b', kAlt)},
                 "\x1b"
                 "b"sv},
        KeysCase{"AltShiftB",
                 {down(0x42, u'B', kAlt | kShift)},
                 "\x1b"
                 "B"sv},
        KeysCase{"AltEnter", {down(kKeyEnter, u'\r', kAlt)}, "\x1b\r"sv},
        KeysCase{"CtrlU", {down(0x55, 0x15, kCtrl)}, "\x15"sv},
        KeysCase{"CtrlR", {down(0x52, 0x12, kCtrl)}, "\x12"sv},
        KeysCase{"CtrlH", {down(0x48, u'\b', kCtrl)}, "\b"sv},
        KeysCase{"CtrlZ", {down(0x5A, 0x1A, kCtrl)}, "\x1a"sv},
        KeysCase{"CtrlSpace", {down(kKeySpace, u' ', kCtrl)}, "\0"sv},
        KeysCase{"AltSpace", {down(kKeySpace, u' ', kAlt)}, "\x1b "sv},
        // Ctrl-Alt-U: a control with ESC before it, whether the layout
        // types the control or nothing at all.
        KeysCase{"CtrlAltUTypingTheControl",
                 {down(0x55, 0x15, kCtrl | kAlt)},
                 "\x1b\x15"sv},
        KeysCase{"CtrlAltUTypingNothing",
                 {down(0x55, 0, kCtrl | kAlt)},
                 "\x1b\x15"sv},
        // AltGr types a character of the layout, not Alt and a key.
        KeysCase{"AltGrAt", {down(0x51, u'@', kAltGr)}, "@"sv},
        KeysCase{
            "AltGrEuro", {down(0x45, u'\u20ac', kAltGr)}, "\xe2\x82\xac"sv}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Characters, ConsoleKeysTest,
    testing::Values(
        KeysCase{"Letter", {down(0x41, u'a'), up(0x41, u'a')}, "a"sv},
        KeysCase{"ShiftedLetter",
                 {down(kKeyShift, 0, kShift), down(0x41, u'A', kShift),
                  up(0x41, u'A', kShift), up(kKeyShift)},
                 "A"sv},
        KeysCase{"TwoBytes", typed(u'\u00e9'), "\xc3\xa9"sv},
        KeysCase{"Wide", typed(u'\u5742'), "\xe5\x9d\x82"sv},
        KeysCase{
            "SurrogatePair",
            {down(0, 0xD83C), up(0, 0xD83C), down(0, 0xDFB8), up(0, 0xDFB8)},
            "\xf0\x9f\x8e\xb8"sv},
        KeysCase{"SurrogatePairWithAlt",
                 {down(0, 0xD83C, kAlt), down(0, 0xDFB8, kAlt)},
                 "\x1b\xf0\x9f\x8e\xb8"sv},
        KeysCase{"HighSurrogateThenLetter",
                 {down(0, 0xD83C), down(0x41, u'a')},
                 "\xef\xbf\xbd"
                 "a"sv},
        KeysCase{"HighSurrogateThenLeft",
                 {down(0, 0xD83C), down(kKeyLeft)},
                 "\xef\xbf\xbd\x1b[D"sv},
        KeysCase{"LoneLowSurrogate", {down(0, 0xDFB8)}, "\xef\xbf\xbd"sv},
        // A key held down: the console counts its repeats in one event.
        KeysCase{"RepeatedLetter", {down(0x41, u'a', 0, 3)}, "aaa"sv},
        KeysCase{"RepeatedLeft", {down(kKeyLeft, 0, 0, 2)}, "\x1b[D\x1b[D"sv},
        KeysCase{"RepeatedAltB",
                 {down(0x42, u'b', kAlt, 2)},
                 "\x1b"
                 "b\x1b"
                 "b"sv},
        KeysCase{"RepeatCountZero", {down(0x41, u'a', 0, 0)}, "a"sv}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    IgnoredEvents, ConsoleKeysTest,
    testing::Values(
        KeysCase{"KeyUpAlone", {up(0x41, u'a'), up(kKeyLeft)}, ""sv},
        KeysCase{
            "ModifiersAlone",
            {down(kKeyShift, 0, kShift), down(kKeyControl, 0, kCtrl),
             down(kKeyAlt, 0, kAlt), down(kKeyCapsLock), down(kKeyLeftWindows),
             down(kKeyRightWindows), down(kKeyNumLock), down(kKeyScrollLock),
             down(kKeyLeftShift), down(kKeyRightAlt)},
            ""sv},
        // Alt held while the code is typed on the keypad: the character
        // comes with Alt going up.
        KeysCase{
            "AltCodeOnTheKeypad",
            {down(kKeyAlt, 0, kAlt), down(0x61, 0, kAlt), up(0x61, 0, kAlt),
             down(0x63, 0, kAlt), up(0x63, 0, kAlt), up(kKeyAlt, u'\u00e9')},
            "\xc3\xa9"sv},
        KeysCase{"AltUpWithoutCharacter",
                 {down(kKeyAlt, 0, kAlt), up(kKeyAlt)},
                 ""sv}),
    caseName);

// A character's two surrogates may come in two reads: the translation
// holds the first until the second comes.
TEST(ConsoleKeysAcrossReadsTest, JoinsASurrogatePairSplitBetweenReads) {
  ConsoleKeys keys;
  std::string first;
  keys.append(down(0, 0xD83C), first);
  EXPECT_EQ(first, "");
  std::string second;
  keys.append(down(0, 0xDFB8), second);
  EXPECT_EQ(second, "\xf0\x9f\x8e\xb8");
}

}  // namespace
}  // namespace media_collection
