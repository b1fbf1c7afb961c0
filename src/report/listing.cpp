#include "report/listing.h"

#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>

#include "model/actor.h"
#include "model/song.h"

namespace media_collection {

namespace {

// Column widths of the CD table.
constexpr int kArtistWidth = 15;
constexpr int kCDNameWidth = 15;
constexpr int kCDLengthWidth = 10;
constexpr int kSongTitleWidth = 15;
constexpr int kSongLengthWidth = 15;

// Column widths of the DVD table.
constexpr int kDVDTitleWidth = 15;
constexpr int kDVDLengthWidth = 10;
constexpr int kYearWidth = 5;
constexpr int kActorWidth = 15;
constexpr int kRoleWidth = 15;

void cell(std::string_view text, int width) {
  std::cout << std::left << std::setw(width) << text;
}

void cell(int number, int width) {
  std::cout << std::left << std::setw(width) << number;
}

void printCDs(const LinkedList<CD*>& cds) {
  std::cout << "CDs" << std::endl;
  cell("Artist", kArtistWidth);
  cell("CD Name", kCDNameWidth);
  cell("Length", kCDLengthWidth);
  cell("Song Title", kSongTitleWidth);
  cell("Song Length", kSongLengthWidth);
  std::cout << std::endl;
  for (int i = 0; i < cds.count(); ++i) {
    const CD* cd = cds.get(i);
    cell(cd->getArtist(), kArtistWidth);
    cell(cd->getTitle(), kCDNameWidth);
    cell(cd->getLength(), kCDLengthWidth);
    LinkedList<Song> songs;
    cd->getSongs(songs);
    if (songs.count() < 1) {
      cell("--", kSongTitleWidth);
      cell("--", kSongLengthWidth);
    } else {
      cell(songs.get(0).title, kSongTitleWidth);
      cell(songs.get(0).length, kSongLengthWidth);
    }
    std::cout << std::endl;
    for (int j = 1; j < songs.count(); ++j) {
      cell(" ", kArtistWidth);
      cell(" ", kCDNameWidth);
      cell(" ", kCDLengthWidth);
      cell(songs.get(j).title, kSongTitleWidth);
      cell(songs.get(j).length, kSongLengthWidth);
      std::cout << std::endl;
    }
  }
}

void printDVDs(const LinkedList<DVD*>& dvds) {
  std::cout << "DVDs" << std::endl;
  cell("Title", kDVDTitleWidth);
  cell("Length", kDVDLengthWidth);
  cell("Year", kYearWidth);
  cell("Actor", kActorWidth);
  cell("Role", kRoleWidth);
  std::cout << std::endl;
  for (int i = 0; i < dvds.count(); ++i) {
    const DVD* dvd = dvds.get(i);
    cell(dvd->getTitle(), kDVDTitleWidth);
    cell(dvd->getLength(), kDVDLengthWidth);
    cell(dvd->getYear(), kYearWidth);
    LinkedList<Actor> actors;
    dvd->getActors(actors);
    if (actors.count() < 1) {
      cell("--", kActorWidth);
      cell("--", kRoleWidth);
    } else {
      cell(actors.get(0).name, kActorWidth);
      cell(actors.get(0).role, kRoleWidth);
    }
    std::cout << std::endl;
    for (int j = 1; j < actors.count(); ++j) {
      cell(" ", kDVDTitleWidth);
      cell(" ", kDVDLengthWidth);
      cell(" ", kYearWidth);
      cell(actors.get(j).name, kActorWidth);
      cell(actors.get(j).role, kRoleWidth);
      std::cout << std::endl;
    }
  }
}

}  // namespace

void printAll(const LinkedList<CD*>& cds, const LinkedList<DVD*>& dvds) {
  const std::ios_base::fmtflags saved = std::cout.flags();
  printCDs(cds);
  std::cout << std::endl;
  printDVDs(dvds);
  std::cout.flags(saved);
}

}  // namespace media_collection
