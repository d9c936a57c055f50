#pragma once
// Memory for large data that is made at once and kept, such as the points of an
// imported map: whole blocks straight from the system, aligned to 2 MiB, and pages
// that a thread of their own can give memory ahead of the work that fills them.
//
// A block takes pages of 4 KiB unless it is marked for transparent huge pages. Which
// of the two is cheaper to give memory differs from machine to machine, by ten times
// either way: where the host must find memory for each huge page anew, huge pages are
// the dear ones; where it charges the program's first access to each small page
// apart, the small ones are. So the user of the blocks chooses, by measuring (see
// ground/map/CurvePool.h).

#include <cstddef>

namespace platform {

// The alignment and size granule of a large block.
inline constexpr std::size_t kLargeBlockGranule = std::size_t{2} << 20;

// A zero-filled block of at least `bytes` bytes (rounded up to the granule), aligned to
// the granule; std::bad_alloc when the system has none.
void* AllocateLargeBlock(std::size_t bytes);
// Marks `bytes` bytes of a block from AllocateLargeBlock from `at` (the block's start
// or a granule boundary within it) to the block's end at most, before any of those
// pages is used, for transparent huge pages. Only a hint: a system without them keeps
// pages of 4 KiB.
void AdviseHugePages(void* at, std::size_t bytes) noexcept;
// Gives back a block from AllocateLargeBlock with the size it was asked for.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;
// Gives the pages of `bytes` bytes from `at` (page-aligned, within a block) their
// memory now, as their first write would, and reads a byte of each, as a virtual
// machine may charge the program's first access to a page apart; no byte changes.
// Meant for a thread of its own while another fills the pages. False when the system
// cannot do that without writing (then nothing was done, and asking again is no use).
bool PopulateLargeBlock(void* at, std::size_t bytes) noexcept;

}  // namespace platform
