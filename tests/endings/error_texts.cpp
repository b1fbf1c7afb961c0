// Prints the C library's text for each error named on the command line
// (ENOSPC, EFBIG, EISDIR, EPIPE, EBADF), one line each. Built with the
// program's own toolchain, it gives the reasons that the program's failure
// lines carry where that library is not this system's (a Windows build under
// wine).

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

namespace {

struct NamedError {
  std::string_view name;
  int code;
};

constexpr NamedError kErrors[] = {{"EBADF", EBADF},
                                  {"EFBIG", EFBIG},
                                  {"EISDIR", EISDIR},
                                  {"ENOSPC", ENOSPC},
                                  {"EPIPE", EPIPE}};

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> names(argv, static_cast<std::size_t>(argc));
  for (const std::string_view name : names.subspan(1)) {
    const NamedError* found = nullptr;
    for (const NamedError& error : kErrors) {
      if (error.name == name) {
        found = &error;
      }
    }
    if (found == nullptr) {
      std::fprintf(stderr, "error_texts: unknown error %s\n", name.data());
      return 2;
    }
    std::printf("%s\n", std::strerror(found->code));
  }
  return 0;
}
