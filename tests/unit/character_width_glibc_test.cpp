// The program's character widths against glibc's wcwidth in C.UTF-8, code
// point by code point, on whichever glibc runs the test. Where the two part:
// - both give a width, and the widths differ: a fault, on any glibc, unless
//   that glibc's list below holds the range with its reason;
// - one of them gives -1, its Unicode version lacking the character that
//   the other's has: reported with its count and the two Unicode versions,
//   and a fault only where the build is strict (MEDIA_STRICT_GLIBC_WIDTHS,
//   the project's own CI) and that glibc's list does not hold the range.
// A range listed that no longer parts is a fault too, so that each list
// stays what it says. The failure gives every unlisted range: the list to
// write for that glibc. Built only where the C library is glibc.

#include <gnu/libc-version.h>
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/character_width.h"

namespace media_collection {

namespace {

// The Unicode version of the table (the header of character_widths.inc,
// read by CMake), and whether an unlisted glibc fails.
constexpr std::string_view kTableUnicode = MEDIA_TABLE_UNICODE_VERSION;
constexpr bool kStrict = MEDIA_STRICT_GLIBC_WIDTHS != 0;

// A listed range where the table gives -1 and glibc some width, whichever.
constexpr int kSomeWidth = -2;

struct KnownDifference {
  char32_t first;
  char32_t last;
  int glibcWidth;  // what wcwidth gives where the two part, or kSomeWidth
  const char* characters;
  const char* reason;
};

constexpr const char* kNewInUnicode15 =
    "assigned in Unicode 15.0, of which the table is; glibc 2.36's tables are "
    "of Unicode 14.0, where it is unassigned, and wcwidth gives -1";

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

constexpr const char* kNewInUnicode16 =
    "assigned in Unicode 15.1 or 16.0; glibc 2.41's tables are of Unicode "
    "16.0, the table of 15.0, where it is unassigned and gives -1";
constexpr const char* kWideInUnicode16 =
    "East Asian Wide from Unicode 16.0 on, Neutral in 15.0, of which the "
    "table is";
constexpr const char* kGlibc241Fillers =
    "glibc 2.41 gives the Hangul fillers no column; the table keeps the "
    "widths of glibc 2.36's rules, by their East Asian width";
constexpr const char* kGlibc241Formats =
    "format characters to which glibc 2.41 gives a column; the table, as "
    "glibc 2.36 does, none";

constexpr KnownDifference kGlibc241Differences[] = {
    {0x0897, 0x0897, kSomeWidth, "Arabic pepet", kNewInUnicode16},
    {0x1B4E, 0x1B7F, kSomeWidth,
     "Balinese: inverted carik siki and pareren, panti bawak", kNewInUnicode16},
    {0x1C89, 0x1C8A, kSomeWidth, "Cyrillic letter tje", kNewInUnicode16},
    {0x2427, 0x2429, kSomeWidth, "control pictures: delete and substitute",
     kNewInUnicode16},
    {0x2630, 0x2637, 2, "the trigrams", kWideInUnicode16},
    {0x268A, 0x268F, 2, "monogram and digram symbols", kWideInUnicode16},
    {0x2FFC, 0x2FFF, kSomeWidth, "ideographic description characters",
     kNewInUnicode16},
    {0x3164, 0x3164, 0, "Hangul filler", kGlibc241Fillers},
    {0x31E4, 0x31EF, kSomeWidth, "CJK strokes", kNewInUnicode16},
    {0xA7CB, 0xA7DC, kSomeWidth, "Latin Extended-D: letters", kNewInUnicode16},
    {0xFFA0, 0xFFA0, 0, "halfwidth Hangul filler", kGlibc241Fillers},
    {0xFFF9, 0xFFFB, 1, "interlinear annotation anchor to terminator",
     kGlibc241Formats},
    {0x105C0, 0x105F3, kSomeWidth, "Todhri", kNewInUnicode16},
    {0x10D40, 0x10D8F, kSomeWidth, "Garay", kNewInUnicode16},
    {0x10EC2, 0x10EFC, kSomeWidth,
     "Arabic Extended-C: letters and the combining alef overlay",
     kNewInUnicode16},
    {0x11380, 0x113E2, kSomeWidth, "Tulu-Tigalari", kNewInUnicode16},
    {0x116D0, 0x116E3, kSomeWidth, "Myanmar Extended-C: digits",
     kNewInUnicode16},
    {0x1171E, 0x1171E, 1, "Ahom consonant sign medial ra",
     "a spacing mark from Unicode 16.0 on, a nonspacing one in 15.0, of "
     "which the table is"},
    {0x11BC0, 0x11BF9, kSomeWidth, "Sunuwar", kNewInUnicode16},
    {0x11F5A, 0x11F5A, kSomeWidth, "Kawi sign nukta", kNewInUnicode16},
    {0x13430, 0x1343F, 1, "Egyptian hieroglyph format controls",
     kGlibc241Formats},
    {0x13460, 0x143FA, kSomeWidth, "Egyptian Hieroglyphs Extended-A",
     kNewInUnicode16},
    {0x16100, 0x16139, kSomeWidth, "Gurung Khema", kNewInUnicode16},
    {0x16D40, 0x16D79, kSomeWidth, "Kirat Rai", kNewInUnicode16},
    {0x18CFF, 0x18CFF, kSomeWidth, "Khitan small script character",
     kNewInUnicode16},
    {0x1CC00, 0x1CEB3, kSomeWidth, "Symbols for Legacy Computing Supplement",
     kNewInUnicode16},
    {0x1D300, 0x1D376, 2, "Tai Xuan Jing symbols, counting rod numerals",
     kWideInUnicode16},
    {0x1E5D0, 0x1E5FF, kSomeWidth, "Ol Onal", kNewInUnicode16},
    {0x1F8B2, 0x1F8C1, kSomeWidth, "Supplemental Arrows-C: arrows",
     kNewInUnicode16},
    {0x1FA89, 0x1FAE9, kSomeWidth,
     "emoji: harp, shovel, leafless tree, fingerprint, root vegetable, "
     "splatter, face with bags under eyes",
     kNewInUnicode16},
    {0x1FBCB, 0x1FBEF, kSomeWidth, "Symbols for Legacy Computing",
     kNewInUnicode16},
    {0x2EBF0, 0x2EE5D, kSomeWidth, "CJK Unified Ideographs Extension I",
     kNewInUnicode16},
};

// The differences of one glibc, whose tables are of one Unicode version.
struct ListedGlibc {
  std::string_view version;
  std::string_view unicode;
  std::span<const KnownDifference> differences;
};

constexpr ListedGlibc kListedGlibcs[] = {
    {"2.36", "14.0.0", kGlibc236Differences},
    {"2.41", "16.0.0", kGlibc241Differences},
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

// Whether a listed range says what the two give where they part.
bool holds(const KnownDifference& known, int ours, int glibcs) {
  if (known.glibcWidth == kSomeWidth) {
    return ours == -1 && glibcs >= 0;
  }
  return glibcs == known.glibcWidth;
}

std::string listedWidths(const KnownDifference& known) {
  return known.glibcWidth == kSomeWidth
             ? std::string("the table -1, glibc a width")
             : "glibc " + std::to_string(known.glibcWidth);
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
    ++codePoints;
  }

  std::string text() {
    flush();
    return report;
  }

  int size() const { return codePoints; }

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
  int codePoints = 0;
  std::string lastWhat;
  std::string report;
};

using WidthOf = std::function<int(char32_t)>;

// One glibc against one table: the versions of both, and whether an
// unlisted difference of Unicode versions fails.
struct Compared {
  std::string_view glibcVersion;
  std::string_view tableUnicode;
  bool strict;
};

// What the comparison finds: failures (none where it passes), and a note
// of the differences of Unicode versions that do not fail.
struct Verdict {
  std::string failures;
  std::string note;
};

Verdict compare(const Compared& compared, const WidthOf& ours,
                const WidthOf& glibcs) {
  const ListedGlibc* listed = listedGlibc(compared.glibcVersion);
  const std::span<const KnownDifference> differences =
      listed == nullptr ? std::span<const KnownDifference>()
                        : listed->differences;
  std::vector<bool> seen(differences.size(), false);
  Runs conflicting;
  Runs unassigned;
  Runs stale;
  constexpr char32_t kLastCodePoint = 0x10FFFF;
  for (char32_t character = 0; character <= kLastCodePoint; ++character) {
    const int our = ours(character);
    const int glibc = glibcs(character);
    if (our == glibc) {
      continue;
    }
    const KnownDifference* known = knownDifference(differences, character);
    if (known != nullptr && holds(*known, our, glibc)) {
      seen[static_cast<std::size_t>(known - differences.data())] = true;
    } else if (known != nullptr) {
      stale.add(character, widths(our, glibc) +
                               " (listed: " + known->characters + ", " +
                               listedWidths(*known) + ")");
    } else if (our == -1 || glibc == -1) {
      unassigned.add(character, widths(our, glibc));
    } else {
      conflicting.add(character, widths(our, glibc));
    }
  }
  std::string agreeing;
  for (std::size_t i = 0; i < differences.size(); ++i) {
    if (!seen[i]) {
      agreeing += codePoint(differences[i].first) + ".." +
                  codePoint(differences[i].last) + " (" +
                  differences[i].characters + "): listed, but the two agree\n";
    }
  }

  const std::string glibc = "glibc " + std::string(compared.glibcVersion);
  const std::string unicode =
      listed == nullptr ? std::string("of a Unicode version not known here")
                        : "Unicode " + std::string(listed->unicode);
  Verdict verdict;
  const std::string conflicts = conflicting.text();
  if (!conflicts.empty()) {
    verdict.failures += "the table and " + glibc +
                        " give two widths at these code points, unlisted:\n" +
                        conflicts;
  }
  const std::string lacking = unassigned.text();
  if (!lacking.empty()) {
    const std::string counted =
        glibc + " (" + unicode + ") and the table (Unicode " +
        std::string(compared.tableUnicode) + ") part at " +
        std::to_string(unassigned.size()) +
        " code points that one of them gives -1, its Unicode version "
        "lacking the character:\n" +
        lacking;
    if (compared.strict) {
      verdict.failures += (listed == nullptr ? glibc + " has no list here: "
                                             : "unlisted for " + glibc + ": ") +
                          counted;
    } else {
      verdict.note = counted;
    }
  }
  const std::string notSo = stale.text() + agreeing;
  if (!notSo.empty()) {
    verdict.failures +=
        "differences in " + glibc + "'s list that are not so:\n" + notSo;
  }
  return verdict;
}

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
  const Verdict verdict =
      compare({gnu_get_libc_version(), kTableUnicode, kStrict}, characterWidth,
              [](char32_t character) {
                return wcwidth(static_cast<wchar_t>(character));
              });
  if (!verdict.note.empty()) {
    std::cout << "Not a fault: " << verdict.note;
  }
  EXPECT_EQ(verdict.failures, "")
      << "where the table gives -1, its Unicode version lacks the "
         "character; where glibc does, glibc's tables lack it. List each "
         "range for this glibc with its reason";
}

// The comparison itself, fed glibcs and tables made up from the program's
// table: other versions, other Unicode versions, lists that hold and that
// do not.
WidthOf changed(std::vector<KnownDifference> changes) {
  return [changes = std::move(changes)](char32_t character) {
    for (const KnownDifference& change : changes) {
      if (character >= change.first && character <= change.last) {
        return change.glibcWidth;
      }
    }
    return characterWidth(character);
  };
}

// The program's table as a glibc of those differences would give it: where
// a range says some width, 1 where the table gives -1.
WidthOf withDifferences(std::span<const KnownDifference> differences) {
  return [differences](char32_t character) {
    const int ours = characterWidth(character);
    const KnownDifference* known = knownDifference(differences, character);
    if (known == nullptr) {
      return ours;
    }
    if (known->glibcWidth != kSomeWidth) {
      return known->glibcWidth;
    }
    return ours == -1 ? 1 : ours;
  };
}

struct ComparisonCase {
  const char* name;
  Compared compared;
  WidthOf ours;
  WidthOf glibcs;
  std::vector<std::string> failureSays;  // none: it passes
  std::vector<std::string> noteSays;
};

TEST(CharacterWidthComparisonTest, FailsOnlyWhereTheWidthsThemselvesDiffer) {
  const WidthOf table = characterWidth;
  const WidthOf lacking =
      changed({{0x31350, 0x313FF, -1, "", ""}, {0x1FAE8, 0x1FAE8, -1, "", ""}});
  const std::vector<ComparisonCase> cases = {
      {"a glibc with no list, of an older Unicode: noted",
       {"9.99", "15.0.0", false},
       table,
       lacking,
       {},
       {"glibc 9.99 (of a Unicode version not known here) and the table "
        "(Unicode 15.0.0) part at 177 code points",
        "U+1FAE8..U+1FAE8: the table gives 2, glibc -1\n"
        "U+31350..U+313FF: the table gives 2, glibc -1\n"}},
      {"the same where strict: its list is to be written",
       {"9.99", "15.0.0", true},
       table,
       lacking,
       {"glibc 9.99 has no list here",
        "U+31350..U+313FF: the table gives 2, glibc -1\n"},
       {}},
      {"a table of a newer Unicode than glibc's: noted",
       {"9.99", "16.0.0", false},
       changed({{0x0897, 0x0897, 0, "", ""}, {0x1CC00, 0x1CCF9, 1, "", ""}}),
       table,
       {},
       {"the table (Unicode 16.0.0) part at 251 code points",
        "U+0897..U+0897: the table gives 0, glibc -1\n"
        "U+1CC00..U+1CCF9: the table gives 1, glibc -1\n"}},
      {"two widths for one character: a fault where not strict",
       {"9.99", "15.0.0", false},
       table,
       changed({{0x2630, 0x2637, 2, "", ""}}),
       {"give two widths at these code points, unlisted:\n"
        "U+2630..U+2637: the table gives 1, glibc 2\n"},
       {}},
      {"a zero width where the table has one: a fault",
       {"9.99", "15.0.0", false},
       table,
       changed({{0x0041, 0x0041, 0, "", ""}}),
       {"U+0041..U+0041: the table gives 1, glibc 0\n"},
       {}},
      {"a listed glibc with its own differences, strict: passes",
       {"2.36", "15.0.0", true},
       table,
       withDifferences(kGlibc236Differences),
       {},
       {}},
      {"a listed glibc's listed two widths: passes",
       {"2.41", "15.0.0", true},
       table,
       withDifferences(kGlibc241Differences),
       {},
       {}},
      {"glibc 2.41 with 2.36's data: its list is not so",
       {"2.41", "15.0.0", false},
       table,
       withDifferences(kGlibc236Differences),
       {"differences in glibc 2.41's list that are not so:\n",
        "U+1FAE8..U+1FAE8: the table gives 2, glibc -1 (listed: emoji: harp, "
        "shovel, leafless tree, fingerprint, root vegetable, splatter, face "
        "with bags under eyes, the table -1, glibc a width)\n",
        "U+0897..U+0897 (Arabic pepet): listed, but the two agree\n",
        "U+2630..U+2637 (the trigrams): listed, but the two agree\n"},
       {"glibc 2.41 (Unicode 16.0.0) and the table (Unicode 15.0.0) part at "
        "4470 code points"}},
      {"a listed range that no longer parts: a fault",
       {"2.36", "15.0.0", false},
       table,
       withDifferences(std::span(kGlibc236Differences).subspan(1)),
       {"U+0CF3..U+0CF3 (Kannada sign combining anusvara above right): "
        "listed, but the two agree\n"},
       {}},
      {"a listed range where glibc gives another width: a fault",
       {"2.36", "15.0.0", false},
       table,
       changed({{0x0CF3, 0x0CF3, 2, "", ""}}),
       {"U+0CF3..U+0CF3: the table gives 1, glibc 2 (listed: Kannada sign "
        "combining anusvara above right, glibc -1)"},
       {}},
  };
  for (const ComparisonCase& each : cases) {
    SCOPED_TRACE(each.name);
    const Verdict verdict = compare(each.compared, each.ours, each.glibcs);
    if (each.failureSays.empty()) {
      EXPECT_EQ(verdict.failures, "");
    }
    for (const std::string& says : each.failureSays) {
      EXPECT_NE(verdict.failures.find(says), std::string::npos)
          << "failures: " << verdict.failures << "\nexpected: " << says;
    }
    if (each.noteSays.empty()) {
      EXPECT_EQ(verdict.note, "");
    }
    for (const std::string& says : each.noteSays) {
      EXPECT_NE(verdict.note.find(says), std::string::npos)
          << "note: " << verdict.note << "\nexpected: " << says;
    }
  }
}

}  // namespace

}  // namespace media_collection
