// The modes of a POSIX terminal where the program edits the answers, and
// the signals caught at a terminal. The editor's modes are non-canonical
// input without echo, signals kept; every way the run ends (exit, an ending
// signal) and every stop gives the terminal back its modes as they were
// found. The handlers leave their notes (platform/console_state.h) for the
// answer loop's next look, and give the modes back where they must; they
// take them again nowhere: the answer loop does, in the foreground.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_POSIX_H_

#include <termios.h>

namespace media_collection {

// What startConsole decided beside the decisions that every platform
// keeps: written there, once, and only read afterwards, by the handlers too;
// but for the two modes, which takeModes takes again whenever it sets the
// editor's.
struct TerminalDecisions {
  int ownTerminal = -1;  // the descriptor of our own, or -1: std::cin
  bool inputIsTerminal = false;
  // Whether the program edits the answers: standard output is the terminal
  // read, TERM names one that can be drawn on, and the modes can be had.
  bool edits = false;
  termios foundModes{};   // the terminal's own modes, where editing: as
                          // found when the editor's were last set
  termios editorModes{};  // the modes that the editor needs, made from them
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern TerminalDecisions terminalDecisions;

// Whether the program's process group holds descriptor's terminal.
bool inForeground(int descriptor);

// Whether signal was ignored when the program started; a failed query counts
// as ignored, so that the program leaves the signal alone.
bool ignoredAtStart(int signal);

// Catches SIGINT, noting each; whether it could.
bool catchInterrupt();

// Catches SIGCONT, and the stops that the program can see coming (Ctrl-Z,
// a read in the background), where they were not ignored at start, so
// that the answer loop knows what came.
void catchStopsAndContinue();

// Records the terminal's modes and the editor's, and sees that every ending
// gives back the terminal's, should the program take the editor's; catches
// resizes. Whether the editor's modes can be had. Requires:
// terminalDecisions.ownTerminal is open.
bool prepareEditing();

// Sets the editor's modes, where the program is in the foreground (TCSANOW:
// nothing typed ahead is lost), the terminal's modes of that moment taken
// as the ones to give back; whether it did.
bool takeModes();

// Whether the terminal's modes are the editor's now: where they cannot be
// read, whether the program set them.
bool editorModesSet();

// Gives the terminal back the modes it had at start, where the program had
// set its own, trying again while the terminal is busy (EINTR, EAGAIN);
// the errno value of a give-back that still failed, else 0.
int giveModesBack();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_POSIX_H_
