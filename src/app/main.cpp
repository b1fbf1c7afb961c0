#include <clocale>
#include <csignal>

#include "app/program.h"
#include "input/blocking_terminals.h"
#include "input/interrupts.h"
#include "report/terminal.h"

int main() {
#ifdef SIGXFSZ
  // Past a file-size limit a write then fails with EFBIG and is reported as
  // a failed write, instead of the signal ending the run with nothing said.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
#endif
  media_collection::keepTerminalsBlocking();
  // The one thing the program takes from the environment: how the user's
  // terminal makes characters of bytes, which the listing needs to show a
  // text there and to pad it by the columns it takes. Only the character
  // type, so that messages and numbers stay as they are, and only for a
  // terminal, so that a pipe gets the same bytes whatever the environment
  // says. A locale that is named but not installed leaves the C locale.
  if (media_collection::outputIsTerminal()) {
    static_cast<void>(std::setlocale(LC_CTYPE, ""));
  }
  media_collection::catchInterruptsAtTerminal();
  return media_collection::runProgram();
}
