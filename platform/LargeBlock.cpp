#include "platform/LargeBlock.h"

#include <cerrno>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace platform {
namespace {

constexpr std::size_t kPage = 4096;

std::size_t RoundUp(std::size_t bytes) noexcept {
    if (bytes == 0) bytes = 1;
    return (bytes + kLargeBlockGranule - 1) & ~(kLargeBlockGranule - 1);
}

// Reads a byte of each page. Where the system runs under a hypervisor that maps a
// page for the program only on the program's own first access (the kernel's mapping,
// made above, does not count), that access costs some microseconds a page: some
// tenths of a second for the points of a big map. Made here, it is not made by the
// thread that fills the pages. The load is written in assembly: the filling thread
// may write to the page at the same moment, which C++ calls a data race, whereas the
// processor gives either byte, and the byte is not used.
void TouchPages(const char* at, std::size_t bytes) noexcept {
#if defined(__x86_64__) || defined(__aarch64__)
    for (std::size_t i = 0; i < bytes; i += kPage) {
        const char* page = at + i;
        unsigned value;
#if defined(__x86_64__)
        asm volatile("movzbl (%1), %0" : "=r"(value) : "r"(page) : "memory");
#else
        asm volatile("ldrb %w0, [%1]" : "=r"(value) : "r"(page) : "memory");
#endif
        (void)value;
    }
#else
    (void)at;
    (void)bytes;
#endif
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    if (bytes > SIZE_MAX / 2) throw std::bad_alloc();
    const std::size_t size = RoundUp(bytes);
    // Map one granule more, then hand back the unaligned head and the tail.
    const std::size_t mapped = size + kLargeBlockGranule;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kLargeBlockGranule - 1) & ~(std::uintptr_t{kLargeBlockGranule} - 1);
    const std::size_t head = aligned - start;
    if (head > 0) munmap(raw, head);
    const std::size_t tail = mapped - head - size;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + size), tail);
    return reinterpret_cast<void*>(aligned);
}

void AdviseHugePages(void* at, std::size_t bytes) noexcept {
    if (at != nullptr) madvise(at, RoundUp(bytes), MADV_HUGEPAGE);
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block != nullptr) munmap(block, RoundUp(bytes));
}

bool PopulateLargeBlock(void* at, std::size_t bytes) noexcept {
#ifdef MADV_POPULATE_WRITE
    // Fails with EINVAL before Linux 5.14; a write of each page by hand would race
    // with the thread that fills them.
    if (madvise(at, bytes, MADV_POPULATE_WRITE) != 0) return errno != EINVAL;
    TouchPages(static_cast<const char*>(at), bytes);
    return true;
#else
    (void)at;
    (void)bytes;
    return false;
#endif
}

}  // namespace platform
