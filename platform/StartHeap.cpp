#include "platform/StartHeap.h"

#include <cstdlib>

#include <malloc.h>

namespace platform {

namespace {

// The allocator's own step of growing and keeping its heap (its default).
constexpr int kDefaultTopPad = 128 * 1024;
bool started = false;

}  // namespace

bool BeginStartHeap(std::size_t reserve) {
    if (reserve == 0 || reserve > (std::size_t{1} << 30)) return false;
    // Blocks up to kLargestHeapBlock, the windows' pictures among them, come from the
    // heap and so from the reserve. The allocator would raise its threshold so far
    // itself after freeing such a block; set once, it stays.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    // Setting the threshold stops the allocator from raising the bound above which it
    // gives the free end of its heap back, as it does along with the threshold (to
    // twice the freed block). Left at its 128 KiB, every block of some MiB that
    // is freed at the heap's end goes back to the system, and the next one faults in
    // fresh pages again: a print's every page (its buffers), a drawing's picture.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapKeeps));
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
    if (mallinfo2().keepcost < reserve) {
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
