#include "editor/completion.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "editor/glyph.h"
#include "text/case_folding.h"
#include "text/shown_text.h"
#include "text/utf8.h"

namespace media_collection {

namespace {

constexpr int kDefaultColumns = 80;
constexpr int kDefaultRows = 24;
constexpr std::size_t kBlanksAfter = 2;

// A character as a completion compares it: by its folded letter where it is
// known by one (decoded, or a byte alone), by its bytes otherwise.
struct Letter {
  std::size_t length;
  char32_t folded;
  bool byCode;
};

Letter letterAt(std::string_view text, Letters letters) {
  if (letters.utf8) {
    const Utf8Character decoded = decodeUtf8(text);
    if (decoded.length != 0) {
      return {decoded.length, foldCase(decoded.codePoint), true};
    }
    return {1, static_cast<unsigned char>(text[0]), true};
  }
  const std::size_t length =
      std::max<std::size_t>(characterLength(text, letters.encoding), 1);
  if (length != 1) {
    return {length, 0, false};
  }
  const auto byte = static_cast<unsigned char>(text[0]);
  const bool capital = byte >= 'A' && byte <= 'Z';
  return {1, capital ? static_cast<char32_t>(byte - 'A' + 'a') : byte, true};
}

// How many bytes of text start it as they start other, whatever the case
// of their letters; whole characters only. *wholeOther: whether other was
// all matched.
std::size_t sameStartIgnoringCase(std::string_view text, std::string_view other,
                                  Letters letters, bool* wholeOther) {
  std::size_t at = 0;
  std::size_t otherAt = 0;
  while (at < text.size() && otherAt < other.size()) {
    const Letter mine = letterAt(text.substr(at), letters);
    const Letter theirs = letterAt(other.substr(otherAt), letters);
    const bool same = mine.byCode && theirs.byCode
                          ? mine.folded == theirs.folded
                          : text.substr(at, mine.length) ==
                                other.substr(otherAt, theirs.length);
    if (!same) {
      break;
    }
    at += mine.length;
    otherAt += theirs.length;
  }
  *wholeOther = otherAt == other.size();
  return at;
}

std::size_t sameStart(std::string_view text, std::string_view other) {
  const auto [mine, theirs] =
      std::mismatch(text.begin(), text.end(), other.begin(), other.end());
  return static_cast<std::size_t>(mine - text.begin());
}

// The start of text cut back to its last whole glyph within length bytes.
std::string_view wholeGlyphs(std::string_view text, std::size_t length,
                             Encoding encoding) {
  std::size_t at = 0;
  while (at < length) {
    const std::size_t next = at + readGlyph(text.substr(at), encoding).length;
    if (next > length) {
      break;
    }
    at = next;
  }
  return text.substr(0, at);
}

}  // namespace

void keepFirstOfEach(std::vector<std::string>& texts) {
  std::vector<bool> first(texts.size());
  {
    std::unordered_set<std::string_view> seen;
    seen.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      first[i] = seen.insert(texts[i]).second;
    }
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (first[i]) {
      if (kept != i) {
        texts[kept] = std::move(texts[i]);
      }
      ++kept;
    }
  }
  texts.resize(kept);
}

Matches match(const std::vector<std::string>& candidates,
              std::string_view typed, Letters letters) {
  Matches matches{{}, false};
  for (const std::string& candidate : candidates) {
    if (candidate.starts_with(typed)) {
      matches.texts.emplace_back(candidate);
    }
  }
  if (!matches.texts.empty()) {
    return matches;
  }
  matches.caseIgnored = true;
  for (const std::string& candidate : candidates) {
    bool whole = false;
    sameStartIgnoringCase(candidate, typed, letters, &whole);
    if (whole) {
      matches.texts.emplace_back(candidate);
    }
  }
  return matches;
}

std::string_view completion(const Matches& matches, std::string_view typed,
                            Letters letters) {
  const std::string_view first = matches.texts.front();
  std::size_t common = first.size();
  bool whole = false;
  for (const std::string_view other : matches.texts) {
    common = std::min(common,
                      matches.caseIgnored
                          ? sameStartIgnoringCase(first, other, letters, &whole)
                          : sameStart(first, other));
  }
  const std::string_view completed =
      wholeGlyphs(first, common, letters.encoding);
  // What typed matched of the first match, which the completion keeps.
  const std::size_t typedThere =
      matches.caseIgnored ? sameStartIgnoringCase(first, typed, letters, &whole)
                          : typed.size();
  return completed.size() >= typedThere ? completed : typed;
}

std::string matchList(const std::vector<std::string_view>& matches,
                      Encoding encoding, ScreenSize size) {
  const int width = size.columns > 0 ? size.columns : kDefaultColumns;
  const int height = size.rows > 0 ? size.rows : kDefaultRows;
  std::vector<ShownText> shown;
  shown.reserve(matches.size());
  std::size_t widest = 0;
  for (const std::string_view text : matches) {
    shown.push_back(shownOnTerminal(text, encoding));
    widest = std::max(widest, shown.back().columns);
  }
  const auto columnWidth = static_cast<int>(widest + kBlanksAfter);
  // As readline: no column reaches the last one, where the terminal would
  // wrap; one at least, as wide as it may be.
  const int columns = std::max(1, (width - 1) / columnWidth);
  const int rowsEach =
      columns == 1 ? std::max(1, (static_cast<int>(widest) + width - 1) / width)
                   : 1;
  const std::size_t count = matches.size();
  const auto perRow = static_cast<std::size_t>(columns);
  std::size_t rows = (count + perRow - 1) / perRow;
  std::size_t listed = count;
  if (static_cast<int>(rows) * rowsEach > height - 1) {
    rows = static_cast<std::size_t>(std::max(0, (height - 2) / rowsEach));
    listed = std::min(count, rows * perRow);
  }
  std::string list;
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t index = row; index < listed; index += rows) {
      list += shown[index].text;
      if (index + rows < listed) {
        list.append(
            static_cast<std::size_t>(columnWidth) - shown[index].columns, ' ');
      }
    }
    list += '\n';
  }
  if (listed < count) {
    list += "(" + std::to_string(count - listed) + " more)\n";
  }
  return list;
}

}  // namespace media_collection
