// The program's character widths against glibc's wcwidth in C.UTF-8, code
// point by code point, on whichever glibc runs the test. For a glibc listed
// below, where the two part the range must stand in its list with its
// reason, and a range listed that no longer parts is reported too, so that
// the list stays what it says. A glibc not listed must agree everywhere, and
// where it does not, the failure gives every code point where they part, as
// ranges: the list to write for it. Built only where the C library is glibc.

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <span>
#include <string>
#include <string_view>

#include "text/character_width.h"

namespace media_collection {

namespace {

constexpr const char* kNewInUnicode15 =
    "assigned in Unicode 15.0, of which the table is; glibc 2.36's tables are "
    "of Unicode 14.0, where it is unassigned, and wcwidth gives -1";

struct KnownDifference {
  char32_t first;
  char32_t last;
  int glibcWidth;  // what wcwidth gives in the whole range
  const char* characters;
  const char* reason;
};

constexpr KnownDifference kGlibc236Differences[] = {
    {0x0CF3, 0x0CF3, -1, "Kannada sign combining anusvara above right",
     kNewInUnicode15},
    {0x0ECE, 0x0ECE, -1, "Lao yamakkan", kNewInUnicode15},
    {0x10EFD, 0x10EFF, -1, "Arabic small low word sakta to madda",
     kNewInUnicode15},
    {0x1123F, 0x11241, -1, "Khojki letter qa to vowel sign vocalic r",
     kNewInUnicode15},
    {0x11B00, 0x11B09, -1, "Devanagari Extended-A", kNewInUnicode15},
    {0x11F00, 0x11F10, -1, "Kawi", kNewInUnicode15},
    {0x11F12, 0x11F3A, -1, "Kawi", kNewInUnicode15},
    {0x11F3E, 0x11F59, -1, "Kawi", kNewInUnicode15},
    {0x1342F, 0x1342F, -1, "Egyptian hieroglyph V011D", kNewInUnicode15},
    {0x13439, 0x13455, -1, "Egyptian hieroglyph format controls and modifiers",
     kNewInUnicode15},
    {0x1B132, 0x1B132, -1, "Hiragana letter small ko", kNewInUnicode15},
    {0x1B155, 0x1B155, -1, "Katakana letter small ko", kNewInUnicode15},
    {0x1D2C0, 0x1D2D3, -1, "Kaktovik numerals", kNewInUnicode15},
    {0x1DF25, 0x1DF2A, -1,
     "Latin Extended-G: letters with mid-height left hook", kNewInUnicode15},
    {0x1E030, 0x1E06D, -1, "Cyrillic Extended-D: modifier letters",
     kNewInUnicode15},
    {0x1E08F, 0x1E08F, -1,
     "combining Cyrillic small letter Byelorussian-Ukrainian i",
     kNewInUnicode15},
    {0x1E4D0, 0x1E4F9, -1, "Nag Mundari", kNewInUnicode15},
    {0x1F6DC, 0x1F6DC, -1, "emoji: wireless", kNewInUnicode15},
    {0x1F774, 0x1F776, -1,
     "alchemical symbols: lot of fortune to lunar eclipse", kNewInUnicode15},
    {0x1F77B, 0x1F77F, -1, "alchemical symbols: Haumea to Orcus",
     kNewInUnicode15},
    {0x1F7D9, 0x1F7D9, -1, "nine pointed white star", kNewInUnicode15},
    {0x1FA75, 0x1FA77, -1, "emoji: light blue, grey and pink hearts",
     kNewInUnicode15},
    {0x1FA87, 0x1FA88, -1, "emoji: maracas, flute", kNewInUnicode15},
    {0x1FAAD, 0x1FAAF, -1, "emoji: folding hand fan, hair pick, khanda",
     kNewInUnicode15},
    {0x1FABB, 0x1FABD, -1, "emoji: hyacinth, jellyfish, wing", kNewInUnicode15},
    {0x1FABF, 0x1FABF, -1, "emoji: goose", kNewInUnicode15},
    {0x1FACE, 0x1FACF, -1, "emoji: moose, donkey", kNewInUnicode15},
    {0x1FADA, 0x1FADB, -1, "emoji: ginger root, pea pod", kNewInUnicode15},
    {0x1FAE8, 0x1FAE8, -1, "emoji: shaking face", kNewInUnicode15},
    {0x1FAF7, 0x1FAF8, -1, "emoji: leftwards and rightwards pushing hands",
     kNewInUnicode15},
    {0x2B739, 0x2B739, -1, "CJK Unified Ideographs Extension C: its last",
     kNewInUnicode15},
    {0x31350, 0x323AF, -1, "CJK Unified Ideographs Extension H",
     kNewInUnicode15},
};

// The differences of one glibc, whose tables are of one Unicode version.
struct ListedGlibc {
  std::string_view version;
  std::span<const KnownDifference> differences;
};

constexpr ListedGlibc kListedGlibcs[] = {
    {"2.36", kGlibc236Differences},
};

const ListedGlibc* listedGlibc(std::string_view version) {
  for (const ListedGlibc& listed : kListedGlibcs) {
    if (listed.version == version) {
      return &listed;
    }
  }
  return nullptr;
}

const KnownDifference* knownDifference(
    std::span<const KnownDifference> differences, char32_t character) {
  for (const KnownDifference& known : differences) {
    if (character >= known.first && character <= known.last) {
      return &known;
    }
  }
  return nullptr;
}

std::string codePoint(char32_t character) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "U+%04X",
                static_cast<unsigned>(character));
  return text.data();
}

std::string widths(int ours, int glibcs) {
  return "the table gives " + std::to_string(ours) + ", glibc " +
         std::to_string(glibcs);
}

// Code points next to each other that fare alike, reported as one line.
class Runs {
 public:
  void add(char32_t character, const std::string& what) {
    if (!(count > 0 && character == last + 1 && what == lastWhat)) {
      flush();
      first = character;
      lastWhat = what;
    }
    last = character;
    ++count;
  }

  std::string text() {
    flush();
    return report;
  }

 private:
  void flush() {
    if (count > 0) {
      report +=
          codePoint(first) + ".." + codePoint(last) + ": " + lastWhat + "\n";
    }
    count = 0;
  }

  char32_t first = 0;
  char32_t last = 0;
  int count = 0;
  std::string lastWhat;
  std::string report;
};

// C.UTF-8 for the test's time, the character type before it put back after.
class Utf8Locale {
 public:
  Utf8Locale()
      : saved(std::setlocale(LC_CTYPE, nullptr)),
        set(std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {}
  ~Utf8Locale() { std::setlocale(LC_CTYPE, saved.c_str()); }
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;

  bool isSet() const { return set; }

 private:
  std::string saved;
  bool set;
};

TEST(CharacterWidthTest, IsGlibcsWcwidthButWhereADifferenceIsListed) {
  const Utf8Locale locale;
  if (!locale.isSet()) {
    GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  }
  const std::string_view version = gnu_get_libc_version();
  const ListedGlibc* listed = listedGlibc(version);
  const std::span<const KnownDifference> differences =
      listed == nullptr ? std::span<const KnownDifference>()
                        : listed->differences;
  Runs unlisted;
  Runs stale;
  constexpr char32_t kLastCodePoint = 0x10FFFF;
  for (char32_t character = 0; character <= kLastCodePoint; ++character) {
    const int ours = characterWidth(character);
    const int glibcs = wcwidth(static_cast<wchar_t>(character));
    const KnownDifference* known = knownDifference(differences, character);
    if (known == nullptr && ours != glibcs) {
      unlisted.add(character, widths(ours, glibcs));
    } else if (known != nullptr &&
               (ours == glibcs || glibcs != known->glibcWidth)) {
      stale.add(character, widths(ours, glibcs) +
                               " (listed: " + known->characters + ", glibc " +
                               std::to_string(known->glibcWidth) + ")");
    }
  }
  if (listed == nullptr) {
    EXPECT_EQ(unlisted.text(), "")
        << "glibc " << version << " has no list here, and parts from the "
        << "table at these code points. Where the table gives -1, its "
        << "Unicode version (character_widths.inc) lacks the character; "
        << "where glibc does, glibc's tables lack it. List them for glibc "
        << version << ", each range with its reason";
  } else {
    EXPECT_EQ(unlisted.text(), "")
        << "differences that glibc " << version << "'s list does not hold";
    EXPECT_EQ(stale.text(), "")
        << "differences in glibc " << version << "'s list that are not so";
  }
}

}  // namespace

}  // namespace media_collection
