#include "platform/console_port_windows.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/console_modes_windows.h"
#include "platform/console_state.h"
#include "platform/errors_windows.h"
#include "platform/kept_failure.h"
#include "text/utf16.h"

namespace media_collection {

namespace {

// As many events as one read takes at most: a paste of thousands of
// characters, each a key down and a key up.
constexpr DWORD kMostEvents = 16384;
constexpr DWORD kPauseMilliseconds = 50;
constexpr char kCtrlZ = '\x1a';
constexpr char kCtrlV = '\x16';

static_assert(kKeyBackspace == VK_BACK && kKeyTab == VK_TAB &&
              kKeyEnter == VK_RETURN && kKeyShift == VK_SHIFT &&
              kKeyControl == VK_CONTROL && kKeyAlt == VK_MENU &&
              kKeyCapsLock == VK_CAPITAL && kKeyEscape == VK_ESCAPE &&
              kKeySpace == VK_SPACE && kKeyPageUp == VK_PRIOR &&
              kKeyPageDown == VK_NEXT && kKeyEnd == VK_END &&
              kKeyHome == VK_HOME && kKeyLeft == VK_LEFT && kKeyUp == VK_UP &&
              kKeyRight == VK_RIGHT && kKeyDown == VK_DOWN &&
              kKeyInsert == VK_INSERT && kKeyDelete == VK_DELETE &&
              kKeyLeftWindows == VK_LWIN && kKeyRightWindows == VK_RWIN &&
              kKeyF1 == VK_F1 && kKeyF12 == VK_F12 &&
              kKeyNumLock == VK_NUMLOCK && kKeyScrollLock == VK_SCROLL &&
              kKeyLeftShift == VK_LSHIFT && kKeyRightAlt == VK_RMENU);
static_assert(kRightAltPressed == RIGHT_ALT_PRESSED &&
              kLeftAltPressed == LEFT_ALT_PRESSED &&
              kRightCtrlPressed == RIGHT_CTRL_PRESSED &&
              kLeftCtrlPressed == LEFT_CTRL_PRESSED &&
              kShiftPressed == SHIFT_PRESSED);

// The records are the Windows interface's unions.
ConsoleKey keyOf(const KEY_EVENT_RECORD& event) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
  const auto unit = static_cast<char16_t>(event.uChar.UnicodeChar);
  return ConsoleKey{event.wVirtualKeyCode, unit, event.dwControlKeyState,
                    event.bKeyDown != 0, event.wRepeatCount};
}

// Ctrl-Z from typed's byte from on made a character of the answer, as
// Ctrl-V and Ctrl-Z put it.
void keepCtrlZ(std::string& typed, std::size_t from) {
  for (std::size_t at = typed.find(kCtrlZ, from); at != std::string::npos;
       at = typed.find(kCtrlZ, at + 2)) {
    typed.insert(at, 1, kCtrlV);
  }
}

// The console's calls for the drawing, on its output handle.
class HandleCalls : public ConsoleCalls {
 public:
  explicit HandleCalls(HANDLE output) : output_(output) {}

  // The errno value of the write that failed.
  [[nodiscard]] int error() const { return error_; }

  bool where(ConsoleCell& cursor, ConsoleWindow& window) override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output_, &info) == 0) {
      return false;
    }
    cursor = {info.dwCursorPosition.X, info.dwCursorPosition.Y};
    window = {info.srWindow.Left, info.srWindow.Top, info.srWindow.Right,
              info.srWindow.Bottom};
    attributes_ = info.wAttributes;
    return true;
  }

  bool write(std::string_view text) override {
    units_.resize(text.size());
    std::span<const wchar_t> units = std::span<const wchar_t>(units_).first(
        toUtf16(text, std::span(units_)));
    while (!units.empty()) {
      DWORD written = 0;
      if (WriteConsoleW(output_, units.data(), static_cast<DWORD>(units.size()),
                        &written, nullptr) == 0) {
        error_ = errnoOfLastError();
        return false;
      }
      if (written == 0) {
        error_ = EIO;  // a console that takes nothing would be asked forever
        return false;
      }
      units = units.subspan(std::min<std::size_t>(written, units.size()));
    }
    return true;
  }

  void place(ConsoleCell cursor) override {
    static_cast<void>(SetConsoleCursorPosition(
        output_, COORD{static_cast<SHORT>(cursor.column),
                       static_cast<SHORT>(cursor.row)}));
  }

  void blank(ConsoleCell from, int cells) override {
    const COORD start{static_cast<SHORT>(from.column),
                      static_cast<SHORT>(from.row)};
    const auto count = static_cast<DWORD>(std::max(cells, 0));
    DWORD done = 0;
    static_cast<void>(
        FillConsoleOutputCharacterW(output_, L' ', count, start, &done));
    static_cast<void>(
        FillConsoleOutputAttribute(output_, attributes_, count, start, &done));
  }

 private:
  HANDLE output_;
  WORD attributes_ = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;
  std::wstring units_;
  int error_ = 0;
};

}  // namespace

ConsolePort::ConsolePort(const ConsoleHandles& handles, SignalNotes& notes,
                         bool consoleDraws)
    : input_(handles.input),
      output_(handles.output),
      interrupt_(handles.interrupt),
      notes_(notes),
      consoleDraws_(consoleDraws) {}

PortRead ConsolePort::read(std::string& typed, int& error) {
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(input_, &waiting) == 0) {
    error = errnoOfLastError();
    return PortRead::kFailed;
  }
  if (waiting == 0) {
    return PortRead::kNothing;
  }
  records_.resize(std::min(waiting, kMostEvents));
  DWORD got = 0;
  if (ReadConsoleInputW(input_, records_.data(),
                        static_cast<DWORD>(records_.size()), &got) == 0) {
    error = errnoOfLastError();
    return PortRead::kFailed;
  }
  const std::size_t before = typed.size();
  for (const INPUT_RECORD& record :
       std::span(records_).first(std::min<std::size_t>(got, records_.size()))) {
    if (record.EventType == KEY_EVENT) {
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-union-access)
      keys_.append(keyOf(record.Event.KeyEvent), typed);
    } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      notes_.resized = 1;
    }
  }
  keepCtrlZ(typed, before);
  return typed.size() > before ? PortRead::kSome : PortRead::kNothing;
}

Wait ConsolePort::wait() {
  if (interrupt_ == nullptr) {
    if (signalNoted(notes_)) {
      return Wait::kSignalled;
    }
    return WaitForSingleObject(input_, kPauseMilliseconds) == WAIT_OBJECT_0
               ? Wait::kReadable
               : Wait::kFailed;
  }
  // Reset before the note is looked at: a Ctrl-C noted after the look sets
  // it again, and one taken before cannot end the wait.
  static_cast<void>(ResetEvent(interrupt_));
  if (signalNoted(notes_)) {
    dropTypedAtInterrupt();
    return Wait::kSignalled;
  }
  const std::array<HANDLE, 2> handles{input_, interrupt_};
  switch (
      WaitForMultipleObjects(handles.size(), handles.data(), FALSE, INFINITE)) {
    case WAIT_OBJECT_0:
      return Wait::kReadable;
    case WAIT_OBJECT_0 + 1:
      dropTypedAtInterrupt();
      return Wait::kSignalled;
    default:
      Sleep(kPauseMilliseconds);
      return Wait::kFailed;
  }
}

// What was typed and not yet read goes at Ctrl-C, as a Unix terminal throws
// it away; the console itself keeps it. Done here, on the program's own
// thread: the console's calls made from the control handler's thread can
// block there (wine 10).
void ConsolePort::dropTypedAtInterrupt() {
  if (notes_.interrupted != 0) {
    dropUnread();
  }
}

void ConsolePort::pause() { Sleep(kPauseMilliseconds); }

bool ConsolePort::hungUp() { return false; }

std::optional<InputModes> ConsolePort::modes() {
  InputModes modes;
  modes.canonical = false;
  modes.givesAtOnce = false;
  modes.keepsTypedAhead = false;
  modes.echoes = true;
  return modes;
}

void ConsolePort::dropUnread() {
  static_cast<void>(FlushConsoleInputBuffer(input_));
  keys_ = ConsoleKeys();
}

ScreenSize ConsolePort::size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(output_, &info) == 0) {
    return {};
  }
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

bool ConsolePort::inForeground() { return true; }

bool ConsolePort::editing() { return editingModeSet(); }

bool ConsolePort::startEditing() { return setEditingMode(); }

bool ConsolePort::write(std::string_view bytes, int& error) {
  if (consoleDraws_) {
    std::cout << bytes;
  }
  std::cout.flush();
  if (!std::cout) {
    error = keptOutputFailure();
    return false;
  }
  if (consoleDraws_) {
    return true;
  }
  HandleCalls calls(output_);
  if (!drawing_.draw(bytes, calls)) {
    error = calls.error();
    return false;
  }
  return true;
}

}  // namespace media_collection
