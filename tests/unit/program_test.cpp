// Runs the whole program in-process, as the fuzzer does, with std::cin and
// std::cout redirected to strings.

#include "app/program.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

#include "redirected_console.h"

namespace media_collection {

namespace {

struct Outcome {
  int status;
  std::string output;
  std::string errors;
};

Outcome runWith(const std::string& input, std::streambuf* output = nullptr) {
  std::ostringstream out;
  std::ostringstream err;
  RedirectedConsole console(output != nullptr ? output : out.rdbuf(),
                            err.rdbuf());
  console.feed(input);
  int status = runProgram();
  return {status, out.str(), err.str()};
}

// Standard output that refuses every byte, as a full disk does.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

const char kMenu[] =
    "MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n"
    "0 - Exit\nOption: ";

TEST(ProgramTest, EndOfInputUnwindsToTheEntryPoint) {
  Outcome run = runWith("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, std::string(kMenu) + "\n");
  EXPECT_EQ(run.errors, "");
}

TEST(ProgramTest, AFailedWriteEndsTheRunAndTheNextRunStartsAfresh) {
  RefusingBuffer refusing;
  // The failed write ends the run, whatever answers are left; the next run
  // must find the streams as if nothing had happened.
  std::string answers;
  for (int i = 0; i < 1000; ++i) {
    answers += "1\n";
  }
  Outcome failed = runWith(answers, &refusing);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.errors.rfind(
                "media-collection: cannot write to standard output: ", 0),
            0u)
      << failed.errors;

  Outcome next = runWith("0\n");
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.output, kMenu);
  EXPECT_EQ(next.errors, "");
}

// Standard input whose reading breaks in a way that no part of the program
// expects, with the error's text given.
class BrokenInput : public std::streambuf {
 public:
  explicit BrokenInput(std::string what) : text(std::move(what)) {}

 protected:
  int_type underflow() override { throw std::runtime_error(text); }

 private:
  std::string text;
};

TEST(ProgramTest, AnUnexpectedErrorEndsTheRunWithTheInternalErrorLine) {
  // Outlives the redirection, which puts std::cin back.
  BrokenInput broken("the input broke");
  std::ostringstream out;
  std::ostringstream err;
  RedirectedConsole console(out.rdbuf(), err.rdbuf());
  std::cin.rdbuf(&broken);
  EXPECT_EQ(runProgram(), 1);
  EXPECT_EQ(out.str(), kMenu);
  EXPECT_EQ(err.str(), "media-collection: internal error: the input broke\n");
}

TEST(ProgramTest, AFailureLineIsCutToItsBufferButKeepsItsLineEnd) {
  const std::string prefix = "media-collection: internal error: ";
  // The line is built in 512 bytes, the last kept for its line end.
  const std::size_t fits = 511 - prefix.size();
  for (const std::size_t length : {fits, fits + 1, std::size_t{10000}}) {
    const std::string what(length, 'x');
    BrokenInput broken(what);
    std::ostringstream out;
    std::ostringstream err;
    int status = 0;
    {
      const RedirectedConsole console(out.rdbuf(), err.rdbuf());
      std::cin.rdbuf(&broken);
      status = runProgram();
    }
    EXPECT_EQ(status, 1) << length;
    EXPECT_EQ(err.str(), prefix + what.substr(0, fits) + "\n") << length;
    EXPECT_EQ(out.str(), kMenu) << length;
  }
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

}  // namespace media_collection
