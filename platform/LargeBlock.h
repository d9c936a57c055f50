#pragma once
// Memory for large data that is made at once and kept, such as the points of an
// imported map: whole blocks straight from the system, aligned to 2 MiB and marked for
// transparent huge pages where the system offers them. Filling such a block costs one
// page fault per 2 MiB instead of one per 4 KiB, which is most of the time of reading
// a big map on a machine where faults are dear.

#include <cstddef>

namespace platform {

// The alignment and size granule of a large block.
inline constexpr std::size_t kLargeBlockGranule = std::size_t{2} << 20;

// A zero-filled block of at least `bytes` bytes (rounded up to the granule), aligned to
// the granule; std::bad_alloc when the system has none.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block from AllocateLargeBlock with the size it was asked for.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace platform
