#pragma once
// The heap of the program's start. Starting makes the main window and its menus,
// reads the first project, makes its windows and draws them all once: tens of
// thousands of blocks, and the pictures of the windows among them, that the
// allocator takes from its heap. Left to its defaults, the allocator grows its heap
// by small steps, gives back what is freed at its end, and maps each window's picture
// on its own and unmaps it again. BeginStartHeap grows the heap at once by a reserve
// the start's blocks come from; EndStartHeap, once the program has started, lets the
// heap grow by small steps again. From the start on, the heap keeps a free end of up
// to kHeapKeeps for the blocks of some MiB that come and go (a print's pages).
//
// The reserve is not marked for transparent huge pages: where a virtual machine hands
// free memory back to its host in pieces of a huge page, each such page costs more
// to fault in than the 4 KiB pages it spares.

#include <cstddef>

namespace platform {

// The reserve the program's start takes.
inline constexpr std::size_t kStartHeapReserve = std::size_t{64} << 20;
// The largest block the allocator takes from its heap rather than mapping it on its
// own: from the start on, as it would after the first such block was freed.
inline constexpr std::size_t kLargestHeapBlock = std::size_t{32} << 20;
// The free end of the heap kept for the next blocks rather than given back to the
// system: twice the largest block, as the allocator would keep after such a block.
inline constexpr std::size_t kHeapKeeps = 2 * kLargestHeapBlock;

// Grows the heap by at least `reserve` bytes, whose pages are not touched. False
// when the heap could not be grown.
bool BeginStartHeap(std::size_t reserve = kStartHeapReserve);
// The heap grows and shrinks by small steps again; nothing without BeginStartHeap.
void EndStartHeap();
// Whether BeginStartHeap was called and EndStartHeap not since.
bool StartHeapActive();

}  // namespace platform
