#include "text/utf8.h"

#include <cstddef>
#include <string_view>

namespace media_collection {

namespace {

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;
constexpr unsigned kContinuationBits = 6;
constexpr unsigned char kContinuationMask = 0x3F;
// The second byte's limits that keep out the overlong forms after E0 and
// F0, the surrogates after ED and what is past U+10FFFF after F4.
constexpr unsigned char kAfterE0Low = 0xA0;
constexpr unsigned char kAfterEDHigh = 0x9F;
constexpr unsigned char kAfterF0Low = 0x90;
constexpr unsigned char kAfterF4High = 0x8F;

// What a lead byte tells of its sequence: its length (0 for a byte that
// starts none), the lead's bits of the code point, and the range of the
// second byte.
struct Lead {
  std::size_t length;
  char32_t bits;
  unsigned char low;
  unsigned char high;
};

Lead leadOf(unsigned char byte) {
  if (byte < kContinuationLow) {
    return {1, byte, 0, 0};
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    return {2, byte & 0x1FU, kContinuationLow, kContinuationHigh};
  }
  if (byte >= 0xE0 && byte <= 0xEF) {
    return {3, byte & 0x0FU, byte == 0xE0 ? kAfterE0Low : kContinuationLow,
            byte == 0xED ? kAfterEDHigh : kContinuationHigh};
  }
  if (byte >= 0xF0 && byte <= 0xF4) {
    return {4, byte & 0x07U, byte == 0xF0 ? kAfterF0Low : kContinuationLow,
            byte == 0xF4 ? kAfterF4High : kContinuationHigh};
  }
  return {0, 0, 0, 0};
}

// How many of the bytes after the lead that bytes starts with, up to its
// sequence's end, are what that sequence needs there.
std::size_t fittingAfterLead(const Lead& lead, std::string_view bytes) {
  std::size_t fitting = 0;
  unsigned char low = lead.low;
  unsigned char high = lead.high;
  while (fitting + 1 < lead.length && fitting + 1 < bytes.size()) {
    const auto next = static_cast<unsigned char>(bytes[fitting + 1]);
    if (next < low || next > high) {
      break;
    }
    ++fitting;
    low = kContinuationLow;
    high = kContinuationHigh;
  }
  return fitting;
}

}  // namespace

Utf8Character decodeUtf8(std::string_view bytes) {
  if (bytes.empty()) {
    return {0, 0};
  }
  const Lead lead = leadOf(static_cast<unsigned char>(bytes[0]));
  if (lead.length == 0 || fittingAfterLead(lead, bytes) + 1 != lead.length) {
    return {0, 0};
  }
  char32_t codePoint = lead.bits;
  for (std::size_t i = 1; i < lead.length; ++i) {
    codePoint = (codePoint << kContinuationBits) |
                (static_cast<unsigned char>(bytes[i]) & kContinuationMask);
  }
  return {lead.length, codePoint};
}

std::size_t utf8CutAtEnd(std::string_view bytes) {
  constexpr std::size_t kLongestCut = 3;
  for (std::size_t back = 1; back <= kLongestCut && back <= bytes.size();
       ++back) {
    const std::string_view tail = bytes.substr(bytes.size() - back);
    const Lead lead = leadOf(static_cast<unsigned char>(tail[0]));
    if (lead.length > back && fittingAfterLead(lead, tail) + 1 == back) {
      return back;
    }
  }
  return 0;
}

}  // namespace media_collection
