#include "platform/output_buffer.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <memory>

namespace media_collection {

OutputBuffer::OutputBuffer() : previous(std::cout.rdbuf()) {
  setp(std::to_address(buffer.begin()), std::to_address(buffer.end()));
  std::cout.rdbuf(this);
}

OutputBuffer::~OutputBuffer() { std::cout.rdbuf(previous); }

OutputBuffer::int_type OutputBuffer::overflow(int_type character) {
  if (!sendHeld()) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
  }
  return traits_type::not_eof(character);
}

int OutputBuffer::sync() { return sendHeld() ? 0 : -1; }

bool OutputBuffer::sendHeld() {
  std::span<const char> pending(pbase(), pptr());
  const bool sent = send(pending);
  if (!sent) {
    keepFailure(errno);
    pending = {};
  }
  std::copy(pending.begin(), pending.end(), buffer.begin());
  setp(std::to_address(buffer.begin()), std::to_address(buffer.end()));
  pbump(static_cast<int>(pending.size()));
  return sent;
}

}  // namespace media_collection
