#include "report/listing.h"

#include <cstddef>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "input/endings.h"
#include "model/actor.h"
#include "model/song.h"
#include "platform/console.h"
#include "text/shown_text.h"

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

// Writes a text cell, padded on the right. A pipe gets the text's bytes,
// padded by their count, as fast as a stream writes them. A terminal gets its
// shown form, padded by the columns that form takes on the screen.
class TextCells {
 public:
  TextCells() {
    if (outputIsTerminal()) {
      terminalEncoding = outputEncoding();
    }
  }

  void cell(std::string_view text, int width) const {
    if (!terminalEncoding) {
      std::cout << std::left << std::setw(width) << text;
      return;
    }
    const ShownText shown = shownOnTerminal(text, *terminalEncoding);
    std::cout << shown.text;
    const auto columns = static_cast<std::size_t>(width);
    if (shown.columns < columns) {
      std::cout << std::string(columns - shown.columns, ' ');
    }
  }

 private:
  std::optional<Encoding> terminalEncoding;  // none: output is no terminal
};

void numberCell(int number, int width) {
  std::cout << std::left << std::setw(width) << number;
}

// Ends the row; after Ctrl-C at a terminal the listing stops here.
void endRow() {
  std::cout << std::endl;
  throwIfInterrupted();
}

// Puts back the stream's format however the listing ends.
class FormatKeeper {
 public:
  FormatKeeper() : saved(std::cout.flags()) {}
  FormatKeeper(const FormatKeeper&) = delete;
  FormatKeeper& operator=(const FormatKeeper&) = delete;
  ~FormatKeeper() { std::cout.flags(saved); }

 private:
  std::ios_base::fmtflags saved;
};

void printCDs(const LinkedList<CD*>& cds, const TextCells& texts) {
  std::cout << "CDs";
  endRow();
  texts.cell("Artist", kArtistWidth);
  texts.cell("CD Name", kCDNameWidth);
  texts.cell("Length", kCDLengthWidth);
  texts.cell("Song Title", kSongTitleWidth);
  texts.cell("Song Length", kSongLengthWidth);
  endRow();
  for (int i = 0; i < cds.count(); ++i) {
    const CD* cd = cds.get(i);
    texts.cell(cd->getArtist(), kArtistWidth);
    texts.cell(cd->getTitle(), kCDNameWidth);
    numberCell(cd->getLength(), kCDLengthWidth);
    LinkedList<Song> songs;
    cd->getSongs(songs);
    if (songs.count() < 1) {
      texts.cell("--", kSongTitleWidth);
      texts.cell("--", kSongLengthWidth);
    } else {
      texts.cell(songs.get(0).title, kSongTitleWidth);
      numberCell(songs.get(0).length, kSongLengthWidth);
    }
    endRow();
    for (int j = 1; j < songs.count(); ++j) {
      texts.cell(" ", kArtistWidth);
      texts.cell(" ", kCDNameWidth);
      texts.cell(" ", kCDLengthWidth);
      texts.cell(songs.get(j).title, kSongTitleWidth);
      numberCell(songs.get(j).length, kSongLengthWidth);
      endRow();
    }
  }
}

void printDVDs(const LinkedList<DVD*>& dvds, const TextCells& texts) {
  std::cout << "DVDs";
  endRow();
  texts.cell("Title", kDVDTitleWidth);
  texts.cell("Length", kDVDLengthWidth);
  texts.cell("Year", kYearWidth);
  texts.cell("Actor", kActorWidth);
  texts.cell("Role", kRoleWidth);
  endRow();
  for (int i = 0; i < dvds.count(); ++i) {
    const DVD* dvd = dvds.get(i);
    texts.cell(dvd->getTitle(), kDVDTitleWidth);
    numberCell(dvd->getLength(), kDVDLengthWidth);
    numberCell(dvd->getYear(), kYearWidth);
    LinkedList<Actor> actors;
    dvd->getActors(actors);
    if (actors.count() < 1) {
      texts.cell("--", kActorWidth);
      texts.cell("--", kRoleWidth);
    } else {
      texts.cell(actors.get(0).name, kActorWidth);
      texts.cell(actors.get(0).role, kRoleWidth);
    }
    endRow();
    for (int j = 1; j < actors.count(); ++j) {
      texts.cell(" ", kDVDTitleWidth);
      texts.cell(" ", kDVDLengthWidth);
      texts.cell(" ", kYearWidth);
      texts.cell(actors.get(j).name, kActorWidth);
      texts.cell(actors.get(j).role, kRoleWidth);
      endRow();
    }
  }
}

}  // namespace

void printAll(const LinkedList<CD*>& cds, const LinkedList<DVD*>& dvds) {
  const FormatKeeper keeper;
  const TextCells texts;
  printCDs(cds, texts);
  endRow();
  printDVDs(dvds, texts);
}

}  // namespace media_collection
