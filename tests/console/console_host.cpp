// console_host REPORT [--resize-when FILE COLUMNS] COMMAND...
//
// Runs COMMAND at this program's console, as a shell would, and writes to
// REPORT the console's input and output modes before it started and after
// it ended, and its exit status:
//
//   before INPUT OUTPUT
//   after INPUT OUTPUT
//   status STATUS
//
// the modes in hexadecimal. With --resize-when, once FILE exists, the
// console's window and screen buffer are made COLUMNS wide, as a person
// resizes a console's window. This program itself takes no notice of
// Ctrl-C, which the console gives to every program at it.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

struct Modes {
  DWORD input = 0;
  DWORD output = 0;
};

Modes modesNow() {
  Modes modes;
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &modes.input);
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modes.output);
  return modes;
}

BOOL WINAPI ignoreControl(DWORD /*event*/) { return TRUE; }

// The window first, since a screen buffer is never narrower than it.
void resize(SHORT columns) {
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  const SMALL_RECT window{0, info.srWindow.Top, static_cast<SHORT>(columns - 1),
                          info.srWindow.Bottom};
  SetConsoleWindowInfo(output, TRUE, &window);
  SetConsoleScreenBufferSize(output, COORD{columns, info.dwSize.Y});
}

// The command line of arguments, each quoted.
std::string commandLine(int first, int argc, char** argv) {
  std::string line;
  for (int i = first; i < argc; ++i) {
    if (!line.empty()) {
      line += ' ';
    }
    line += '"';
    line += argv[i];
    line += '"';
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(
        "usage: console_host REPORT [--resize-when FILE COLUMNS] COMMAND...\n",
        stderr);
    return 2;
  }
  const char* report = argv[1];
  int first = 2;
  const char* resizeWhen = nullptr;
  SHORT columns = 0;
  if (argc > 5 && std::string_view(argv[2]) == "--resize-when") {
    resizeWhen = argv[3];
    columns = static_cast<SHORT>(std::atoi(argv[4]));
    first = 5;
  }
  SetConsoleCtrlHandler(ignoreControl, TRUE);
  const Modes before = modesNow();
  std::string line = commandLine(first, argc, argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                     nullptr, &startup, &process) == 0) {
    std::fprintf(stderr, "console_host: cannot start %s: error %lu\n",
                 line.c_str(), GetLastError());
    return 2;
  }
  constexpr DWORD kLook = 50;  // milliseconds between two looks for FILE
  while (WaitForSingleObject(process.hProcess,
                             resizeWhen != nullptr ? kLook : INFINITE) ==
         WAIT_TIMEOUT) {
    if (GetFileAttributesA(resizeWhen) != INVALID_FILE_ATTRIBUTES) {
      resize(columns);
      resizeWhen = nullptr;
    }
  }
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  const Modes after = modesNow();
  std::FILE* out = std::fopen(report, "w");
  if (out == nullptr) {
    std::fprintf(stderr, "console_host: cannot write %s\n", report);
    return 2;
  }
  std::fprintf(out, "before %lx %lx\nafter %lx %lx\nstatus %lu\n", before.input,
               before.output, after.input, after.output, status);
  std::fclose(out);
  return 0;
}
