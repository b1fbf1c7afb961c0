#include "platform/errors_windows.h"

#include <cerrno>

namespace media_collection {

int errnoOfWin32(DWORD error) {
  switch (error) {
    case ERROR_BROKEN_PIPE:         // the reader has closed its end
    case ERROR_NO_DATA:             // the pipe is being closed
    case ERROR_PIPE_NOT_CONNECTED:  // wine's word for either
      return EPIPE;
    case ERROR_INVALID_HANDLE:    // no stream there at all
    case ERROR_INVALID_FUNCTION:  // wine's word for a closed standard stream
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return 0;
  }
}

int errnoOfLastError() {
  const int reason = errnoOfWin32(GetLastError());
  return reason != 0 ? reason : EIO;
}

int explainedRuntimeError(int error) {
  if (error == 0 || error == EINVAL) {
    const int reason = errnoOfWin32(GetLastError());
    if (reason != 0) {
      return reason;
    }
  }
  return error;
}

}  // namespace media_collection
