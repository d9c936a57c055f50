#pragma once
// Memory for large data that is made at once and kept, such as the points of an
// imported map: whole blocks straight from the system, aligned to 2 MiB, and pages
// that a thread of their own can give memory ahead of the work that fills them.
//
// The blocks are not marked for transparent huge pages. A virtual machine that hands
// its free memory back to the host does so in pieces of that size, so a huge page is
// then most often one the host must find memory for again: filling a big map's blocks
// took ten times as long that way as in pages of 4 KiB, and was quicker only when the
// huge pages happened to be at hand.

#include <cstddef>

namespace platform {

// The alignment and size granule of a large block.
inline constexpr std::size_t kLargeBlockGranule = std::size_t{2} << 20;

// A zero-filled block of at least `bytes` bytes (rounded up to the granule), aligned to
// the granule; std::bad_alloc when the system has none.
void* AllocateLargeBlock(std::size_t bytes);
// Gives back a block from AllocateLargeBlock with the size it was asked for.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;
// Gives the pages of `bytes` bytes from `at` (page-aligned, within a block) their
// memory now, as their first write would, and reads a byte of each, as a virtual
// machine may charge the program's first access to a page apart; no byte changes.
// Meant for a thread of its own while another fills the pages. False when the system
// cannot do that without writing (then nothing was done, and asking again is no use).
bool PopulateLargeBlock(void* at, std::size_t bytes) noexcept;

}  // namespace platform
