// An answer read at a terminal, where Ctrl-C must never be missed. A read of
// the terminal that blocks cannot be made safe: a Ctrl-C makes the terminal
// throw away the line it holds, and a read that then blocks waits for the
// next line, however the signal is handled. So the program reads the line
// itself, a byte at a time, through its own open of the terminal that never
// blocks, and waits only in waitForInput (input/interrupts.h), which no
// caught signal can outlast. The terminal's modes are left alone: canonical
// input, echo and line editing remain the terminal's own. At a Windows
// console the line is read from the console itself, its CR LF dropped, and a
// line of Ctrl-Z alone is the end of input.

#ifndef MEDIA_COLLECTION_INPUT_TERMINAL_LINE_H_
#define MEDIA_COLLECTION_INPUT_TERMINAL_LINE_H_

#include <string>
#include <string_view>

namespace media_collection {

// Whether standard input is a terminal that the program can open for reads
// of its own (it cannot, for instance, after su to another user); on
// Windows, whether it is a console.
bool terminalOpensForReading();

enum class TerminalRead {
  kLine,         // a whole line, its line end not kept
  kLastLine,     // a line cut short by the end of input, which then ended
  kEnd,          // the end of input, before any byte of a line
  kUnavailable,  // the terminal could not be read so: read the rest plainly
};

// Reads one line of standard input's terminal, appending its bytes to line.
// Throws Interrupted at Ctrl-C (what was read is no answer) and
// ConsoleFailure when a read fails. When the program is continued in the
// foreground, the prompt is written again on a line of its own. After
// kUnavailable, interrupts are no longer caught (stopCatchingInterrupts) and
// line holds what was read of the line so far. Requires: interruptsCaught().
TerminalRead readTerminalLine(std::string& line, std::string_view prompt);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_INPUT_TERMINAL_LINE_H_
