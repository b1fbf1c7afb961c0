// The heap as the benchmark's own operator new counts it: the bytes in use,
// and the most in use since the count was last started, so that a
// benchmark can tell the peak that an operation needs.

#ifndef MEDIA_COLLECTION_BENCH_HEAP_COUNTER_H_
#define MEDIA_COLLECTION_BENCH_HEAP_COUNTER_H_

#include <cstddef>

namespace media_collection {

// Starts the count of the peak again from the bytes in use now.
void startHeapPeak();
// The most bytes in use since startHeapPeak(), and those in use now.
std::size_t heapPeak();
std::size_t heapInUse();

}  // namespace media_collection

#endif  // MEDIA_COLLECTION_BENCH_HEAP_COUNTER_H_
