// libFuzzer target: one fuzz input is the whole standard input of one run of
// the program, from the main menu to its end. Every input ends, since the end
// of input ends the program; what it writes is discarded.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/program.h"
#include "redirected_console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  media_collection::RedirectedConsole console;
  console.feed(std::string(reinterpret_cast<const char*>(data), size));
  media_collection::runProgram();
  return 0;
}
