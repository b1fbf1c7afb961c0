#include "platform/runtime_streams_windows.h"

#include <io.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <span>
#include <streambuf>

#include "platform/errors_windows.h"
#include "platform/output_buffer.h"

namespace media_collection {

namespace {

// Makes errno, as the C runtime's stream left it after a failed read, tell
// what the Win32 error behind that failure tells, where errno says no more.
void explainReadFailure() {
  if (std::ferror(stdin) != 0) {
    errno = explainedRuntimeError(errno);
  }
}

// Standard input where answers are read plainly: every byte comes from the
// C runtime's stream, whose error flag the reading tests.
class ExplainedInput : public std::streambuf {
 public:
  explicit ExplainedInput(std::streambuf* stream) : runtime(stream) {}
  ExplainedInput(const ExplainedInput&) = delete;
  ExplainedInput& operator=(const ExplainedInput&) = delete;
  ~ExplainedInput() override { std::cin.rdbuf(runtime); }

 protected:
  int_type underflow() override { return explained(runtime->sgetc()); }

  int_type uflow() override { return explained(runtime->sbumpc()); }

  std::streamsize xsgetn(char_type* text, std::streamsize count) override {
    const std::streamsize got = runtime->sgetn(text, count);
    if (got < count) {
      explainReadFailure();
    }
    return got;
  }

  int_type pbackfail(int_type character) override {
    return traits_type::eq_int_type(character, traits_type::eof())
               ? runtime->sungetc()
               : runtime->sputbackc(traits_type::to_char_type(character));
  }

 private:
  static int_type explained(int_type got) {
    if (traits_type::eq_int_type(got, traits_type::eof())) {
      explainReadFailure();
    }
    return got;
  }

  std::streambuf* runtime;
};

// Standard output where it is no console: written with the C runtime's
// _write at each flush, its stream's buffer left unused.
class PipeOrFileOutput : public OutputBuffer {
 protected:
  bool send(std::span<const char>& pending) override {
    while (!pending.empty()) {
      // At most kSize bytes, for _write's unsigned int: through DWORD, of
      // that width on both Windows targets and never size_t's type, so
      // that neither target takes the cast for a needless one.
      const auto count = static_cast<DWORD>(pending.size());
      const int written = _write(_fileno(stdout), pending.data(), count);
      if (written > 0) {
        pending = pending.subspan(static_cast<std::size_t>(written));
      } else if (written == 0) {
        errno = EIO;  // a file that takes nothing would be asked forever
        return false;
      } else {
        errno = explainedRuntimeError(errno);
        return false;
      }
    }
    return true;
  }
};

}  // namespace

void writeToPipeOrFile() { static PipeOrFileOutput output; }

void explainInputFailures() {
  static ExplainedInput explained(std::cin.rdbuf());
  std::cin.rdbuf(&explained);
}

}  // namespace media_collection
