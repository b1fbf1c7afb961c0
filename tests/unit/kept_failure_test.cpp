// A failed write's reason, as the report gives it: taken at the write, so
// that what sets errno after it (a text's conversion, say) cannot change it.

#include "platform/kept_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>
#include <streambuf>
#include <string>

#include "input/endings.h"
#include "platform/output_buffer.h"
#include "platform/runtime_output.h"
#include "redirected_console.h"

namespace media_collection {
namespace {

// The reason that checkOutput reports, after errno has been changed by a
// call that came between the failure and the check.
std::string reportedReason() {
  errno = EILSEQ;
  try {
    checkOutput();
  } catch (const ConsoleFailure& failure) {
    return failure.reason();
  }
  return "(no failure reported)";
}

// The C library's stream as a write that fails leaves it: errno set to
// error, where error is not 0, and nothing taken.
class FailingRuntime : public std::streambuf {
 public:
  explicit FailingRuntime(int failure) : error(failure) {}

 protected:
  int_type overflow(int_type /*character*/) override {
    fail();
    return traits_type::eof();
  }
  std::streamsize xsputn(const char* /*text*/,
                         std::streamsize /*count*/) override {
    fail();
    return 0;
  }
  int sync() override {
    fail();
    return -1;
  }

 private:
  void fail() const {
    if (error != 0) {
      errno = error;
    }
  }

  int error;
};

enum class Write { kText, kCharacter, kFlush };

void write(Write how) {
  switch (how) {
    case Write::kText:
      std::cout << "Artist";
      break;
    case Write::kCharacter:
      std::cout.put('A');
      break;
    case Write::kFlush:
      std::cout.flush();
      break;
  }
}

struct RuntimeCase {
  Write how;
  int error;       // what the failed call sets errno to; 0 for nothing
  int stale;       // errno before the call
  int reportedAs;  // the errno value whose text the report gives
};

class RuntimeOutputTest : public testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeOutputTest, ReportsTheErrnoOfTheFailedCall) {
  const RuntimeCase& given = GetParam();
  FailingRuntime runtime(given.error);
  RuntimeOutput kept(&runtime);
  const RedirectedConsole console(&kept);
  errno = given.stale;
  write(given.how);
  EXPECT_EQ(reportedReason(), std::strerror(given.reportedAs));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RuntimeOutputTest,
    testing::Values(RuntimeCase{Write::kText, EIO, 0, EIO},
                    RuntimeCase{Write::kCharacter, ENOSPC, 0, ENOSPC},
                    RuntimeCase{Write::kFlush, EPIPE, 0, EPIPE},
                    // A failure that sets no errno is not given the errno of
                    // a call before it; it is reported as an I/O error.
                    RuntimeCase{Write::kText, 0, EILSEQ, EIO},
                    RuntimeCase{Write::kFlush, 0, ENOENT, EIO}));

// A platform's terminal whose every send fails with error.
class FailingTerminal : public OutputBuffer {
 public:
  explicit FailingTerminal(int failure) : error(failure) {}

 protected:
  bool send(std::span<const char>& /*pending*/) override {
    errno = error;
    return false;
  }

 private:
  int error;
};

class OutputBufferFailureTest : public testing::TestWithParam<int> {};

TEST_P(OutputBufferFailureTest, ReportsTheErrnoOfTheFailedSend) {
  const RedirectedConsole console;
  const FailingTerminal terminal(GetParam());
  std::cout << "CDs" << std::endl;
  EXPECT_EQ(reportedReason(), std::strerror(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Sends, OutputBufferFailureTest,
                         testing::Values(EIO, ENOSPC));

}  // namespace
}  // namespace media_collection
