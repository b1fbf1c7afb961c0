// A library to preload into the program (LD_PRELOAD) for the anomaly test's
// traced runs: before main() it makes standard input unbuffered, so that
// every read of it asks the system for one byte and strace can fail the read
// of any byte. It does what `stdbuf -i0` does, but it is built with the
// program, for the program's word size: the system's libstdbuf.so exists for
// one word size only, and a program of the other cannot load it. Like
// failing_alloc, it is built without the C++ runtime.

#include <cstdio>

namespace {

__attribute__((constructor)) void unbufferStandardInput() {
  // Before any read, as setvbuf requires.
  static_cast<void>(std::setvbuf(stdin, nullptr, _IONBF, 0));
}

}  // namespace
