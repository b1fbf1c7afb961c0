// The errno value that a Windows error stands for, so that a failure on
// Windows is reported in the same words as on any other system.

#ifndef MEDIA_COLLECTION_PLATFORM_ERRORS_WINDOWS_H_
#define MEDIA_COLLECTION_PLATFORM_ERRORS_WINDOWS_H_

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace media_collection {

// The errno value that a Win32 error stands for; 0 where none says more.
int errnoOfWin32(DWORD error);

// The errno value of the Win32 call of the program's own that has just
// failed, by GetLastError; EIO where no errno value says more.
int errnoOfLastError();

// The errno value that a failed call of the C runtime's stream stands for:
// error, as the call left it, where it says more than EINVAL (which wine's
// runtime gives for a closed pipe or a closed standard input); otherwise
// the Win32 error behind the failure, where that says more. Requires:
// called right after the failed call, before any other can change the Win32
// error.
int explainedRuntimeError(int error);

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_PLATFORM_ERRORS_WINDOWS_H_
