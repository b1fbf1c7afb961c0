// The modes of a POSIX terminal where the program edits the answers, and
// the signals caught at a terminal. The terminal is put, once, in
// non-canonical mode without echo, signals kept, and every way the run ends
// (exit, Ctrl-Z, an ending signal) gives it back its modes as they were
// found. The handlers leave notes of what came for the program's next look.

#ifndef MEDIA_COLLECTION_PLATFORM_TERMINAL_MODES_POSIX_H_
#define MEDIA_COLLECTION_PLATFORM_TERMINAL_MODES_POSIX_H_

#include <termios.h>

#include <atomic>

namespace media_collection {

// What startConsole decided beside the decisions that every platform
// keeps: written there, once, and only read afterwards, by the handlers too.
struct TerminalDecisions {
  int ownTerminal = -1;  // the descriptor of our own, or -1: std::cin
  bool inputIsTerminal = false;
  // Whether the program edits the answers; atomic, since the handler of
  // SIGCONT, caught before this is decided, reads it.
  std::atomic<bool> editing{false};
  termios foundModes{};   // the terminal's modes at start, where editing
  termios editorModes{};  // the modes that the editor needs
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern TerminalDecisions terminalDecisions;

// What the handlers but that of SIGINT note, for the program to find at its
// next look: a handler can reach nothing but such globals, and a lock-free
// atomic is safe to set from one.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern std::atomic<int> continued;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern std::atomic<int> resized;
// After a stop the screen is the shell's: the answer is drawn again.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
extern std::atomic<int> drawAgain;

// Whether the program's process group holds descriptor's terminal.
bool inForeground(int descriptor);

// Whether signal was ignored when the program started; a failed query counts
// as ignored, so that the program leaves the signal alone.
bool ignoredAtStart(int signal);

// Catches SIGINT, noting each for takeInterrupt; whether it could.
bool catchInterrupt();

// Catches SIGCONT, where it was not ignored at start, so that the prompt is
// shown again after fg.
void catchContinue();

// Puts the terminal in the editor's modes for the whole run, so that
// answers typed ahead of their prompts are neither echoed by the terminal
// nor lost, and sees that every ending gives them back; where that is
// done, sets terminalDecisions.editing and catches Ctrl-Z and resizes.
// Requires: terminalDecisions.ownTerminal is open.
void startEditing();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_TERMINAL_MODES_POSIX_H_
