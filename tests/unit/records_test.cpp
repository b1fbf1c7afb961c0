/*
 * Checks the CD and DVD records: construction, setters, and the songs or actors each one holds.
 * Entries go in through addSong or addActor, which refuse a title or name already present, and
 * come out through getSongs or getActors, which append copies to a list the caller supplies. Two
 * helpers flatten those copies into strings, so one comparison covers the entries, their order and
 * both of their fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/actor.h"
#include "model/cd.h"
#include "model/dvd.h"
#include "model/linked_list.h"
#include "model/song.h"

namespace media_collection {

namespace {

// Gives each song as "title/length", for example "Opening/305". The list starts empty because
// getSongs appends to what is already there.
std::vector<std::string> titles(const CD& cd) {
  LinkedList<Song> copy;
  cd.getSongs(copy);
  std::vector<std::string> out;
  for (int i = 0; i < copy.count(); ++i) {
    out.push_back(copy.get(i).title + "/" + std::to_string(copy.get(i).length));
  }
  return out;
}

// Gives each actor as "name/role", in the order the DVD hands them out.
std::vector<std::string> cast(const DVD& dvd) {
  LinkedList<Actor> copy;
  dvd.getActors(copy);
  std::vector<std::string> out;
  for (int i = 0; i < copy.count(); ++i) {
    out.push_back(copy.get(i).name + "/" + copy.get(i).role);
  }
  return out;
}

using Texts = std::vector<std::string>;

TEST(CDTest, KeepsWhatItWasBuiltWith) {
  CD cd("Night Lines", 2710, "The Quartet");
  EXPECT_EQ(cd.getTitle(), "Night Lines");
  EXPECT_EQ(cd.getLength(), 2710);
  EXPECT_EQ(cd.getArtist(), "The Quartet");
  EXPECT_EQ(titles(cd), Texts{});

  // A default-built CD has empty texts and a length of 0.
  CD blank;
  EXPECT_EQ(blank.getTitle(), "");
  EXPECT_EQ(blank.getLength(), 0);
  EXPECT_EQ(blank.getArtist(), "");
}

TEST(CDTest, AccessorsHandOutCopies) {
  CD cd("Night Lines", 2710, "The Quartet");
  // Bound to a reference, a copy keeps its value when the CD changes; a
  // reference to the CD's own field would not.
  const std::string& title = cd.getTitle();
  const std::string& artist = cd.getArtist();
  cd.setTitle("Day Lines");
  cd.setArtist("Trio");
  EXPECT_EQ(title, "Night Lines");
  EXPECT_EQ(artist, "The Quartet");
}

TEST(CDTest, EachSetterChangesOnlyItsField) {
  CD cd("Night Lines", 2710, "The Quartet");
  ASSERT_TRUE(cd.addSong("Opening", 305));
  cd.setTitle("Day Lines");
  EXPECT_EQ(cd.getTitle(), "Day Lines");
  cd.setArtist("Trio");
  EXPECT_EQ(cd.getArtist(), "Trio");
  // The setter applies no range check: a negative length is stored as given.
  cd.setLength(-1);
  EXPECT_EQ(cd.getLength(), -1);
  EXPECT_EQ(cd.getTitle(), "Day Lines");
  EXPECT_EQ(titles(cd), Texts{"Opening/305"});
}

TEST(CDTest, SongTitlesAreUniqueByExactBytes) {
  CD cd("T", 1, "A");
  EXPECT_TRUE(cd.addSong("Coda", 198));
  // A refused duplicate must not overwrite the first entry either: Coda keeps 198, not 999.
  EXPECT_FALSE(cd.addSong("Coda", 999));
  EXPECT_TRUE(cd.addSong("coda", 0));
  // The trailing space makes this a different title, since nothing is trimmed, and the negative
  // length is accepted.
  EXPECT_TRUE(cd.addSong("Coda ", -5));
  EXPECT_EQ(titles(cd), (Texts{"Coda/198", "coda/0", "Coda /-5"}));
}

TEST(CDTest, RemoveSongTakesOnlyTheExactTitle) {
  CD cd("T", 1, "A");
  EXPECT_FALSE(cd.removeSong("Opening"));
  cd.addSong("Opening", 305);
  cd.addSong("Blue Hour", 412);
  cd.addSong("Coda", 198);
  EXPECT_FALSE(cd.removeSong("blue hour"));
  EXPECT_TRUE(cd.removeSong("Blue Hour"));
  EXPECT_EQ(titles(cd), (Texts{"Opening/305", "Coda/198"}));
  // Once removed, a title is free again, and adding it puts it at the end rather than in its old
  // place.
  EXPECT_TRUE(cd.addSong("Blue Hour", 1));
  EXPECT_EQ(titles(cd), (Texts{"Opening/305", "Coda/198", "Blue Hour/1"}));
}

TEST(CDTest, GetSongsAppendsIndependentCopies) {
  CD cd("T", 1, "A");
  cd.addSong("S1", 1);
  cd.addSong("S2", 2);
  cd.addSong("S3", 3);
  LinkedList<Song> out;
  // An entry that is there beforehand shows that getSongs neither clears nor overwrites the list.
  out.add(Song{"Already", 0});
  cd.getSongs(out);
  ASSERT_EQ(out.count(), 4);
  EXPECT_EQ(out.get(0).title, "Already");
  EXPECT_EQ(out.get(3).title, "S3");
  // Position 1 is the copy of S1, after "Already". Changing it must not reach the CD, and removing
  // S2 from the CD must not reach the copy at position 2.
  out.get(1).title = "Changed";
  cd.removeSong("S2");
  EXPECT_EQ(out.get(2).title, "S2");
  EXPECT_EQ(titles(cd), (Texts{"S1/1", "S3/3"}));
}

TEST(DVDTest, KeepsWhatItWasBuiltWith) {
  DVD dvd("Harbour", 6300, 1998);
  EXPECT_EQ(dvd.getTitle(), "Harbour");
  EXPECT_EQ(dvd.getLength(), 6300);
  EXPECT_EQ(dvd.getYear(), 1998);
  EXPECT_EQ(cast(dvd), Texts{});

  DVD blank;
  EXPECT_EQ(blank.getTitle(), "");
  EXPECT_EQ(blank.getLength(), 0);
  EXPECT_EQ(blank.getYear(), 0);
}

TEST(DVDTest, SetYearChangesOnlyTheYear) {
  DVD dvd("Harbour", 6300, 1998);
  dvd.addActor("First Actor", "Captain");
  // A negative year is stored unchanged, as there is no range check.
  dvd.setYear(-2004);
  EXPECT_EQ(dvd.getYear(), -2004);
  EXPECT_EQ(dvd.getTitle(), "Harbour");
  EXPECT_EQ(dvd.getLength(), 6300);
  EXPECT_EQ(cast(dvd), Texts{"First Actor/Captain"});
}

TEST(DVDTest, ActorNamesAreUniqueAndRolesMayRepeat) {
  DVD dvd("Harbour", 6300, 1998);
  EXPECT_TRUE(dvd.addActor("First Actor", "Captain"));
  // Only the name decides: another role does not make the entry new, and the stored role stays
  // Captain.
  EXPECT_FALSE(dvd.addActor("First Actor", "Pilot"));
  EXPECT_TRUE(dvd.addActor("Second Actor", "Captain"));
  EXPECT_TRUE(dvd.addActor("first actor", "Cook"));
  // The leading space is part of the name, so nothing matches and nothing is removed.
  EXPECT_FALSE(dvd.removeActor(" First Actor"));
  EXPECT_TRUE(dvd.removeActor("First Actor"));
  EXPECT_EQ(cast(dvd), (Texts{"Second Actor/Captain", "first actor/Cook"}));
}

TEST(DVDTest, GetActorsAppendsIndependentCopies) {
  DVD dvd("Harbour", 6300, 1998);
  LinkedList<Actor> out;
  // A DVD without actors adds nothing to the list.
  dvd.getActors(out);
  EXPECT_EQ(out.count(), 0);
  dvd.addActor("A1", "R1");
  dvd.addActor("A2", "R2");
  {
    LinkedList<Actor> copy;
    copy.add(Actor{"Already", "There"});
    dvd.getActors(copy);
    ASSERT_EQ(copy.count(), 3);
    EXPECT_EQ(copy.get(0).name, "Already");
    EXPECT_EQ(copy.get(1).name, "A1");
    EXPECT_EQ(copy.get(2).role, "R2");
    // Changes the copy of A1. After this list is destroyed, the DVD must still give A1/R1.
    copy.get(1).role = "Changed";
  }
  EXPECT_EQ(cast(dvd), (Texts{"A1/R1", "A2/R2"}));
}

}  // namespace

}  // namespace media_collection
