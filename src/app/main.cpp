#include <clocale>
#include <csignal>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

#include "app/program.h"
#include "input/blocking_terminals.h"
#include "input/interrupts.h"
#include "report/terminal.h"

#ifdef _WIN32
namespace media_collection {
namespace {

// The C runtime opens the standard streams in text mode, which writes every
// LF as CR LF, drops the CR of a CR LF that it reads and ends the input at
// byte 0x1A. In binary mode a pipe or a file carries the same bytes as on
// any other system. Where a stream is not open the switch fails, and there
// is nothing to change.
void keepStandardStreamsBinary() {
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stderr), _O_BINARY));
}

}  // namespace
}  // namespace media_collection
#endif

int main() {
#ifdef _WIN32
  media_collection::keepStandardStreamsBinary();
#endif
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
