// The operations run in-process with their answers read through the answer
// loop from a terminal in memory (testing/fake_terminal.h), so that Tab and
// Update's filled-in answers are typed as a user types them: what each
// prompt completes to is seen in what the operation then does to the
// collection.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "catalogue/add.h"
#include "catalogue/delete.h"
#include "catalogue/lookup.h"
#include "catalogue/update.h"
#include "fake_terminal.h"
#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"
#include "platform/answer_loop.h"
#include "platform/console.h"
#include "platform/console_state.h"
#include "redirected_console.h"
#include "tracks/actors.h"
#include "tracks/songs.h"

namespace media_collection {

namespace {

// A collection with an artist of two CDs, a title that two artists share,
// a CD with songs, a title on DVDs of two years and a DVD with actors.
struct Collection {
  Collection() {
    cds.add(new CD("Alpha", 100, "Artist Uno"));
    cds.add(new CD("Beta", 200, "Artist Uno"));
    cds.add(new CD("Alpha", 300, "Other"));
    cds.get(1)->addSong("Song One", 1);
    cds.get(1)->addSong("Song Two", 2);
    dvds.add(new DVD("Harbour", 6300, 1998));
    dvds.add(new DVD("Harbour", 6000, 2004));
    dvds.add(new DVD("Short", 600, 2004));
    dvds.get(0)->addActor("First Actor", "Captain");
    dvds.get(0)->addActor("Second Actor", "Pilot");
  }
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;
  ~Collection() {
    for (int i = 0; i < cds.count(); ++i) {
      delete cds.get(i);
    }
    for (int i = 0; i < dvds.count(); ++i) {
      delete dvds.get(i);
    }
  }

  LinkedList<CD*> cds;
  LinkedList<DVD*> dvds;
};

std::string songsOf(const CD& cd) {
  LinkedList<Song> songs;
  cd.getSongs(songs);
  std::string titles;
  for (int i = 0; i < songs.count(); ++i) {
    titles += songs.get(i).title + ";";
  }
  return titles;
}

std::string actorsOf(const DVD& dvd) {
  LinkedList<Actor> actors;
  dvd.getActors(actors);
  std::string names;
  for (int i = 0; i < actors.count(); ++i) {
    names += actors.get(i).name + ";";
  }
  return names;
}

// The collection as the checks read it: every CD's key, length and songs,
// then every DVD's key, length and actors.
std::string described(const Collection& collection) {
  std::ostringstream out;
  for (int i = 0; i < collection.cds.count(); ++i) {
    const CD& cd = *collection.cds.get(i);
    out << cd.getArtist() << "/" << cd.getTitle() << "/" << cd.getLength()
        << "[" << songsOf(cd) << "] ";
  }
  for (int i = 0; i < collection.dvds.count(); ++i) {
    const DVD& dvd = *collection.dvds.get(i);
    out << dvd.getTitle() << "/" << dvd.getYear() << "/" << dvd.getLength()
        << "[" << actorsOf(dvd) << "] ";
  }
  return out.str();
}

using Operation = std::function<void(Collection&)>;

struct OfferCase {
  const char* name;
  Operation operation;
  std::string typed;    // every key of the operation, typed at once
  std::string message;  // the line that the operation ends with
  std::string after;    // described() once it has run
};

void PrintTo(const OfferCase& offerCase, std::ostream* out) {
  *out << offerCase.name;
}

std::string caseName(const testing::TestParamInfo<OfferCase>& param) {
  return param.param.name;
}

Operation onCDs(void (*operation)(LinkedList<CD*>&)) {
  return [operation](Collection& collection) { operation(collection.cds); };
}

Operation onDVDs(void (*operation)(LinkedList<DVD*>&)) {
  return [operation](Collection& collection) { operation(collection.dvds); };
}

const char kUntouched[] =
    "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song Two;] "
    "Other/Alpha/300[] Harbour/1998/6300[First Actor;Second Actor;] "
    "Harbour/2004/6000[] Short/2004/600[] ";

// Runs an operation with its answers typed, all at once, at a terminal in
// memory that the program edits on; what it wrote to standard output.
std::string typedAtATerminal(const std::string& typed,
                             const std::function<void()>& operation) {
  SignalNotes notes;
  FakeTerminal terminal(notes);
  terminal.thenType(typed);
  AnswerLoop loop(terminal, notes, Encoding::kUtf8, true);
  std::ostringstream out;
  RedirectedConsole console(out.rdbuf());
  // Given back however the operation ends, so that no later test reads
  // through a loop that is gone.
  struct StandIn {
    explicit StandIn(AnswerLoop& loop) { readAnswersThrough(&loop); }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    ~StandIn() { readAnswersThrough(nullptr); }
  } const standIn(loop);
  operation();
  return out.str();
}

class OfferTest : public testing::TestWithParam<OfferCase> {};

TEST_P(OfferTest, EachPromptCompletesFromWhatTheCollectionHolds) {
  const OfferCase& row = GetParam();
  Collection collection;
  const std::string out =
      typedAtATerminal(row.typed, [&] { row.operation(collection); });
  EXPECT_NE(out.find(row.message + "\n"), std::string::npos) << out;
  EXPECT_EQ(described(collection), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OfferTest,
    testing::Values(
        // Tab alone at "CD Title: " completes the one title of the artist
        // answered, though another artist's CDs have other titles.
        OfferCase{"DeleteByTabAlone", onCDs(deleteCD), "Ot\t\r\t\r",
                  "Ok: CD removed.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;] Harbour/1998/6300[First Actor;Second Actor;] "
                  "Harbour/2004/6000[] Short/2004/600[] "},
        OfferCase{"AnArtistOfManyCDs", onCDs(deleteCD), "A\t\rB\t\r",
                  "Ok: CD removed.",
                  "Artist Uno/Alpha/100[] Other/Alpha/300[] "
                  "Harbour/1998/6300[First Actor;Second Actor;] "
                  "Harbour/2004/6000[] Short/2004/600[] "},
        OfferCase{"LetterCaseIgnoredWhereNoneMatchesInCase", onCDs(deleteCD),
                  "artist u\t\rbeta\t\r", "Ok: CD removed.",
                  "Artist Uno/Alpha/100[] Other/Alpha/300[] "
                  "Harbour/1998/6300[First Actor;Second Actor;] "
                  "Harbour/2004/6000[] Short/2004/600[] "},
        OfferCase{"RemoveSongByTabAlone", onCDs(removeSongFromCD),
                  "Ar\t\rB\t\rSong T\t\r", "Ok: Song removed.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;] "
                  "Other/Alpha/300[] Harbour/1998/6300[First Actor;Second "
                  "Actor;] Harbour/2004/6000[] Short/2004/600[] "},
        // The song's title at Add is new: Tab completes nothing there.
        OfferCase{"AddSongCompletesNoNewTitle", onCDs(addSongToCD),
                  "Ar\t\rB\t\rSong\t\r3\r", "Ok: Song added.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;Song;] Other/Alpha/300[] Harbour/1998/6300[First "
                  "Actor;Second Actor;] Harbour/2004/6000[] Short/2004/600[] "},
        // The years of the title answered: 2 completes to 2004 alone.
        OfferCase{"DeleteDVDByTabAlone", onDVDs(deleteDVD), "Ha\t\r2\t\r",
                  "Ok: DVD removed.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;] Other/Alpha/300[] Harbour/1998/6300[First "
                  "Actor;Second Actor;] Short/2004/600[] "},
        OfferCase{"RemoveActorByTabAlone", onDVDs(removeActorFromDVD),
                  "H\t\r1\t\rS\t\r", "Ok: Actor removed.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;] Other/Alpha/300[] Harbour/1998/6300[First Actor;] "
                  "Harbour/2004/6000[] Short/2004/600[] "},
        // At Add the artist completes, since one artist has many CDs; the
        // title does not: each of that artist's titles is taken.
        OfferCase{"AddCompletesTheArtistAlone", onCDs(addCD),
                  "Oth\t\rAl\t\r5\r", "Ok: CD added.",
                  std::string(kUntouched)
                      .replace(std::string(kUntouched).find("Harbour/1998"), 0,
                               "Other/Al/5[] ")},
        OfferCase{"AddDVDCompletesTheTitleAlone", onDVDs(addDVD),
                  "Sh\t\r2\t\r5\r", "Ok: DVD added.",
                  std::string(kUntouched) + "Short/2/5[] "},
        // Update starts from the current values: Enter keeps each, Ctrl-U
        // clears one for another.
        OfferCase{"UpdateKeepsTwoValuesAndReplacesOne", onCDs(updateCD),
                  "Ar\t\rB\t\r\r\x15Gamma\r\r", "Ok: CD updated.",
                  "Artist Uno/Alpha/100[] Artist Uno/Gamma/200[Song One;Song "
                  "Two;] Other/Alpha/300[] Harbour/1998/6300[First "
                  "Actor;Second Actor;] Harbour/2004/6000[] Short/2004/600[] "},
        OfferCase{"UpdateOfTheLengthAlone", onCDs(updateCD),
                  "O\t\rA\t\r\r\r\x15"
                  "42\r",
                  "Ok: CD updated.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;] Other/Alpha/42[] Harbour/1998/6300[First "
                  "Actor;Second Actor;] Harbour/2004/6000[] Short/2004/600[] "},
        OfferCase{"UpdateDVDTypingAfterTheTitle", onDVDs(updateDVD),
                  "Sh\t\r2\t\r Cut\r\r\r", "Ok: DVD updated.",
                  "Artist Uno/Alpha/100[] Artist Uno/Beta/200[Song One;Song "
                  "Two;] Other/Alpha/300[] Harbour/1998/6300[First "
                  "Actor;Second Actor;] Harbour/2004/6000[] Short "
                  "Cut/2004/600[] "}),
    caseName);

// Where the collection holds nothing, Tab completes nothing and the answer
// is what was typed.
TEST(OfferEmptyTest, AnEmptyListCompletesNothing) {
  LinkedList<CD*> cds;
  EXPECT_EQ(typedAtATerminal("Ab\t\rT\t\r", [&] { deleteCD(cds); }),
            "Artist: CD Title: Error: CD does not exist.\n");
  EXPECT_EQ(cds.count(), 0);
}

}  // namespace
}  // namespace media_collection
