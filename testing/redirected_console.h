// RedirectedConsole runs parts of the program in-process: while it lives,
// std::cin reads the script last fed to it, one character at a time as it
// reads standard input (so lines grow in memory as they do in the program),
// and std::cout and std::cerr write into the buffers it was given, or nowhere.
// The destructor gives each stream back its buffer and every piece of state
// that a run can change (state bits, exception mask, flags, fill, width,
// precision), so one run's failure or formatting cannot leak into the next.

#ifndef MEDIA_COLLECTION_TESTING_REDIRECTED_CONSOLE_H_
#define MEDIA_COLLECTION_TESTING_REDIRECTED_CONSOLE_H_

#include <cstddef>
#include <ios>
#include <iostream>
#include <streambuf>
#include <string>
#include <utility>

namespace media_collection {

class RedirectedConsole {
 public:
  // output, errors: where std::cout and std::cerr go; null discards.
  explicit RedirectedConsole(std::streambuf* output = nullptr,
                             std::streambuf* errors = nullptr)
      : in(std::cin, &input),
        out(std::cout, output != nullptr ? output : &discard),
        err(std::cerr, errors != nullptr ? errors : &discard) {}
  RedirectedConsole(const RedirectedConsole&) = delete;
  RedirectedConsole& operator=(const RedirectedConsole&) = delete;

  // Replaces what std::cin has left to read with script.
  void feed(std::string script) {
    input.feed(std::move(script));
    std::cin.clear();
  }

 private:
  // Hands out a script without a get area, one character per call, as the
  // buffer behind std::cin hands out standard input.
  class ScriptBuffer : public std::streambuf {
   public:
    void feed(std::string script) {
      text = std::move(script);
      next = 0;
    }

   protected:
    int_type underflow() override {
      return next < text.size() ? traits_type::to_int_type(text[next])
                                : traits_type::eof();
    }
    int_type uflow() override {
      const int_type c = underflow();
      if (!traits_type::eq_int_type(c, traits_type::eof())) {
        ++next;
      }
      return c;
    }

   private:
    std::string text;
    std::size_t next = 0;
  };

  class DiscardBuffer : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override {
      return n;
    }
  };

  // One stream switched to another buffer, with a clean state, until this is
  // destroyed.
  class Switched {
   public:
    Switched(std::ios& s, std::streambuf* buffer)
        : stream(s),
          oldBuffer(s.rdbuf()),
          oldState(s.rdstate()),
          oldExceptions(s.exceptions()),
          oldFlags(s.flags()),
          oldFill(s.fill()),
          oldWidth(s.width()),
          oldPrecision(s.precision()) {
      stream.rdbuf(buffer);
    }
    Switched(const Switched&) = delete;
    Switched& operator=(const Switched&) = delete;
    ~Switched() {
      stream.exceptions(std::ios_base::goodbit);
      stream.rdbuf(oldBuffer);
      stream.flags(oldFlags);
      stream.fill(oldFill);
      stream.width(oldWidth);
      stream.precision(oldPrecision);
      stream.clear(oldState);
      stream.exceptions(oldExceptions);
    }

   private:
    std::ios& stream;
    std::streambuf* oldBuffer;
    std::ios_base::iostate oldState;
    std::ios_base::iostate oldExceptions;
    std::ios_base::fmtflags oldFlags;
    char oldFill;
    std::streamsize oldWidth;
    std::streamsize oldPrecision;
  };

  ScriptBuffer input;
  DiscardBuffer discard;
  Switched in;
  Switched out;
  Switched err;
};

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_TESTING_REDIRECTED_CONSOLE_H_
