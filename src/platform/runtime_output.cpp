#include "platform/runtime_output.h"

#include <cerrno>
#include <iostream>

namespace media_collection {

RuntimeOutput::~RuntimeOutput() {
  if (std::cout.rdbuf() == this) {
    std::cout.rdbuf(stream);
  }
}

// Each call starts from errno 0, so that a failure that sets none is not
// given the errno of some earlier call.
RuntimeOutput::int_type RuntimeOutput::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) {
    return traits_type::not_eof(character);
  }
  errno = 0;
  const int_type put = stream->sputc(traits_type::to_char_type(character));
  if (traits_type::eq_int_type(put, traits_type::eof())) {
    keepErrno();
  }
  return put;
}

std::streamsize RuntimeOutput::xsputn(const char_type* text,
                                      std::streamsize count) {
  errno = 0;
  const std::streamsize put = stream->sputn(text, count);
  if (put < count) {
    keepErrno();
  }
  return put;
}

int RuntimeOutput::sync() {
  errno = 0;
  const int synced = stream->pubsync();
  if (synced != 0) {
    keepErrno();
  }
  return synced;
}

void RuntimeOutput::keepErrno() {
  const int error = errno;
  keepFailure(explained != nullptr ? explained(error) : error);
}

}  // namespace media_collection
