// The console on Windows: what startConsole decides there. The console's
// reading, its writing, the C runtime's streams and the errno value of a
// Windows error each have a file of their own (console_input_windows.cpp,
// console_output_windows.cpp, runtime_streams_windows.cpp,
// errors_windows.cpp).
//
// The C runtime opens the standard streams in text mode, which writes every
// LF as CR LF, drops the CR of a CR LF that it reads and ends the input at
// byte 0x1A; in binary mode a pipe or a file carries the same bytes as on
// any other system.
//
// A console holds characters, not bytes: read and written in UTF-16, it
// shows every one, whatever its code page. So the program keeps its texts
// in UTF-8, as on any other system, and converts at the console alone.
//
// Where the C runtime's stream fails, its errno often says no more than
// EINVAL (wine's runtime, for a closed pipe or a closed standard input);
// the Win32 error behind it tells what happened, and is reported instead.

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/console.h"
#include "platform/console_input_windows.h"
#include "platform/console_output_windows.h"
#include "platform/console_state.h"
#include "platform/runtime_streams_windows.h"

namespace media_collection {

namespace {

// A console, not just a character device: _isatty is true for NUL too.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// TERM=dumb, as for a Unix terminal that cannot be drawn on, keeps the
// console's own line mode. A console does not need TERM to be set.
bool dumbTerminal() {
  const char* term = std::getenv("TERM");  // NOLINT(concurrency-mt-unsafe)
  return term != nullptr && std::string_view(term) == "dumb";
}

}  // namespace

void startConsole() {
  // Where a stream is not open the switch fails, and there is nothing to
  // change.
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stderr), _O_BINARY));
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  decisions.outputIsTerminal = isConsole(output);
  if (decisions.outputIsTerminal) {
    // What the console is sent is UTF-8 made UTF-16, whatever its code
    // page, and measured by the program's own table: Windows gives no
    // character widths.
    decisions.encoding = Encoding::kUtf8;
    writeToConsole(output);
  } else {
    writeToPipeOrFile();
  }
  decisions.answersFromTerminal =
      isConsole(GetStdHandle(STD_INPUT_HANDLE)) && readAtConsole();
  if (!decisions.answersFromTerminal) {
    explainInputFailures();
  } else if (decisions.outputIsTerminal && !dumbTerminal()) {
    static_cast<void>(editAtConsole());
  }
}

}  // namespace media_collection
