#include "platform/StartHeap.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The allocator's own step of growing and keeping its heap (its default).
constexpr int kDefaultTopPad = 128 * 1024;
constexpr std::uintptr_t kPage = 4096;
bool started = false;

}  // namespace

bool BeginStartHeap(std::size_t reserve) {
    if (reserve == 0 || reserve > (std::size_t{1} << 30)) return false;
    // Blocks up to kLargestHeapBlock, the windows' pictures among them, come from the
    // heap and so from the reserve. The allocator would raise its threshold so far
    // itself after freeing such a block; set once, it stays.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    // The next growth of the heap takes the reserve along, and freeing keeps it.
    mallopt(M_TOP_PAD, static_cast<int>(reserve));
    started = true;
    // The free space at the heap's end (keepcost) is where the next blocks come from.
    // Where it is short of the reserve, a block larger than all the heap has free
    // makes the heap grow now; its pages are not touched. Written through a volatile
    // pointer so that the pair is kept.
    const struct mallinfo2 heap = mallinfo2();
    const std::size_t larger = heap.fordblks + (std::size_t{1} << 20);
    if (heap.keepcost < reserve && larger < kLargestHeapBlock) {
        void* volatile growth = std::malloc(larger);
        std::free(growth);
    }
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t atEnd = mallinfo2().keepcost;
    if (end == static_cast<std::uintptr_t>(-1) || atEnd < reserve || atEnd > end) {
        EndStartHeap();
        return false;
    }
    const std::uintptr_t low = (end - atEnd) & ~(kPage - 1);
    const std::uintptr_t high = end & ~(kPage - 1);
    if (madvise(reinterpret_cast<void*>(low), high - low, MADV_HUGEPAGE) != 0) {
        EndStartHeap();
        return false;
    }
    return true;
}

bool StartHeapActive() { return started; }

void EndStartHeap() {
    if (!started) return;
    started = false;
    mallopt(M_TOP_PAD, kDefaultTopPad);
}

}  // namespace platform
