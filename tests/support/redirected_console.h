// RedirectedConsole runs parts of the program in-process: while it lives,
// std::cin reads the script last fed to it and std::cout writes into the
// buffer it was given, or nowhere. The destructor puts both streams back and
// clears their states, so the next user starts afresh.

#ifndef TESTS_SUPPORT_REDIRECTED_CONSOLE_H_
#define TESTS_SUPPORT_REDIRECTED_CONSOLE_H_

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

class RedirectedConsole {
 public:
  // output: where std::cout goes; null discards everything written.
  explicit RedirectedConsole(std::streambuf* output = nullptr)
      : oldIn(std::cin.rdbuf(input.rdbuf())),
        oldOut(std::cout.rdbuf(output != nullptr ? output : &discard)) {}
  RedirectedConsole(const RedirectedConsole&) = delete;
  RedirectedConsole& operator=(const RedirectedConsole&) = delete;
  ~RedirectedConsole() {
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cin.clear();
    std::cout.clear();
  }

  // Replaces what std::cin has left to read with script.
  void feed(std::string script) {
    input.str(std::move(script));
    std::cin.clear();
  }

 private:
  class DiscardBuffer : public std::streambuf {
   protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override {
      return n;
    }
  };

  std::istringstream input;
  DiscardBuffer discard;
  std::streambuf* oldIn;
  std::streambuf* oldOut;
};

#endif  // TESTS_SUPPORT_REDIRECTED_CONSOLE_H_
