// The canaries' wrong program: it writes the main menu as the program does,
// then ends with status 0 without reading an answer, whatever its input and
// whether or not its writes succeed, and leaks a block on the way. Every
// runner that a canary points at it must report it as failing. Built for the
// same system as the program, so that under wine it is a Windows program too.

#include <cstdio>
#include <cstdlib>

namespace {

// Where the leaked block's address is kept, then lost: the volatile store
// keeps the compiler from dropping the allocation.
void* volatile leaked = nullptr;

}  // namespace

int main() {
  leaked = std::malloc(64);
  leaked = nullptr;
  std::fputs(
      "MENU\n1 - Manage CDs\n2 - Manage DVDs\n3 - Print all CDs and DVDs\n"
      "0 - Exit\nOption: ",
      stdout);
  return 0;
}
