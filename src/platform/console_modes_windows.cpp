#include "platform/console_modes_windows.h"

#include <array>
#include <atomic>
#include <cstdlib>

#include "platform/errors_windows.h"

namespace media_collection {

namespace {

// The console's handles and the modes found there: written once, before
// taken is set, and only read afterwards, from the control handler's thread
// too.
struct Found {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Found found;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<bool> taken{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The crash filter that was there before: it is asked after the modes are
// given back.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
LPTOP_LEVEL_EXCEPTION_FILTER earlierFilter = nullptr;

// Key events one by one, without the console's own line editing or echo
// (which needs line input), Ctrl-C still to the handler, a resize as an
// event, and every key as a key, not as the escape sequence that the VT
// input mode would make of it.
DWORD editingInputMode(DWORD mode) {
  constexpr auto kDropped = static_cast<DWORD>(
      ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT);
  return (mode & ~kDropped) | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
}

void giveBackAtExit() { static_cast<void>(giveBackConsoleModes()); }

LONG WINAPI giveBackAtCrash(EXCEPTION_POINTERS* exception) {
  static_cast<void>(giveBackConsoleModes());
  return earlierFilter != nullptr ? earlierFilter(exception)
                                  : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

bool takeEditingModes(HANDLE input, HANDLE output) {
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  if (GetConsoleMode(input, &inputMode) == 0 ||
      GetConsoleMode(output, &outputMode) == 0) {
    return false;
  }
  found = Found{input, output, inputMode, outputMode};
  if (SetConsoleMode(output, outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ==
      0) {
    return false;
  }
  if (SetConsoleMode(input, editingInputMode(inputMode)) == 0) {
    static_cast<void>(SetConsoleMode(output, outputMode));
    return false;
  }
  taken = true;
  static_cast<void>(std::atexit(giveBackAtExit));
  earlierFilter = SetUnhandledExceptionFilter(giveBackAtCrash);
  return true;
}

void giveBackOutputMode() {
  if (taken) {
    static_cast<void>(SetConsoleMode(found.output, found.outputMode));
  }
}

bool editingModeSet() {
  DWORD mode = 0;
  return taken && GetConsoleMode(found.input, &mode) != 0 &&
         mode == editingInputMode(found.inputMode);
}

bool setEditingMode() {
  return taken &&
         SetConsoleMode(found.input, editingInputMode(found.inputMode)) != 0;
}

int giveBackConsoleModes() {
  if (!taken) {
    return 0;
  }
  const bool input = SetConsoleMode(found.input, found.inputMode) != 0;
  const int inputError = input ? 0 : errnoOfLastError();
  const bool output = SetConsoleMode(found.output, found.outputMode) != 0;
  return !output ? errnoOfLastError() : inputError;
}

bool obeysEscapeSequences(HANDLE output) {
  // ESC 7 saves the cursor: nothing to see where it is obeyed, two cells
  // where it is written. It is written at the start of the cursor's row, so
  // that it cannot wrap.
  static constexpr std::array<wchar_t, 2> kProbe{L'\x1b', L'7'};
  CONSOLE_SCREEN_BUFFER_INFO before{};
  if (GetConsoleScreenBufferInfo(output, &before) == 0) {
    return false;
  }
  const COORD start{before.srWindow.Left, before.dwCursorPosition.Y};
  const auto probeCells = static_cast<SHORT>(kProbe.size());
  std::array<CHAR_INFO, kProbe.size()> kept{};
  SMALL_RECT cells{start.X, start.Y,
                   static_cast<SHORT>(start.X + probeCells - 1), start.Y};
  const bool read =
      ReadConsoleOutputW(output, kept.data(), COORD{probeCells, 1}, COORD{0, 0},
                         &cells) != 0;
  static_cast<void>(SetConsoleCursorPosition(output, start));
  DWORD written = 0;
  CONSOLE_SCREEN_BUFFER_INFO after{};
  const bool obeys = WriteConsoleW(output, kProbe.data(), kProbe.size(),
                                   &written, nullptr) != 0 &&
                     GetConsoleScreenBufferInfo(output, &after) != 0 &&
                     after.dwCursorPosition.X == start.X &&
                     after.dwCursorPosition.Y == start.Y;
  if (!obeys && read) {
    static_cast<void>(WriteConsoleOutputW(
        output, kept.data(), COORD{probeCells, 1}, COORD{0, 0}, &cells));
  }
  static_cast<void>(SetConsoleCursorPosition(output, before.dwCursorPosition));
  return obeys;
}

}  // namespace media_collection
