// The standard streams as the rest of the program needs them from the
// system it runs on. Each platform has its own implementation
// (console_posix.cpp, console_windows.cpp), which the build chooses.
//
// What the program needs to know of its streams it decides once, in
// startConsole(), and no later failed call changes it: whether standard
// input is a terminal whose answers the program reads itself, whether
// standard output is a terminal, and how that terminal shows characters.
// Where answers come from a terminal, Ctrl-C there does not end the run: it
// is noted, and the program abandons what is in progress at the next point
// that asks (takeInterrupt), so that a person who presses it to get out of
// what they started keeps the collection. Elsewhere (a pipe, a file, a
// script) Ctrl-C keeps its default, and the streams carry every byte as it
// is: no system call beyond the reads and the writes.
//
// Before startConsole() nothing is a terminal, so that in-process runs (the
// unit tests, the fuzzer) read and write only the streams they redirect.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_H_

#include <string>
#include <string_view>

#include "editor/offer.h"
#include "text/encoding.h"

namespace media_collection {

// Decides the above and prepares the standard streams. Called once, by
// main(), before anything is read or written.
void startConsole();

class AnswerLoop;

// From now on, answers are read through loop, as at a terminal that the
// program edits on, until this is called with null: for in-process runs
// that stand in a terminal of their own (platform/terminal_port.h) for the
// system's, as the unit tests do. Requires: loop outlives that use.
void readAnswersThrough(AnswerLoop* loop);

// Whether answers are read at a terminal by readTerminalLine, with Ctrl-C
// caught; otherwise they are read from std::cin.
bool answersFromTerminal();

// Whether standard output is a terminal, where the listing shows its texts
// in visible forms instead of their raw bytes.
bool outputIsTerminal();

// How standard output's terminal shows characters. Requires:
// outputIsTerminal().
Encoding outputEncoding();

enum class TerminalRead {
  kLine,          // a whole line, its line end not kept
  kLastLine,      // a line cut short by the end of input, which then ended
  kEnd,           // the end of input, before any byte of a line
  kInterrupted,   // Ctrl-C: what was read of the line is no answer
  kContinued,     // fg: the prompt is to be shown again, the answer going on
  kFailed,        // the read failed with the error given
  kOutputFailed,  // what was to show the answer could not be written
};

// Reads one answer at the terminal, appending its bytes to line, once
// prompt has been written. Whatever was left of a line that Ctrl-C cut is
// dropped, not kept for the next answer; what was typed ahead of later
// prompts is kept for them. Where the program edits the answer itself, it
// draws the answer after the prompt, and after fg draws both again itself;
// elsewhere the terminal's own line editing and echo serve, and after fg
// kContinued asks for the prompt again. offer is what the editor starts
// the answer from and completes it to. On kFailed and kOutputFailed, error
// holds the errno value of the failure. Requires: answersFromTerminal().
TerminalRead readTerminalLine(std::string_view prompt, const Offer& offer,
                              std::string& line, int& error);

// After a plain read of standard input that failed with errno value error:
// makes standard input blocking again where the read failed because another
// program left its terminal non-blocking, and tells whether it did, so that
// the read can be tried again. Never on a pipe or a file, where a
// non-blocking descriptor is the caller's choice.
bool makeInputBlockingAfter(int error);

// Gives the terminal back the modes that it had at start, where the
// program had set its own: at the end of a run that did not fail. The errno
// value of a give-back that failed, else 0. Every other ending gives them
// back by itself, as it can.
int endConsole();

// Whether Ctrl-C was pressed since this was last asked.
bool takeInterrupt();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_H_
