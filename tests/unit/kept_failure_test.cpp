// A failed write's reason, as the report gives it: taken at the write, so
// that what sets errno after it (a text's conversion, say) cannot change it.

#include "platform/kept_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <span>
#include <string>

#include "input/endings.h"
#include "platform/output_buffer.h"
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

// A platform's output whose every send fails with error.
class FailingOutput : public OutputBuffer {
 public:
  explicit FailingOutput(int failure) : error(failure) {}

 protected:
  bool send(std::span<const char>& /*pending*/) override {
    errno = error;
    return false;
  }

 private:
  int error;
};

// The ways the program's writes reach a send: a line end, a prompt's
// flush, and a text longer than the buffer, which sends before its end.
enum class Write { kLineEnd, kFlush, kPastTheBuffer };

void write(Write how) {
  switch (how) {
    case Write::kLineEnd:
      std::cout << "CDs" << std::endl;
      break;
    case Write::kFlush:
      std::cout << "Option: " << std::flush;
      break;
    case Write::kPastTheBuffer:
      std::cout << std::string(OutputBuffer::kSize + 1, 'x');
      break;
  }
}

struct FailedSend {
  Write how;
  int error;
};

class OutputBufferFailureTest : public testing::TestWithParam<FailedSend> {};

TEST_P(OutputBufferFailureTest, ReportsTheErrnoOfTheFailedSend) {
  const FailedSend& given = GetParam();
  const RedirectedConsole console;
  const FailingOutput output(given.error);
  write(given.how);
  EXPECT_EQ(reportedReason(), std::strerror(given.error));
}

INSTANTIATE_TEST_SUITE_P(Sends, OutputBufferFailureTest,
                         testing::Values(FailedSend{Write::kLineEnd, EIO},
                                         FailedSend{Write::kFlush, EPIPE},
                                         FailedSend{Write::kPastTheBuffer,
                                                    ENOSPC},
                                         FailedSend{Write::kLineEnd, EFBIG}));

}  // namespace
}  // namespace media_collection
