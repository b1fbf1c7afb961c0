#include "report/terminal.h"

#include <cstdlib>
#include <string_view>

#if defined(__unix__) || defined(__APPLE__)
#include <langinfo.h>
#include <unistd.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace media_collection {

bool outputIsTerminal() {
#if defined(__unix__) || defined(__APPLE__)
  return isatty(STDOUT_FILENO) != 0;
#elif defined(_WIN32)
  // A console, not just a character device: _isatty is true for NUL too.
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
#else
  return false;
#endif
}

Encoding outputEncoding() {
#if defined(__unix__) || defined(__APPLE__)
  if (MB_CUR_MAX > 1) {
    return Encoding::kMultibyte;
  }
  // The C and POSIX locales: glibc names their codeset ANSI_X3.4-1968, the
  // BSDs and macOS US-ASCII.
  const std::string_view codeset = nl_langinfo(CODESET);
  if (codeset == "ANSI_X3.4-1968" || codeset == "US-ASCII" ||
      codeset == "ASCII") {
    return Encoding::kAscii;
  }
  return Encoding::kSingleByte;
#elif defined(_WIN32)
  // Without wcwidth a character's columns are unknown there: each byte counts
  // one, which is right for the single-byte code pages.
  constexpr UINT kUtf8 = 65001;
  return GetConsoleOutputCP() == kUtf8 ? Encoding::kAscii
                                       : Encoding::kConsoleCodePage;
#else
  return Encoding::kAscii;
#endif
}

}  // namespace media_collection
