// Tab's completion: which candidates match, what an answer is completed to,
// and the list of a second Tab, in process and through the editor.

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/completion.h"
#include "editor/editor_memory.h"
#include "editor/keys.h"
#include "editor/line_editor.h"
#include "editor/offer.h"
#include "printed_encoding.h"
#include "text/shown_text.h"

namespace media_collection {

namespace {

using Outcome = LineEditor::Outcome;

// The process's character type set for a case, and put back after it.
class CharacterType {
 public:
  explicit CharacterType(const char* locale)
      : saved_(std::setlocale(LC_CTYPE, nullptr)),
        set_(std::setlocale(LC_CTYPE, locale) != nullptr) {}
  CharacterType(const CharacterType&) = delete;
  CharacterType& operator=(const CharacterType&) = delete;
  ~CharacterType() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  [[nodiscard]] bool set() const { return set_; }

 private:
  std::string saved_;
  bool set_;
};

#if defined(MEDIA_HAVE_WCWIDTH)
constexpr bool kLibraryDecodes = true;
#else
constexpr bool kLibraryDecodes = false;
#endif

TEST(CharactersAreUtf8Test, ByTheEncodingAndTheLocale) {
  EXPECT_TRUE(charactersAreUtf8(Encoding::kUtf8));
  EXPECT_FALSE(charactersAreUtf8(Encoding::kCLocale));
  EXPECT_FALSE(charactersAreUtf8(Encoding::kSingleByte));
  {
    const CharacterType utf8("C.UTF-8");
    if (utf8.set()) {
      EXPECT_TRUE(charactersAreUtf8(Encoding::kMultibyte));
    }
  }
  if (kLibraryDecodes) {
    // A locale that does not decode UTF-8 as UTF-8.
    const CharacterType plain("C");
    EXPECT_FALSE(charactersAreUtf8(Encoding::kMultibyte));
  }
}

TEST(KeepFirstOfEachTest, KeepsTheFirstInOrder) {
  std::vector<std::string> texts = {"Moby",  "Bjork", "Moby", "moby",
                                    "Bjork", "",      "",     "Air"};
  keepFirstOfEach(texts);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Moby", "Bjork", "moby", "", "Air"}));
}

// The list of a second Tab, as readline lays it out: each column as wide as
// the widest match and two blanks, as many as fit, filled down.
struct ListCase {
  const char* name;
  std::vector<std::string> matches;
  ScreenSize size;
  std::string list;
};

void PrintTo(const ListCase& listCase, std::ostream* out) {
  *out << listCase.name;
}

class MatchListTest : public testing::TestWithParam<ListCase> {};

TEST_P(MatchListTest, LaysTheMatchesOutInColumns) {
  const std::vector<std::string_view> matches(GetParam().matches.begin(),
                                              GetParam().matches.end());
  EXPECT_EQ(matchList(matches, Encoding::kUtf8, GetParam().size),
            GetParam().list);
}

std::vector<std::string> tracks(int count) {
  std::vector<std::string> names;
  for (int track = 0; track < count; ++track) {
    names.push_back((track < 10 ? "track-0" : "track-") +
                    std::to_string(track));
  }
  return names;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MatchListTest,
    testing::Values(
        ListCase{"OneColumnAtTwenty",
                 tracks(12),
                 {20, 24},
                 "track-00\ntrack-01\ntrack-02\ntrack-03\ntrack-04\n"
                 "track-05\ntrack-06\ntrack-07\ntrack-08\ntrack-09\n"
                 "track-10\ntrack-11\n"},
        ListCase{
            "DownTheColumnsAtEighty",
            tracks(12),
            {80, 24},
            "track-00  track-02  track-04  track-06  track-08  track-10\n"
            "track-01  track-03  track-05  track-07  track-09  track-11\n"},
        ListCase{
            "OneRowAtTwoHundred",
            tracks(12),
            {200, 24},
            "track-00  track-01  track-02  track-03  track-04  track-05  "
            "track-06  track-07  track-08  track-09  track-10  track-11\n"},
        ListCase{"NoColumnReachesTheLast",
                 {"abcdefgh", "ij"},
                 {20, 24},
                 "abcdefgh\nij\n"},
        ListCase{"MoreThanTheScreenHolds",
                 tracks(30),
                 {80, 5},
                 "track-00  track-03  track-06  track-09  track-12  track-15  "
                 "track-18\n"
                 "track-01  track-04  track-07  track-10  track-13  track-16  "
                 "track-19\n"
                 "track-02  track-05  track-08  track-11  track-14  track-17  "
                 "track-20\n"
                 "(9 more)\n"},
        ListCase{"MoreThanTheScreenHoldsInOneColumn",
                 tracks(30),
                 {20, 24},
                 "track-00\ntrack-01\ntrack-02\ntrack-03\ntrack-04\n"
                 "track-05\ntrack-06\ntrack-07\ntrack-08\ntrack-09\n"
                 "track-10\ntrack-11\ntrack-12\ntrack-13\ntrack-14\n"
                 "track-15\ntrack-16\ntrack-17\ntrack-18\ntrack-19\n"
                 "track-20\ntrack-21\n(8 more)\n"},
        ListCase{"AllThatFitsBeforeTheLastRow",
                 tracks(3),
                 {80, 2},
                 "track-00  track-01  track-02\n"},
        ListCase{"NothingFitsButTheCount", tracks(12), {20, 2}, "(12 more)\n"},
        ListCase{"WideCharactersByTheirColumns",
                 {"\xe6\xbc\xa2\xe5\xad\x97", "ab",
                  "\xe3\x81\x8b\xe3\x81\xaa\xe3\x82\xab\xe3\x83\x8a"},
                 {30, 24},
                 "\xe6\xbc\xa2\xe5\xad\x97      "
                 "\xe3\x81\x8b\xe3\x81\xaa\xe3\x82\xab\xe3\x83\x8a\nab\n"},
        ListCase{"ControlsInTheirVisibleForms",
                 {"a\tb", "c\x1b"},
                 {80, 24},
                 "a^Ib  c^[\n"},
        ListCase{"ACombiningMarkTakesNoColumn",
                 {"e\xcc\x81", "xy"},
                 {80, 24},
                 "e\xcc\x81   xy\n"},
        ListCase{"WiderThanTheScreen",
                 {std::string(30, 'x'), "y"},
                 {20, 24},
                 std::string(30, 'x') + "\ny\n"}),
    [](const testing::TestParamInfo<ListCase>& param) {
      return std::string(param.param.name);
    });

// Tab at "> " in an editor whose offer gathers candidates (none at all
// where gather is false): the keys fed one by one, the line after them.
struct CompletionCase {
  const char* name;
  Encoding encoding;
  std::vector<std::string> candidates;
  std::string typed;
  std::string line;
  bool gather = true;
};

void PrintTo(const CompletionCase& completionCase, std::ostream* out) {
  *out << completionCase.name;
}

class LineEditorCompletionTest : public testing::TestWithParam<CompletionCase> {
};

TEST_P(LineEditorCompletionTest, CompletesWhatIsBeforeTheCursor) {
  const CompletionCase& completion = GetParam();
  const CharacterType locale(
      kLibraryDecodes && completion.encoding == Encoding::kMultibyte ? "C.UTF-8"
                                                                     : "C");
  if (!locale.set()) {
    GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  }
  Offer offer;
  if (completion.gather) {
    offer.candidates = [&completion](std::vector<std::string>& candidates) {
      candidates.insert(candidates.end(), completion.candidates.begin(),
                        completion.candidates.end());
    };
  }
  EditorMemory memory;
  LineEditor editor("> ", memory, completion.encoding, {80, 24}, offer);
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  std::string_view rest = completion.typed;
  while (!rest.empty()) {
    const std::size_t length =
        std::max<std::size_t>(readKey(rest, completion.encoding).length, 1);
    editor.feed(rest.substr(0, length), outcome, screen);
    rest.remove_prefix(length);
  }
  EXPECT_EQ(editor.line(), completion.line);
}

const std::vector<std::string> kArtists = {"Bjork", "Bjorn", "Moby", "Bonobo",
                                           "Moby"};

INSTANTIATE_TEST_SUITE_P(
    Completion, LineEditorCompletionTest,
    testing::Values(
        CompletionCase{"NoOfferTabDoesNothing",
                       Encoding::kUtf8,
                       {},
                       "ab\t\t",
                       "ab",
                       false},
        CompletionCase{"NoCandidates", Encoding::kUtf8, {}, "ab\t\t", "ab"},
        CompletionCase{"NoMatch", Encoding::kUtf8, kArtists, "x\t\t", "x"},
        CompletionCase{"OneMatchWhole", Encoding::kUtf8, kArtists, "Mo\t",
                       "Moby"},
        CompletionCase{"OneMatchAndItsDuplicatesWhole",
                       Encoding::kUtf8,
                       {"Moby", "Moby", "Moby"},
                       "\t",
                       "Moby"},
        CompletionCase{"SeveralToTheirCommonStart", Encoding::kUtf8, kArtists,
                       "Bj\t", "Bjor"},
        CompletionCase{"SeveralSharingNoMoreThanTyped", Encoding::kUtf8,
                       kArtists, "B\t", "B"},
        CompletionCase{"ACompletedMatchTabbedAgainStays", Encoding::kUtf8,
                       kArtists, "Mo\t\t", "Moby"},
        CompletionCase{"TheTextAfterTheCursorStays", Encoding::kUtf8, kArtists,
                       "Mo!\x02\t", "Moby!"},
        CompletionCase{"CaseIgnoredWhereNoneMatchesInCase", Encoding::kUtf8,
                       kArtists, "mo\t", "Moby"},
        CompletionCase{"CaseKeptWhereOneMatchesInCase",
                       Encoding::kUtf8,
                       {"Bjork", "bjorn"},
                       "bj\t",
                       "bjorn"},
        CompletionCase{"CaseIgnoredCommonStartInTheFirstMatchsBytes",
                       Encoding::kUtf8,
                       {"BJORK", "Bjorn"},
                       "bj\t",
                       "BJOR"},
        CompletionCase{"NonAsciiLettersFolded",
                       Encoding::kUtf8,
                       {"\xc3\x89milie Simon"},
                       "\xc3\xa9m\t",
                       "\xc3\x89milie Simon"},
        CompletionCase{"GreekFinalSigmaFolded",
                       Encoding::kUtf8,
                       {"\xce\xa3\xce\xa9\xce\xa3"},
                       "\xcf\x83\xcf\x89\xcf\x82\t",
                       "\xce\xa3\xce\xa9\xce\xa3"},
        CompletionCase{"NonAsciiFoldedInTheLocalesUtf8",
                       Encoding::kMultibyte,
                       {"\xc3\x89milie"},
                       "\xc3\xa9\t",
                       "\xc3\x89milie"},
        CompletionCase{"OnlyAsciiFoldedInTheCLocale",
                       Encoding::kCLocale,
                       {"\xc3\x89milie", "Bjork"},
                       "\xc3\xa9\tbj\t",
                       "\xc3\xa9"
                       "bj"},
        CompletionCase{"AsciiFoldedInTheCLocale",
                       Encoding::kCLocale,
                       {"Bjork"},
                       "bJ\t",
                       "Bjork"},
        CompletionCase{"AsciiFoldedInASingleByteCodeset",
                       Encoding::kSingleByte,
                       {"Bj\xf6rk"},
                       "BJ\t",
                       "Bj\xf6rk"},
        CompletionCase{"CommonStartByWholeCharacters",
                       Encoding::kUtf8,
                       {"\xc3\xa9t\xc3\xa9", "\xc3\xa8re"},
                       "\t",
                       ""},
        CompletionCase{"CommonStartKeepsAMarkWithItsLetter",
                       Encoding::kUtf8,
                       {"e\xcc\x81t\xc3\xa9", "e\xcc\x82tre"},
                       "\t",
                       ""},
        CompletionCase{"WideCharacters",
                       Encoding::kUtf8,
                       {"\xe6\xbc\xa2\xe5\xad\x97\xe3\x81\x8b",
                        "\xe6\xbc\xa2\xe5\xad\x97\xe3\x81\xaa"},
                       "\xe6\xbc\xa2\t",
                       "\xe6\xbc\xa2\xe5\xad\x97"},
        CompletionCase{"ControlsInACandidateKept",
                       Encoding::kUtf8,
                       {"Tab\there"},
                       "T\t",
                       "Tab\there"},
        CompletionCase{"CtrlVTabPutsATabIn", Encoding::kUtf8, kArtists,
                       "Mo\x16\t", "Mo\t"},
        CompletionCase{"TabInAPasteIsText", Encoding::kUtf8, kArtists,
                       "\x1b[200~Mo\t\x1b[201~", "Mo\t"}),
    [](const testing::TestParamInfo<CompletionCase>& param) {
      return std::string(param.param.name);
    });

TEST(LineEditorCompletionListTest, ASecondTabListsTheMatchesThenTheLine) {
  Offer offer;
  offer.candidates = [](std::vector<std::string>& candidates) {
    candidates.insert(candidates.end(), kArtists.begin(), kArtists.end());
  };
  EditorMemory memory;
  LineEditor editor("Artist: ", memory, Encoding::kUtf8, {80, 24}, offer);
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed("B", outcome, screen);
  editor.feed("x", outcome, screen);
  editor.feed("\x02", outcome, screen);
  screen.clear();
  editor.feed("\t", outcome, screen);
  EXPECT_EQ(screen, "") << "the first Tab: nothing to add to B";
  editor.feed("\t", outcome, screen);
  EXPECT_EQ(screen, "\x1b[C\nBjork   Bjorn   Bonobo\nArtist: Bx\r\x1b[9C");
  EXPECT_EQ(editor.line(), "Bx");
  screen.clear();
  editor.feed("\t", outcome, screen);
  EXPECT_EQ(screen, "\x1b[C\nBjork   Bjorn   Bonobo\nArtist: Bx\r\x1b[9C")
      << "a third Tab lists them again";
}

TEST(LineEditorCompletionListTest, NoMatchListsNothing) {
  Offer offer;
  offer.candidates = [](std::vector<std::string>& candidates) {
    candidates.emplace_back("Moby");
  };
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, offer);
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed("x", outcome, screen);
  screen.clear();
  editor.feed("\t", outcome, screen);
  editor.feed("\t", outcome, screen);
  EXPECT_EQ(screen, "");
}

TEST(LineEditorCompletionListTest, GathersOnlyAtTabAndOnceAnAnswer) {
  int gathered = 0;
  Offer offer;
  offer.candidates = [&gathered](std::vector<std::string>& candidates) {
    ++gathered;
    candidates.emplace_back("Moby");
  };
  EditorMemory memory;
  LineEditor editor("> ", memory, Encoding::kUtf8, {80, 24}, offer);
  std::string screen;
  Outcome outcome = Outcome::kEditing;
  editor.feed("M", outcome, screen);
  EXPECT_EQ(gathered, 0);
  editor.feed("\t", outcome, screen);
  editor.feed("\x7f\x7f", outcome, screen);
  EXPECT_EQ(editor.line(), "Mo");
  editor.feed("\t", outcome, screen);
  EXPECT_EQ(gathered, 1);
  EXPECT_EQ(editor.line(), "Moby");
}

}  // namespace

}  // namespace media_collection
