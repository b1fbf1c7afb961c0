#include "text/utf16.h"

#include <string>

namespace media_collection {

namespace {

constexpr char16_t kHighFirst = 0xD800;
constexpr char16_t kLowFirst = 0xDC00;
constexpr char16_t kLowLast = 0xDFFF;

bool isHighSurrogate(char16_t unit) {
  return unit >= kHighFirst && unit < kLowFirst;
}

bool isLowSurrogate(char16_t unit) {
  return unit >= kLowFirst && unit <= kLowLast;
}

// Appends the UTF-8 of codePoint, which is no surrogate, to text.
void appendUtf8(std::string& text, char32_t codePoint) {
  constexpr unsigned kBits = 6;
  constexpr char32_t kMask = 0x3F;
  constexpr char32_t kContinuation = 0x80;
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (codePoint < 0x80) {
    text += byte(codePoint);
  } else if (codePoint < 0x800) {
    text += byte(0xC0 | (codePoint >> kBits));
    text += byte(kContinuation | (codePoint & kMask));
  } else if (codePoint < 0x10000) {
    text += byte(0xE0 | (codePoint >> (2 * kBits)));
    text += byte(kContinuation | ((codePoint >> kBits) & kMask));
    text += byte(kContinuation | (codePoint & kMask));
  } else {
    text += byte(0xF0 | (codePoint >> (3 * kBits)));
    text += byte(kContinuation | ((codePoint >> (2 * kBits)) & kMask));
    text += byte(kContinuation | ((codePoint >> kBits) & kMask));
    text += byte(kContinuation | (codePoint & kMask));
  }
}

}  // namespace

void Utf16Joiner::append(std::string& text, char16_t unit) {
  constexpr unsigned kLowBits = 10;
  constexpr char32_t kFirstPastBmp = 0x10000;
  if (high != 0) {
    const char16_t first = high;
    high = 0;
    if (isLowSurrogate(unit)) {
      appendUtf8(text,
                 kFirstPastBmp +
                     (static_cast<char32_t>(first - kHighFirst) << kLowBits) +
                     static_cast<char32_t>(unit - kLowFirst));
      return;
    }
    appendUtf8(text, kReplacementCharacter);
  }
  if (isHighSurrogate(unit)) {
    high = unit;
  } else if (isLowSurrogate(unit)) {
    appendUtf8(text, kReplacementCharacter);
  } else {
    appendUtf8(text, unit);
  }
}

void Utf16Joiner::finish(std::string& text) {
  if (high != 0) {
    high = 0;
    appendUtf8(text, kReplacementCharacter);
  }
}

}  // namespace media_collection
