// The console on Windows.
//
// The C runtime opens the standard streams in text mode, which writes every
// LF as CR LF, drops the CR of a CR LF that it reads and ends the input at
// byte 0x1A; in binary mode a pipe or a file carries the same bytes as on
// any other system.
//
// A console holds characters, not bytes: read and written in UTF-16, it
// shows every one, whatever its code page. So the program keeps its texts
// in UTF-8, as on any other system, and converts at the console alone: each
// answer is read with ReadConsoleW, under the console's line rules
// (platform/console_line.h), and standard output, at a console, goes out
// through WriteConsoleW. A console control handler, which Windows runs on a
// thread of its own, notes Ctrl-C and wakes a read that it cut short.
//
// Where the C runtime's stream fails, its errno often says no more than
// EINVAL (wine's runtime, for a closed pipe or a closed standard input);
// the Win32 error behind it tells what happened, and is reported instead.

#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <span>
#include <streambuf>
#include <string>

#include "platform/console.h"
#include "platform/console_line.h"
#include "platform/output_buffer.h"

namespace media_collection {

namespace {

// What the handler notes, for the program to find at its next look.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::atomic<int> interrupted{0};
static_assert(std::atomic<int>::is_always_lock_free);

// What startConsole decided: written there, once, before the handler is
// installed, and only read afterwards.
struct Decisions {
  bool answersFromConsole = false;
  bool outputIsConsole = false;
  Encoding encoding = Encoding::kCLocale;
  HANDLE interruptEvent = nullptr;  // set at each Ctrl-C; null if none made
};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
Decisions decisions;

}  // namespace

extern "C" {
static BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT) {
    return FALSE;  // Ctrl-Break and closing the console keep their defaults
  }
  interrupted = 1;
  if (decisions.interruptEvent != nullptr) {
    static_cast<void>(SetEvent(decisions.interruptEvent));
  }
  return TRUE;
}
}

namespace {

HANDLE standardInput() { return GetStdHandle(STD_INPUT_HANDLE); }

// A console, not just a character device: _isatty is true for NUL too.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The errno value that a Win32 error stands for; 0 where none says more.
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

// Makes errno, as the C runtime's stream left it after a failure, tell
// what the Win32 error behind that failure tells, where errno says no more.
void explainRuntimeFailure() {
  if (errno == 0 || errno == EINVAL) {
    const int reason = errnoOfWin32(GetLastError());
    if (reason != 0) {
      errno = reason;
    }
  }
}

// Sets errno for a failed Win32 call of the program's own.
void setErrnoFromWin32() {
  const int reason = errnoOfWin32(GetLastError());
  errno = reason != 0 ? reason : EIO;
}

// Standard output where it is no console: every byte goes to the C
// runtime's stream, as it did before this was put in front of it; only a
// failure's errno is made to tell more.
class ExplainedOutput : public std::streambuf {
 public:
  explicit ExplainedOutput(std::streambuf* stream) : runtime(stream) {}
  ExplainedOutput(const ExplainedOutput&) = delete;
  ExplainedOutput& operator=(const ExplainedOutput&) = delete;
  ~ExplainedOutput() override { std::cout.rdbuf(runtime); }

 protected:
  int_type overflow(int_type character) override {
    if (traits_type::eq_int_type(character, traits_type::eof())) {
      return traits_type::not_eof(character);
    }
    const int_type put = runtime->sputc(traits_type::to_char_type(character));
    if (traits_type::eq_int_type(put, traits_type::eof())) {
      explainRuntimeFailure();
    }
    return put;
  }

  std::streamsize xsputn(const char_type* text,
                         std::streamsize count) override {
    const std::streamsize put = runtime->sputn(text, count);
    if (put < count) {
      explainRuntimeFailure();
    }
    return put;
  }

  int sync() override {
    const int synced = runtime->pubsync();
    if (synced != 0) {
      explainRuntimeFailure();
    }
    return synced;
  }

 private:
  std::streambuf* runtime;
};

// Standard input where answers are read plainly: every byte comes from the
// C runtime's stream, whose error flag the reading tests; only a failure's
// errno is made to tell more.
class ExplainedInput : public std::streambuf {
 public:
  explicit ExplainedInput(std::streambuf* stream) : runtime(stream) {}
  ExplainedInput(const ExplainedInput&) = delete;
  ExplainedInput& operator=(const ExplainedInput&) = delete;
  ~ExplainedInput() override { std::cin.rdbuf(runtime); }

 protected:
  int_type underflow() override { return explained(runtime->sgetc()); }

  int_type uflow() override { return explained(runtime->sbumpc()); }

  std::streamsize xsgetn(char_type* text, std::streamsize count) override {
    const std::streamsize got = runtime->sgetn(text, count);
    if (got < count && std::ferror(stdin) != 0) {
      explainRuntimeFailure();
    }
    return got;
  }

  int_type pbackfail(int_type character) override {
    return traits_type::eq_int_type(character, traits_type::eof())
               ? runtime->sungetc()
               : runtime->sputbackc(traits_type::to_char_type(character));
  }

 private:
  static int_type explained(int_type got) {
    if (traits_type::eq_int_type(got, traits_type::eof()) &&
        std::ferror(stdin) != 0) {
      explainRuntimeFailure();
    }
    return got;
  }

  std::streambuf* runtime;
};

// How many of bytes come before a UTF-8 sequence that their end cuts
// short: a lead byte among the last three whose sequence needs more bytes
// than follow it, all of them continuation bytes.
std::size_t wholeSequences(std::span<const char> bytes) {
  constexpr std::size_t kLongest = 4;
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back < kLongest && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if ((byte & 0xC0U) == 0x80U) {
      continue;  // a continuation byte: its lead is further back
    }
    std::size_t length = 1;
    if (byte >= 0xF0U) {
      length = 4;
    } else if (byte >= 0xE0U) {
      length = 3;
    } else if (byte >= 0xC0U) {
      length = 2;
    }
    return length > back ? size - back : size;
  }
  return size;
}

// Standard output at a console: the program's UTF-8 goes out as UTF-16
// through WriteConsoleW. Only whole sequences are converted; one that the
// end of the buffer cuts waits at its start for the rest. A byte that is
// no part of UTF-8 reaches the console as U+FFFD, never as a byte that its
// code page would make a character of.
class ConsoleOutput : public OutputBuffer {
 public:
  explicit ConsoleOutput(HANDLE handle) : console(handle) {}

 protected:
  bool send(std::span<const char>& pending) override {
    const std::size_t whole = wholeSequences(pending);
    const std::span<const char> bytes = pending.first(whole);
    pending = pending.subspan(whole);
    return bytes.empty() || writeToConsole(bytes);
  }

 private:
  bool writeToConsole(std::span<const char> bytes) {
    const int count = MultiByteToWideChar(
        CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
        static_cast<int>(wide.size()));
    if (count <= 0) {
      setErrnoFromWin32();
      return false;
    }
    std::span<const wchar_t> units(wide.data(),
                                   static_cast<std::size_t>(count));
    while (!units.empty()) {
      DWORD written = 0;
      if (WriteConsoleW(console, units.data(), static_cast<DWORD>(units.size()),
                        &written, nullptr) == 0) {
        setErrnoFromWin32();
        return false;
      }
      if (written == 0) {
        errno = EIO;  // a console that takes nothing would be asked forever
        return false;
      }
      units = units.subspan(std::min<std::size_t>(written, units.size()));
    }
    return true;
  }

  HANDLE console;
  std::array<wchar_t, kSize> wide{};  // a byte gives at most one unit
};

// Appends units, read from the console, to line in UTF-8; a lone surrogate
// becomes U+FFFD.
void appendUtf8(std::string& line, std::span<const wchar_t> units) {
  std::array<char, 8> bytes{};
  const int length = WideCharToMultiByte(
      CP_UTF8, 0, units.data(), static_cast<int>(units.size()), bytes.data(),
      static_cast<int>(bytes.size()), nullptr, nullptr);
  if (length > 0) {
    line.append(bytes.data(), static_cast<std::size_t>(length));
  }
}

// Appends unit, the next UTF-16 unit of a line read at the console, to line
// in UTF-8. A high surrogate waits in high for the low one that makes a
// character with it, which the next read gives.
void appendUnit(std::string& line, wchar_t unit, wchar_t& high) {
  if (high != 0) {
    const std::array<wchar_t, 2> pair{high, unit};
    high = 0;
    if (IS_LOW_SURROGATE(unit)) {
      appendUtf8(line, pair);
      return;
    }
    appendUtf8(line, std::span(pair).first(1));
  }
  if (IS_HIGH_SURROGATE(unit)) {
    high = unit;
    return;
  }
  appendUtf8(line, std::span(&unit, 1));
}

// Ctrl-C at the console cuts a read short, empty, before the control
// handler, which runs on a thread of its own, may have noted it. Whether it
// was Ctrl-C: the handler's event is awaited for a moment before the read
// counts as the end of input. The event is reset before the note is
// looked at, so that a Ctrl-C taken earlier cannot end the wait, and none
// noted after the look can be missed.
bool cutShortByInterrupt() {
  constexpr DWORD kWaitMilliseconds = 200;
  HANDLE event = decisions.interruptEvent;
  if (event == nullptr) {
    Sleep(kWaitMilliseconds);
    return interrupted != 0;
  }
  const ULONGLONG deadline = GetTickCount64() + kWaitMilliseconds;
  while (true) {
    static_cast<void>(ResetEvent(event));
    if (interrupted != 0) {
      return true;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      return false;
    }
    static_cast<void>(
        WaitForSingleObject(event, static_cast<DWORD>(deadline - now)));
  }
}

enum class UnitRead {
  kUnit,         // a UTF-16 unit was read
  kInterrupted,  // Ctrl-C cut the read short, and the handler has noted it
  kNothing,      // the read gave nothing, and no Ctrl-C explains that
  kFailed,       // the read failed
};

// Reads the next UTF-16 unit of standard input's console into unit; on
// kFailed, error holds the errno value of the failure.
UnitRead readUnit(wchar_t& unit, int& error) {
  DWORD got = 0;
  if (ReadConsoleW(standardInput(), &unit, 1, &got, nullptr) == 0) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_OPERATION_ABORTED && cutShortByInterrupt()) {
      return UnitRead::kInterrupted;
    }
    const int reason = errnoOfWin32(failure);
    error = reason != 0 ? reason : EIO;
    return UnitRead::kFailed;
  }
  if (got == 1) {
    return UnitRead::kUnit;
  }
  return cutShortByInterrupt() ? UnitRead::kInterrupted : UnitRead::kNothing;
}

// Reads and drops what the console still holds of the line being read. It
// gives a line only once it is whole, so this cannot wait.
void dropRestOfLine() {
  wchar_t unit = 0;
  DWORD got = 0;
  while (ReadConsoleW(standardInput(), &unit, 1, &got, nullptr) != 0 &&
         got == 1 && unit != L'\n') {
  }
}

}  // namespace

void startConsole() {
  // Where a stream is not open the switch fails, and there is nothing to
  // change.
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stderr), _O_BINARY));
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  decisions.outputIsConsole = isConsole(output);
  if (decisions.outputIsConsole) {
    // What the console is sent is UTF-8 made UTF-16, whatever its code
    // page, and measured by the program's own table: Windows gives no
    // character widths.
    decisions.encoding = Encoding::kUtf8;
    static ConsoleOutput console(output);
  } else {
    static ExplainedOutput explained(std::cout.rdbuf());
    std::cout.rdbuf(&explained);
  }
  if (isConsole(standardInput())) {
    decisions.interruptEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    decisions.answersFromConsole =
        SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
  }
  if (!decisions.answersFromConsole) {
    static ExplainedInput explained(std::cin.rdbuf());
    std::cin.rdbuf(&explained);
  }
}

bool answersFromTerminal() { return decisions.answersFromConsole; }

bool outputIsTerminal() { return decisions.outputIsConsole; }

Encoding outputEncoding() { return decisions.encoding; }

TerminalRead readTerminalLine(std::string& line, int& error) {
  wchar_t high = 0;  // a high surrogate read, its low one not yet
  while (true) {
    // Where a Ctrl-C does not cut the read short (wine's console does not),
    // it is noted while the read waits and seen in the line that comes next:
    // that line is no answer, and none of it is left for the next prompt.
    if (interrupted != 0 && (!line.empty() || high != 0)) {
      dropRestOfLine();
    }
    if (takeInterrupt()) {
      return TerminalRead::kInterrupted;
    }
    wchar_t unit = 0;
    const UnitRead read = readUnit(unit, error);
    if (read == UnitRead::kInterrupted) {
      continue;
    }
    if (read == UnitRead::kFailed) {
      return TerminalRead::kFailed;
    }
    if (read == UnitRead::kUnit && unit != L'\n') {
      appendUnit(line, unit, high);
      continue;
    }
    // The end of the line, or of the input.
    if (high != 0) {
      appendUtf8(line, std::span(&high, 1));
    }
    if (read == UnitRead::kNothing) {
      return line.empty() ? TerminalRead::kEnd : TerminalRead::kLastLine;
    }
    return endConsoleLine(line) == ConsoleLine::kEndOfInput
               ? TerminalRead::kEnd
               : TerminalRead::kLine;
  }
}

bool retryRead(int /*error*/) { return false; }

bool takeInterrupt() { return interrupted.exchange(0) != 0; }

}  // namespace media_collection
