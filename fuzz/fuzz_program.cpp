// libFuzzer target: one fuzz input is the whole standard input of one run of
// the program, from the main menu to its end. Every input ends, since the end
// of input ends the program; what it writes is discarded.

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "app/program.h"

namespace {

class DiscardBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::istringstream input(
      std::string(reinterpret_cast<const char*>(data), size));
  DiscardBuffer discard;
  std::streambuf* oldIn = std::cin.rdbuf(input.rdbuf());
  std::streambuf* oldOut = std::cout.rdbuf(&discard);
  runProgram();
  std::cin.rdbuf(oldIn);
  std::cout.rdbuf(oldOut);
  std::cin.clear();
  std::cout.clear();
  return 0;
}
