#pragma once
// The heap of the program's start. Starting makes the main window and its menus,
// reads the first project, makes its windows and draws them all once: tens of
// thousands of blocks, and the pictures of the windows among them, that the
// allocator takes from its heap page by page. On a machine where page faults are
// dear, faulting those pages in one 4 KiB page at a time is a good part of the
// start. BeginStartHeap grows the heap at once by a reserve marked for transparent
// huge pages, so that filling it costs one fault per 2 MiB; EndStartHeap, once the
// program has started, lets the heap grow and shrink by small steps again.

#include <cstddef>

namespace platform {

// The reserve the program's start takes.
inline constexpr std::size_t kStartHeapReserve = std::size_t{64} << 20;
// The largest block the allocator takes from its heap rather than mapping it on its
// own: from the start on, as it would after the first such block was freed.
inline constexpr std::size_t kLargestHeapBlock = std::size_t{32} << 20;

// Grows the heap by at least `reserve` bytes marked for huge pages. Only a hint to
// the system: where it has no huge pages the heap works as before. False when the
// heap could not be grown or marked.
bool BeginStartHeap(std::size_t reserve = kStartHeapReserve);
// The heap grows and shrinks by small steps again; nothing without BeginStartHeap.
void EndStartHeap();
// Whether BeginStartHeap was called and EndStartHeap not since.
bool StartHeapActive();

}  // namespace platform
