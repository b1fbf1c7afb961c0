// Standard output at a Windows console: the program's UTF-8 goes out as
// UTF-16 through WriteConsoleW, so that the console shows every character,
// whatever its code page.

#ifndef MEDIA_COLLECTION_PLATFORM_CONSOLE_OUTPUT_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_CONSOLE_OUTPUT_WINDOWS_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace media_collection {

// Makes std::cout write to console, standard output's console, for the rest
// of the run. Called once, by startConsole.
void writeToConsole(HANDLE console);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_CONSOLE_OUTPUT_WINDOWS_H_
