// The modes of a Windows console while the program edits its answers: key
// events read one by one (no line input, no echo), a resize reported
// (window input), Ctrl-C still given to the control handler (processed
// input), and on output the escape sequences of a VT terminal. They are
// set once, for the whole run, and the modes found are given back at every
// ending that leaves the program a moment: the end of the run and of the
// input, a failure, a crash, and Ctrl-Break or the console's closing, from
// the control handler.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_WINDOWS_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace media_collection {

// Sets the editor's modes on input and output, a console's two handles;
// whether both were set. Where they were, the modes found are kept and
// given back at exit and at a crash. Called once, by startConsole.
bool takeEditingModes(HANDLE input, HANDLE output);

// Gives the output back the mode found, the input keeping the editor's:
// for a console that does not obey the escape sequences.
void giveBackOutputMode();

// Whether the input has the editor's mode now.
bool editingModeSet();

// Sets the editor's input mode again; whether it is set.
bool setEditingMode();

// Gives back the modes found, where they were taken; the errno value of a
// give-back that failed, else 0. Safe to call from the control handler's
// thread, and more than once.
int giveBackConsoleModes();

// Whether output, a console, obeys the escape sequences that it is sent, or
// writes them as characters. It writes an escape sequence that shows
// nothing where it obeys, and puts back what it wrote where it does not.
bool obeysEscapeSequences(HANDLE output);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_MODES_WINDOWS_H_
