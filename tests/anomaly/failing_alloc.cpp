// An allocator to preload into the program (LD_PRELOAD) for the anomaly test:
// it serves every allocation from the C library's own allocator, counting
// them from the very first (the runtime's own, before main(), included), and
// makes one of them fail, or one and every later one, as the environment
// says:
//   FAILING_ALLOC_AT=N      the N-th allocation fails (counted from 1; 0 or
//                           unset: none does)
//   FAILING_ALLOC_ONWARD=1  every allocation after the N-th fails as well
//   FAILING_ALLOC_REPORT=F  at exit, F receives "allocations A live L": how
//                           many allocations were asked for, and how many
//                           blocks were still allocated
// A failed allocation returns null with errno ENOMEM, as the C library's
// does. The library uses nothing that allocates, not even stdio; it is built
// without the C++ runtime, which would allocate before it.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
extern char** environ;
}

namespace {

unsigned long long allocations = 0;
long long live = 0;
unsigned long long failAt = 0;
bool failOnward = false;
bool configured = false;

// getenv's work, done here: <cstdlib> would declare the functions that this
// file defines, and its declarations do not match these.
const char* environment(const char* name) {
  if (environ == nullptr) {
    return nullptr;
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* text = *entry;
    const char* wanted = name;
    while (*wanted != '\0' && *text == *wanted) {
      ++text;
      ++wanted;
    }
    if (*wanted == '\0' && *text == '=') {
      return text + 1;
    }
  }
  return nullptr;
}

unsigned long long number(const char* text) {
  unsigned long long value = 0;
  for (; text != nullptr && *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + static_cast<unsigned long long>(*text - '0');
  }
  return value;
}

// Counts one allocation; returns whether it is to fail.
bool failsNow() {
  if (!configured && environ != nullptr) {
    failAt = number(environment("FAILING_ALLOC_AT"));
    failOnward = number(environment("FAILING_ALLOC_ONWARD")) != 0;
    configured = true;
  }
  ++allocations;
  const bool fails = failAt != 0 && (allocations == failAt ||
                                     (failOnward && allocations > failAt));
  if (fails) {
    errno = ENOMEM;
  }
  return fails;
}

void* counted(void* block) {
  if (block != nullptr) {
    ++live;
  }
  return block;
}

// Writes value in decimal, its digits filled in from the end of the buffer.
// The report is written as far as it can be: the process is ending. (The
// result is taken and dropped, since g++ warns of a write whose result a
// cast to void discards where fortify marks it so.)
void writeText(int file, const char* text, std::size_t size) {
  const ssize_t written = write(file, text, size);
  static_cast<void>(written);
}

void writeNumber(int file, long long value) {
  char text[24];
  char* first = text + sizeof text;
  const bool negative = value < 0;
  unsigned long long rest = negative
                                ? 0ULL - static_cast<unsigned long long>(value)
                                : static_cast<unsigned long long>(value);
  do {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (negative) {
    *--first = '-';
  }
  writeText(file, first, static_cast<std::size_t>(text + sizeof text - first));
}

__attribute__((destructor)) void report() {
  const char* path = environment("FAILING_ALLOC_REPORT");
  if (path == nullptr) {
    return;
  }
  const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) {
    return;
  }
  writeText(file, "allocations ", 12);
  writeNumber(file, static_cast<long long>(allocations));
  writeText(file, " live ", 6);
  writeNumber(file, live);
  writeText(file, "\n", 1);
  close(file);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  return failsNow() ? nullptr : counted(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) {
  return failsNow() ? nullptr : counted(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) {
  if (block == nullptr) {
    return malloc(size);
  }
  if (size == 0) {
    --live;
    return __libc_realloc(block, 0);
  }
  return failsNow() ? nullptr : __libc_realloc(block, size);
}

void free(void* block) {
  if (block != nullptr) {
    --live;
  }
  __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return failsNow() ? nullptr : counted(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  void* block = memalign(alignment, size);
  if (block == nullptr) {
    return ENOMEM;
  }
  *out = block;
  return 0;
}

void* valloc(std::size_t size) {
  return memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

}  // extern "C"
