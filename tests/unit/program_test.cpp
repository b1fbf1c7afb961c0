// Runs the whole program in-process, as the fuzzer does, with std::cin and
// std::cout redirected to strings.

#include "app/program.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/redirected_console.h"

namespace {

struct Outcome {
  int status;
  std::string output;
};

Outcome runWith(const std::string& input) {
  std::ostringstream out;
  RedirectedConsole console(out.rdbuf());
  console.feed(input);
  int status = runProgram();
  return {status, out.str()};
}

const char kMenu[] =
    "MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n"
    "0 - Exit\nOption: ";

TEST(ProgramTest, EndOfInputUnwindsToTheEntryPoint) {
  Outcome run = runWith("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, std::string(kMenu) + "\n");
}

TEST(ProgramTest, EachRunStartsWithAnEmptyCollection) {
  std::string addCD = "1\n1\nA\nT\n5\n0\n";
  EXPECT_NE(runWith(addCD + "0\n").output.find("Ok: CD added."),
            std::string::npos);
  // The same key again in a new run is not a duplicate.
  Outcome second = runWith(addCD + "0\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_NE(second.output.find("Ok: CD added."), std::string::npos);
}

}  // namespace
