// A library to preload into the program (LD_PRELOAD) for the cut-writes
// test: it stands in for write(2) to standard output as a slow pipe or
// socket can answer it when signals come. Every other write is interrupted
// before it writes anything (-1, EINTR), and each of the others writes at
// most CUT_WRITES_AT_MOST bytes (1 where unset) and says so, as a write
// that a signal cut short does. Writes to any other descriptor go to the
// system unchanged. At exit, CUT_WRITES_REPORT=F receives "cut C
// interrupted I": how many writes wrote less than they were given, and how
// many were interrupted. Like failing_alloc, it is built without the C++
// runtime.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace {

std::size_t atMost = 1;
unsigned long long cut = 0;
unsigned long long interrupted = 0;
bool interruptNext = true;

// syscall's long is ssize_t's size wherever the library is built.
ssize_t systemWrite(int file, const void* bytes, std::size_t count) {
  return syscall(SYS_write, file, bytes, count);
}

__attribute__((constructor)) void configure() {
  const char* given = std::getenv("CUT_WRITES_AT_MOST");
  if (given != nullptr && std::atol(given) > 0) {
    atMost = static_cast<std::size_t>(std::atol(given));
  }
}

__attribute__((destructor)) void report() {
  const char* path = std::getenv("CUT_WRITES_REPORT");
  if (path == nullptr) {
    return;
  }
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) {
    return;
  }
  char line[80];
  const int length = std::snprintf(
      line, sizeof line, "cut %llu interrupted %llu\n", cut, interrupted);
  if (length > 0) {
    static_cast<void>(
        systemWrite(file, line, static_cast<std::size_t>(length)));
  }
  close(file);
}

}  // namespace

extern "C" ssize_t write(int file, const void* bytes, std::size_t count) {
  if (file != STDOUT_FILENO || count == 0) {
    return systemWrite(file, bytes, count);
  }
  if (interruptNext) {
    interruptNext = false;
    ++interrupted;
    errno = EINTR;
    return -1;
  }
  interruptNext = true;
  if (count > atMost) {
    ++cut;
    count = atMost;
  }
  return systemWrite(file, bytes, count);
}
