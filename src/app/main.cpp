#include <csignal>

#include "app/program.h"
#include "input/blocking_terminals.h"
#include "input/interrupts.h"

int main() {
#ifdef SIGXFSZ
  // Past a file-size limit a write then fails with EFBIG and is reported as
  // a failed write, instead of the signal ending the run with nothing said.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
  media_collection::keepTerminalsBlocking();
  media_collection::catchInterruptsAtTerminal();
  return media_collection::runProgram();
}
