// The replaced operator new and delete of the benchmark: each block carries
// its size before it, so that its release is counted too.

#include "heap_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace media_collection {

namespace {

// As large as the strictest alignment that operator new must give.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
  void* block = std::malloc(kHeader + size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now =
      inUse.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t seen = peak.load(std::memory_order_relaxed);
  while (now > seen &&
         !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) noexcept {
  if (pointer == nullptr) {
    return;
  }
  void* block = static_cast<char*>(pointer) - kHeader;
  inUse.fetch_sub(*static_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void startHeapPeak() { peak.store(inUse.load()); }

std::size_t heapPeak() { return peak.load(); }

std::size_t heapInUse() { return inUse.load(); }

}  // namespace media_collection

// NOLINTBEGIN(misc-new-delete-overloads)
void* operator new(std::size_t size) {
  return media_collection::allocate(size);
}
void* operator new[](std::size_t size) {
  return media_collection::allocate(size);
}
void operator delete(void* pointer) noexcept {
  media_collection::release(pointer);
}
void operator delete[](void* pointer) noexcept {
  media_collection::release(pointer);
}
void operator delete(void* pointer, std::size_t /*size*/) noexcept {
  media_collection::release(pointer);
}
void operator delete[](void* pointer, std::size_t /*size*/) noexcept {
  media_collection::release(pointer);
}
// NOLINTEND(misc-new-delete-overloads)
