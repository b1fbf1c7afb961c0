/*
 * Checks LinkedList through its public calls: elements are added, read back and removed by
 * position, and after each change the remaining order is compared as a vector of strings. One
 * parameterised test removes each position of a three-element list in turn. Ownership is checked
 * by counting live instances: a list of values must destroy its elements, while a list of pointers
 * must leave the objects alone.
 */
#include "model/linked_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "model/song.h"

namespace media_collection {

namespace {

// Copies by position from 0 to count() - 1, so a wrong count or a broken link shows up in every
// test that compares whole contents.
std::vector<std::string> contents(LinkedList<std::string>& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) {
    out.push_back(list.get(i));
  }
  return out;
}

// Counts how many of its instances are alive, to show what a list destroys.
struct Tracked {
  // The counter is only pointed to, so it must outlive every instance that shares it.
  explicit Tracked(int* counter) : alive(counter) { ++*alive; }
  // A copy counts as an instance of its own, which keeps the sum right when a list stores a copy
  // and the temporary it came from dies.
  Tracked(const Tracked& other) : alive(other.alive) { ++*alive; }
  Tracked& operator=(const Tracked&) = delete;
  ~Tracked() { --*alive; }
  int* alive;
};

TEST(LinkedListTest, NewListIsEmpty) {
  LinkedList<std::string> list;
  EXPECT_EQ(list.count(), 0);
}

TEST(LinkedListTest, KeepsTheOrderOfAdding) {
  LinkedList<std::string> list;
  list.add("A");
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.get(0), "A");
  list.add("B");
  list.add("C");
  EXPECT_EQ(contents(list), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(LinkedListTest, GetGivesTheStoredElementItself) {
  LinkedList<std::string> list;
  list.add("A");
  list.get(0) += "!";
  EXPECT_EQ(list.get(0), "A!");
}

TEST(LinkedListTest, StoresACopyOfTheCallersObject) {
  LinkedList<Song> list;
  Song song{"Opening", 305};
  list.add(song);
  song.title = "Changed";
  song.length = 1;
  EXPECT_EQ(list.get(0).title, "Opening");
  EXPECT_EQ(list.get(0).length, 305);
}

// Removing `position` from A, B, C must leave exactly `left`.
struct RemoveCase {
  const char* name;
  int position;
  std::vector<std::string> left;
};

class LinkedListRemoveTest : public testing::TestWithParam<RemoveCase> {};

TEST_P(LinkedListRemoveTest, LeavesTheOthersInOrder) {
  LinkedList<std::string> list;
  list.add("A");
  list.add("B");
  list.add("C");
  list.remove(GetParam().position);
  EXPECT_EQ(contents(list), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(EachPosition, LinkedListRemoveTest,
                         testing::Values(RemoveCase{"First", 0, {"B", "C"}},
                                         RemoveCase{"Middle", 1, {"A", "C"}},
                                         RemoveCase{"Last", 2, {"A", "B"}}),
                         [](const testing::TestParamInfo<RemoveCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(LinkedListTest, AddAfterRemovingTheLastGoesToTheEnd) {
  LinkedList<std::string> list;
  list.add("A");
  list.add("B");
  list.add("C");
  list.remove(2);
  // If the list still took the removed C for its end, D would be lost. It has to follow B.
  list.add("D");
  EXPECT_EQ(contents(list), (std::vector<std::string>{"A", "B", "D"}));
}

TEST(LinkedListTest, RemovingTheOnlyElementEmptiesTheList) {
  LinkedList<std::string> list;
  list.add("A");
  list.remove(0);
  EXPECT_EQ(list.count(), 0);
  // An emptied list must take a new first element just as a new list does.
  list.add("B");
  EXPECT_EQ(contents(list), (std::vector<std::string>{"B"}));
}

TEST(LinkedListTest, PositionsOutsideTheListThrow) {
  LinkedList<std::string> empty;
  EXPECT_THROW(static_cast<void>(empty.get(0)), std::out_of_range);
  EXPECT_THROW(empty.remove(0), std::out_of_range);

  LinkedList<std::string> list;
  list.add("A");
  list.add("B");
  // With two elements, 2 is the first position past the end. The smallest int is written as a
  // difference because 2147483648 does not fit in an int.
  for (int position : {-1, 2, 3, -2147483647 - 1, 2147483647}) {
    SCOPED_TRACE(position);
    EXPECT_THROW(static_cast<void>(list.get(position)), std::out_of_range);
    EXPECT_THROW(list.remove(position), std::out_of_range);
  }
  // A refused removal must leave the list untouched.
  EXPECT_EQ(contents(list), (std::vector<std::string>{"A", "B"}));
}

TEST(LinkedListTest, DestroysItsElementsOnRemoveAndAtTheEnd) {
  int alive = 0;
  {
    LinkedList<Tracked> list;
    // The temporary is gone by the end of the statement, so afterwards `alive` counts only what
    // the list holds.
    list.add(Tracked(&alive));
    list.add(Tracked(&alive));
    list.add(Tracked(&alive));
    EXPECT_EQ(alive, 3);
    list.remove(1);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 0);
}

TEST(LinkedListTest, APointerListNeverDestroysWhatItPointsTo) {
  int alive = 0;
  Tracked first(&alive);
  Tracked second(&alive);
  {
    LinkedList<Tracked*> list;
    list.add(&first);
    list.add(&second);
    list.remove(0);
    // The second pointer has moved to position 0, and it still points to the caller's own object.
    EXPECT_EQ(list.get(0), &second);
  }
  EXPECT_EQ(alive, 2);
}

}  // namespace

}  // namespace media_collection
