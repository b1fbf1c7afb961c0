#include "report/shown_text.h"

#include <cstddef>
#include <string>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace media_collection {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;
constexpr unsigned char kCaretOffset = 0x40;  // ^@ is 0x00, ^[ is 0x1B

void appendCaret(std::string& out, unsigned char control) {
  out += '^';
  out += control == kDelete ? '?' : static_cast<char>(control + kCaretOffset);
}

}  // namespace

bool outputIsTerminal() {
#if defined(__unix__) || defined(__APPLE__)
  return isatty(STDOUT_FILENO) != 0;
#else
  return false;
#endif
}

std::string shownOnTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next =
        static_cast<unsigned char>(i + 1 < text.size() ? text[i + 1] : '\0');
    if (byte < 0x20 || byte == kDelete) {
      appendCaret(out, byte);
    } else if (byte == kC1Lead && next >= kC1First && next <= kC1Last) {
      out += "M-";
      appendCaret(out, static_cast<unsigned char>(next - kC1First));
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace media_collection
