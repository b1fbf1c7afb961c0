#include "platform/runtime_streams_windows.h"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>

#include "platform/errors_windows.h"
#include "platform/runtime_output.h"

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

}  // namespace

void explainOutputFailures() {
  static RuntimeOutput explained(std::cout.rdbuf(), explainedRuntimeError);
  std::cout.rdbuf(&explained);
}

void explainInputFailures() {
  static ExplainedInput explained(std::cin.rdbuf());
  std::cin.rdbuf(&explained);
}

}  // namespace media_collection
