// Answers read at a Windows console: edited by the program's line editor
// where the console takes the editor's modes, its key events read through
// the console's port (platform/console_port_windows.h); elsewhere in the
// console's own line mode, with ReadConsoleW, one UTF-16 unit at a time,
// under the console's line rules (platform/console_line.h). A console
// control handler, which Windows runs on a thread of its own, notes Ctrl-C
// and wakes a read that it cut short or a wait. This file defines
// readTerminalLine and makeInputBlockingAfter (platform/console.h) for
// Windows.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_

namespace media_collection {

// Catches Ctrl-C at standard input's console; whether it could, so that
// answers are read there. Called once, by startConsole, where standard
// input is a console.
bool readAtConsole();

// Edits the answers with the program's line editor from now on, where the
// console takes the editor's modes; whether it does. Called once, by
// startConsole, where answers are read at the console and standard output
// is a console too.
bool editAtConsole();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_
