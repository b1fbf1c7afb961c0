// Answers read at a Windows console, with ReadConsoleW, one UTF-16 unit at a
// time, under the console's line rules (platform/console_line.h); a console
// control handler, which Windows runs on a thread of its own, notes Ctrl-C
// and wakes a read that it cut short. This file defines readTerminalLine
// and makeInputBlockingAfter (platform/console.h) for Windows.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_

namespace media_collection {

// Catches Ctrl-C at standard input's console; whether it could, so that
// answers are read there. Called once, by startConsole, where standard
// input is a console.
bool readAtConsole();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_INPUT_WINDOWS_H_
