#include "platform/answer_loop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/offer.h"
#include "fake_terminal.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "platform/terminal_port.h"
#include "text/encoding.h"

namespace media_collection {

void PrintTo(TerminalRead read, std::ostream* out) {
  *out << static_cast<int>(read);
}

namespace {

using Step = FakeTerminal::Step;

constexpr std::string_view kPrompt = "P: ";

// What a step does, as the terminal and its signals would.
Step typed(std::string bytes) {
  return [bytes = std::move(bytes)](FakeTerminal& terminal, SignalNotes&) {
    terminal.type(bytes);
  };
}

// Ctrl-C typed at a terminal that throws away what it holds at Ctrl-C.
Step ctrlC() {
  return [](FakeTerminal& terminal, SignalNotes& notes) {
    if (!terminal.modesFound.keepsTypedAhead) {
      terminal.dropHeld();
    }
    notes.interrupted = 1;
  };
}

// SIGINT sent by another program: nothing is thrown away.
Step interruptSent() {
  return [](FakeTerminal&, SignalNotes& notes) { notes.interrupted = 1; };
}

// keys typed while the program was stopped by another program (SIGSTOP),
// then its SIGCONT, with Ctrl-C typed after the keys where ctrlCAfter.
Step typedWhileStopped(std::string keys, bool ctrlCAfter) {
  return [keys = std::move(keys), ctrlCAfter](FakeTerminal& terminal,
                                              SignalNotes& notes) {
    terminal.type(keys);
    if (ctrlCAfter) {
      notes.interrupted = 1;
    }
    notes.continued = 1;
  };
}

// Ctrl-Z and fg: the handler gave the modes back and noted the stop; the
// shell had the terminal meanwhile.
Step stoppedAndContinued() {
  return [](FakeTerminal& terminal, SignalNotes& notes) {
    terminal.putShellsModes();
    notes.stopped = 1;
    notes.continued = 1;
  };
}

// Ctrl-Z, then bg: continued, but another process group holds the
// terminal.
Step stoppedAndLeftInBackground() {
  return [](FakeTerminal& terminal, SignalNotes& notes) {
    terminal.putShellsModes();
    terminal.foreground = false;
    notes.stopped = 1;
    notes.continued = 1;
  };
}

Step broughtToForeground() {
  return [](FakeTerminal& terminal, SignalNotes& notes) {
    terminal.foreground = true;
    notes.continued = 1;
  };
}

// A SIGCONT alone, as cpulimit sends.
Step continuedAlone() {
  return [](FakeTerminal&, SignalNotes& notes) { notes.continued = 1; };
}

// SIGSTOP from another program, a shell setting its own modes meanwhile,
// then SIGCONT.
Step stoppedWhileShellSetModes() {
  return [](FakeTerminal& terminal, SignalNotes& notes) {
    terminal.putShellsModes();
    notes.continued = 1;
  };
}

Step resizedTo(int columns) {
  return [columns](FakeTerminal& terminal, SignalNotes& notes) {
    terminal.screenSize = {columns, 24};
    notes.resized = 1;
  };
}

struct LoopCase {
  const char* name;
  bool edits;  // whether the program edits where it can
  InputModes modes;
  std::vector<Step> steps;
  TerminalRead ending;
  std::string line;                   // the answer stored
  std::string pending;                // what is kept for the next answers
  std::vector<std::string> shown;     // each written, in this order
  std::vector<std::string> notShown;  // none of these written
  std::string held;                   // what the terminal still holds, unread
};

void PrintTo(const LoopCase& loopCase, std::ostream* out) {
  *out << loopCase.name;
}

std::string caseName(const testing::TestParamInfo<LoopCase>& info) {
  return info.param.name;
}

constexpr InputModes kCanonical{true, false, false, true};
constexpr InputModes kCanonicalNoflsh{true, false, true, true};
constexpr InputModes kCanonicalWithoutEcho{true, false, false, false};
constexpr InputModes kRawVminZero{false, true, false, true};

// Where each of shown stands in written, in order; false if one is missing.
bool shownInOrder(std::string_view written,
                  const std::vector<std::string>& shown) {
  std::size_t from = 0;
  for (const std::string& part : shown) {
    const std::size_t at = written.find(part, from);
    if (at == std::string_view::npos) {
      return false;
    }
    from = at + part.size();
  }
  return true;
}

class AnswerLoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(AnswerLoopTest, EndsTheAnswerAsTheTerminalAndItsSignalsSay) {
  const LoopCase& row = GetParam();
  SignalNotes notes;
  FakeTerminal terminal(notes);
  terminal.modesFound = row.modes;
  for (const Step& step : row.steps) {
    terminal.then(step);
  }
  AnswerLoop loop(terminal, notes, Encoding::kCLocale, row.edits);
  std::string line;
  int error = 0;
  EXPECT_EQ(loop.read(kPrompt, Offer{}, line, error), row.ending);
  EXPECT_EQ(line, row.line);
  EXPECT_EQ(loop.pending(), row.pending);
  EXPECT_EQ(terminal.held(), row.held);
  EXPECT_TRUE(shownInOrder(terminal.written(), row.shown))
      << "written: " << testing::PrintToString(terminal.written());
  for (const std::string& part : row.notShown) {
    EXPECT_EQ(terminal.written().find(part), std::string::npos)
        << part << " in " << testing::PrintToString(terminal.written());
  }
}

const std::string kFreshPrompt = "\r\n" + std::string(kPrompt);

INSTANTIATE_TEST_SUITE_P(
    Editing, AnswerLoopTest,
    testing::Values(
        LoopCase{"Line",
                 true,
                 kCanonical,
                 {typed("Abba\r")},
                 TerminalRead::kLine,
                 "Abba",
                 "",
                 {"Abba"},
                 {},
                 ""},
        LoopCase{"TypedAheadKeptForTheNextAnswers",
                 true,
                 kCanonical,
                 {typed("One\rTwo\r")},
                 TerminalRead::kLine,
                 "One",
                 "Two\r",
                 {"One"},
                 {"Two"},
                 ""},
        LoopCase{"CtrlCLeavesItsMark",
                 true,
                 kCanonical,
                 {typed("Half"), ctrlC()},
                 TerminalRead::kInterrupted,
                 "",
                 "",
                 {"Half^C"},
                 {},
                 ""},
        LoopCase{"SigintSentDropsTheRestOfTheCutLine",
                 true,
                 kCanonical,
                 {typed("Half"),
                  [](FakeTerminal& terminal, SignalNotes& notes) {
                    terminal.type("Tail\rNext\r");
                    notes.interrupted = 1;
                  }},
                 TerminalRead::kInterrupted,
                 "",
                 "Next\r",
                 {"Half"},
                 {"Tail"},
                 ""},
        LoopCase{"NoflshCtrlCKeepsWhatWasTypedAfter",
                 true,
                 kCanonicalNoflsh,
                 {typed("Half"),
                  [](FakeTerminal& terminal, SignalNotes& notes) {
                    notes.interrupted = 1;
                    terminal.type("Next\r");
                  }},
                 TerminalRead::kInterrupted,
                 "",
                 "",
                 {"^C"},
                 {},
                 "Next\r"},
        LoopCase{"NoflshCtrlCWhileStoppedDropsTheRestOfItsLine",
                 true,
                 kCanonicalNoflsh,
                 {typed("Half"), typedWhileStopped("1\r2\r", true)},
                 TerminalRead::kInterrupted,
                 "",
                 "2\r",
                 {},
                 {"1"},
                 ""},
        LoopCase{"NoflshCtrlCWhileStoppedBeforeTheRestOfItsLine",
                 true,
                 kCanonicalNoflsh,
                 {typed("Half"),
                  [](FakeTerminal& terminal, SignalNotes& notes) {
                    notes.interrupted = 1;
                    terminal.type("1\r2\r");
                    notes.continued = 1;
                  }},
                 TerminalRead::kInterrupted,
                 "",
                 "2\r",
                 {},
                 {"1"},
                 ""},
        LoopCase{"NoflshCtrlCWhileStoppedWithoutAHalfAnswer",
                 true,
                 kCanonicalNoflsh,
                 {typedWhileStopped("1\r", true)},
                 TerminalRead::kInterrupted,
                 "",
                 "1\r",
                 {},
                 {},
                 ""},
        LoopCase{"ContinuedAloneDrawsNothing",
                 true,
                 kCanonical,
                 {typed("Ha"), continuedAlone(), typed("lf\r")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {"Ha", "lf"},
                 {std::string(kPrompt)},
                 ""},
        LoopCase{"SigcontAgainAndAgainDrawsNothing",
                 true,
                 kCanonical,
                 {typed("Ha"), continuedAlone(), continuedAlone(),
                  continuedAlone(), typed("lf\r")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {"Ha", "lf"},
                 {std::string(kPrompt)},
                 ""},
        LoopCase{"FgAfterCtrlZDrawsOnAFreshRow",
                 true,
                 kCanonical,
                 {typed("Ha"), stoppedAndContinued(), typed("lf\r")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {"Ha", kFreshPrompt + "Ha", "lf"},
                 {},
                 ""},
        LoopCase{"BgThenFgDrawsOnceInTheForeground",
                 true,
                 kCanonical,
                 {typed("Ha"), stoppedAndLeftInBackground(),
                  broughtToForeground(), typed("lf\r")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {kFreshPrompt + "Ha", "lf"},
                 {},
                 ""},
        LoopCase{"ModesOfAShellAfterSigstopTakenBack",
                 true,
                 kCanonical,
                 {typed("Ha"), stoppedWhileShellSetModes(), typed("lf\r")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {kFreshPrompt + "Ha", "lf"},
                 {},
                 ""},
        LoopCase{"ResizeDrawsAtTheNewWidthWhereThePromptWas",
                 true,
                 kCanonical,
                 {typed("abcdef"), resizedTo(4), typed("\r")},
                 TerminalRead::kLine,
                 "abcdef",
                 "",
                 {"abcdef", "abcdef"},
                 {"\r\n" + std::string(kPrompt)},
                 ""},
        LoopCase{"EndOfInputAfterAHalfAnswer",
                 true,
                 kCanonical,
                 {typed("Half")},
                 TerminalRead::kLastLine,
                 "Half",
                 "",
                 {"Half"},
                 {},
                 ""},
        LoopCase{"CtrlDOnAnEmptyLine",
                 true,
                 kCanonical,
                 {typed("\x04")},
                 TerminalRead::kEnd,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"WithoutEchoNothingOfTheAnswerIsDrawn",
                 true,
                 kCanonicalWithoutEcho,
                 {typed("Secret\r")},
                 TerminalRead::kLine,
                 "Secret",
                 "",
                 {},
                 {"Secret"},
                 ""},
        LoopCase{"WithoutEchoFgDrawsThePromptAlone",
                 true,
                 kCanonicalWithoutEcho,
                 {typed("Sec"), stoppedAndContinued(), typed("ret\r")},
                 TerminalRead::kLine,
                 "Secret",
                 "",
                 {kFreshPrompt},
                 {"Sec"},
                 ""}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Canonical, AnswerLoopTest,
    testing::Values(
        LoopCase{"Line",
                 false,
                 kCanonical,
                 {typed("Abba\n")},
                 TerminalRead::kLine,
                 "Abba",
                 "",
                 {},
                 {"Abba"},
                 ""},
        LoopCase{"ContinuedAloneDrawsNothingAndTheHalfLineGoesOn",
                 false,
                 kCanonical,
                 {typed("GONE"), continuedAlone(), typed("Kept\n")},
                 TerminalRead::kLine,
                 "GONEKept",
                 "",
                 {},
                 {std::string(kPrompt)},
                 ""},
        LoopCase{"FgAfterCtrlZDropsTheHalfLineAndAsksAgain",
                 false,
                 kCanonical,
                 {typed("GONE"), stoppedAndContinued()},
                 TerminalRead::kContinued,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"FgAfterCtrlZTakesWholeLinesTypedAhead",
                 false,
                 kCanonicalNoflsh,
                 {typed("Half"),
                  [](FakeTerminal& terminal, SignalNotes& notes) {
                    terminal.type("Tail\n2\n");
                    notes.stopped = 1;
                    notes.continued = 1;
                  }},
                 TerminalRead::kLine,
                 "HalfTail",
                 "2\n",
                 {},
                 {},
                 ""},
        LoopCase{"NoflshCtrlCWhileStoppedDropsTheLineAndKeepsTheNext",
                 false,
                 kCanonicalNoflsh,
                 {typed("Half"), typedWhileStopped("1\n0\n", true)},
                 TerminalRead::kInterrupted,
                 "",
                 "0\n",
                 {},
                 {},
                 ""},
        LoopCase{"NoflshCtrlCDropsTheHalfLineTheTerminalHolds",
                 false,
                 kCanonicalNoflsh,
                 {typed("Ha"), interruptSent()},
                 TerminalRead::kInterrupted,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"CtrlDHandsAHalfLineOver",
                 false,
                 kCanonical,
                 {typed("Ha\x04"), typed("lf\n")},
                 TerminalRead::kLine,
                 "Half",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"FgAfterCtrlZDropsAHalfLineHandedOver",
                 false,
                 kCanonical,
                 {typed("Ha"),
                  [](FakeTerminal& terminal, SignalNotes& notes) {
                    terminal.type("lf\x04");
                    notes.stopped = 1;
                    notes.continued = 1;
                  }},
                 TerminalRead::kContinued,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"FgAfterCtrlZDropsWhatCtrlDHandedOver",
                 false,
                 kCanonical,
                 {typed("Ha\x04"), stoppedAndContinued()},
                 TerminalRead::kContinued,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"NoflshCtrlCKeepsALineTypedAheadOfIt",
                 false,
                 kCanonicalNoflsh,
                 {[](FakeTerminal& terminal, SignalNotes& notes) {
                   terminal.type("Next\n");
                   notes.interrupted = 1;
                 }},
                 TerminalRead::kInterrupted,
                 "",
                 "Next\n",
                 {},
                 {},
                 ""},
        LoopCase{"BgThenFgAsksAgainOnceInTheForeground",
                 false,
                 kCanonical,
                 {typed("GONE"), stoppedAndLeftInBackground(),
                  broughtToForeground()},
                 TerminalRead::kContinued,
                 "",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"ReadOfNothingUnderVminZeroIsNoEnd",
                 false,
                 kRawVminZero,
                 {[](FakeTerminal&, SignalNotes&) {}, typed("Ok\n")},
                 TerminalRead::kLine,
                 "Ok",
                 "",
                 {},
                 {},
                 ""},
        LoopCase{"HangUpUnderVminZeroEndsTheInput",
                 false,
                 kRawVminZero,
                 {},
                 TerminalRead::kEnd,
                 "",
                 "",
                 {},
                 {},
                 ""}),
    caseName);

// One terminal in memory and the loop over it, each test giving the
// terminal its script before it reads.
class AnswerLoopRun : public testing::Test {
 protected:
  // One answer at kPrompt, into line_ and error_.
  TerminalRead read(const Offer& offer = {}) {
    line_.clear();
    error_ = 0;
    return loop_.read(kPrompt, offer, line_, error_);
  }

  SignalNotes notes_;
  FakeTerminal terminal_{notes_};
  AnswerLoop loop_{terminal_, notes_, Encoding::kCLocale, true};
  std::string line_;
  int error_ = 0;
};

// A run that starts in the background, and reads nothing until it is in
// the foreground: the answer is then edited, the prompt drawn again.
TEST_F(AnswerLoopRun, EditingStartsInTheForeground) {
  terminal_.foreground = false;
  terminal_.then([](FakeTerminal& fake, SignalNotes& noted) {
    fake.foreground = true;
    noted.stopped = 1;  // a read in the background stopped it
    noted.continued = 1;
  });
  terminal_.thenType(
      "ab\x7f"
      "c\r");
  ASSERT_EQ(read(), TerminalRead::kLine);
  EXPECT_EQ(line_, "ac");  // Backspace worked: the editor read it
  EXPECT_TRUE(terminal_.editing());
  EXPECT_TRUE(shownInOrder(terminal_.written(), {kFreshPrompt}));
}

TEST_F(AnswerLoopRun, AFailedReadIsReported) {
  terminal_.readError = EIO;
  terminal_.thenType("x");
  EXPECT_EQ(read(), TerminalRead::kFailed);
  EXPECT_EQ(error_, EIO);
}

TEST_F(AnswerLoopRun, AFailedDrawingIsReported) {
  terminal_.writableBytes = 0;
  terminal_.writeError = ENOSPC;
  terminal_.thenType("x\r");
  EXPECT_EQ(read(), TerminalRead::kOutputFailed);
  EXPECT_EQ(error_, ENOSPC);
}

// A long paste: Ctrl-C is seen between two steps of it, what was drawn
// stays, and nothing more is written.
TEST_F(AnswerLoopRun, CtrlCCutsALongPasteShort) {
  constexpr std::size_t kPasted = 400'000;
  constexpr std::size_t kNoted = 10'000;
  constexpr std::size_t kStep = 4096;
  terminal_.thenType(std::string(kPasted, 'a'));
  terminal_.interruptAfterBytes = kNoted;
  EXPECT_EQ(read(), TerminalRead::kInterrupted);
  EXPECT_LT(terminal_.written().size(), kNoted + 2 * kStep);
  EXPECT_TRUE(loop_.pending().empty());
}

// The answer starts from what the operation offers: Enter alone keeps it,
// what is typed goes on after it.
TEST_F(AnswerLoopRun, AnAnswerStartsFromItsOffer) {
  terminal_.thenType(" 2\r");
  ASSERT_EQ(read(Offer{"Moby", {}}), TerminalRead::kLine);
  EXPECT_EQ(line_, "Moby 2");
  EXPECT_TRUE(shownInOrder(terminal_.written(), {"Moby", " 2"}));
}

// A SIGCONT noted before the prompt was written (during the listing, say)
// does not make a Ctrl-C at the prompt one that came while the program was
// stopped: with noflsh what was typed after it stays in the terminal.
TEST_F(AnswerLoopRun, ASigcontBeforeThePromptIsNoStop) {
  terminal_.modesFound = kCanonicalNoflsh;
  notes_.continued = 1;
  notes_.interrupted = 1;  // Ctrl-C pressed as the prompt came
  terminal_.type("Next\r");
  ASSERT_EQ(read(), TerminalRead::kInterrupted);
  EXPECT_EQ(terminal_.held(), "Next\r");
  EXPECT_TRUE(loop_.pending().empty());
}

// A terminal that says readable and gives nothing is not asked in a spin.
TEST_F(AnswerLoopRun, ReadableAndNothingReadIsFollowedByAPause) {
  terminal_.then([](FakeTerminal&, SignalNotes&) {});
  terminal_.then([](FakeTerminal&, SignalNotes&) {});
  terminal_.thenType("x\r");
  ASSERT_EQ(read(), TerminalRead::kLine);
  EXPECT_EQ(terminal_.pauses(), 2U);
}

// Answers typed ahead reach their prompts in order, each read by its own
// editor.
TEST_F(AnswerLoopRun, EachAnswerReachesItsPrompt) {
  terminal_.thenType("One\rTwo\rThr");
  terminal_.thenType("ee\r");
  std::vector<std::string> answers;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(read(), TerminalRead::kLine);
    answers.push_back(line_);
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"One", "Two", "Three"}));
}

}  // namespace
}  // namespace media_collection
