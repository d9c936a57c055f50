#include "ground/map/CurvePool.h"

#include "platform/LargeBlock.h"

#include <algorithm>
#include <cstdint>
#include <new>

CurvePool* CurvePool::Make() { return new CurvePool; }

CurvePool::~CurvePool() {
    for (const Block& block : blocks_) platform::FreeLargeBlock(block.data, block.size);
}

void CurvePool::Release() noexcept { Drop(); }

void CurvePool::Drop() noexcept {
    if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void* CurvePool::do_allocate(std::size_t bytes, std::size_t alignment) {
    if (bytes == 0) bytes = 1;
    const auto fits = [&](char* at) {
        const auto address = reinterpret_cast<std::uintptr_t>(at);
        const std::uintptr_t aligned = (address + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
        const std::uintptr_t limit = reinterpret_cast<std::uintptr_t>(end_);
        return aligned <= limit && bytes <= limit - aligned ? reinterpret_cast<char*>(aligned) : nullptr;
    };
    char* piece = next_ ? fits(next_) : nullptr;
    if (!piece) {
        // A block is aligned far beyond any piece's alignment.
        if (bytes > kLargestBlock / 4) {
            blocks_.reserve(blocks_.size() + 1);
            void* own = platform::AllocateLargeBlock(bytes);
            blocks_.push_back({own, bytes});
            live_.fetch_add(1, std::memory_order_relaxed);
            return own;
        }
        const std::size_t size = std::max(nextBlock_, bytes);
        blocks_.reserve(blocks_.size() + 1);
        void* block = platform::AllocateLargeBlock(size);
        blocks_.push_back({block, size});
        nextBlock_ = std::min(2 * nextBlock_, kLargestBlock);
        next_ = static_cast<char*>(block);
        end_ = next_ + size;
        piece = next_;
    }
    next_ = piece + bytes;
    live_.fetch_add(1, std::memory_order_relaxed);
    return piece;
}

void CurvePool::do_deallocate(void*, std::size_t, std::size_t) { Drop(); }
