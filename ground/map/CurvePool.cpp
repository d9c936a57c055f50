#include "ground/map/CurvePool.h"

#include "platform/LargeBlock.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

// The pool's thread: gives the pages of the ranges asked for their memory, in turn.
class CurvePool::Readier {
public:
    Readier() : thread_([this] { Run(); }) {}
    ~Readier() {
        {
            const std::lock_guard lock(mutex_);
            asked_.clear();
            stop_ = true;
        }
        changed_.notify_one();
        thread_.join();
    }

    // False once the system has shown it cannot ready pages.
    bool Ask(char* at, std::size_t bytes) {
        {
            const std::lock_guard lock(mutex_);
            if (unable_) return false;
            asked_.push_back({at, bytes});
        }
        changed_.notify_one();
        return true;
    }

private:
    struct Range {
        char* at;
        std::size_t bytes;
    };

    void Run() {
        for (;;) {
            Range range{};
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return stop_ || !asked_.empty(); });
                if (stop_) return;
                range = asked_.front();
                asked_.pop_front();
            }
            if (!platform::PopulateLargeBlock(range.at, range.bytes)) {
                const std::lock_guard lock(mutex_);
                unable_ = true;
                asked_.clear();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Range> asked_;
    bool stop_ = false;
    bool unable_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

CurvePool* CurvePool::Make() { return new CurvePool; }

CurvePool::~CurvePool() {
    StopReadying();
    for (const Block& block : blocks_) platform::FreeLargeBlock(block.data, block.size);
}

void CurvePool::Release() noexcept {
    // What is taken after this (a curve's points grown later) is rare and small: the
    // thread and the block mapped ahead would only hold resources.
    StopReadying();
    Drop();
}

void CurvePool::StopReadying() noexcept {
    mayReady_ = false;
    readier_.reset();
    platform::FreeLargeBlock(spare_.data, spare_.size);
    spare_ = {nullptr, 0};
}

namespace {

std::uintptr_t Address(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

bool CurvePool::BehindAhead() const noexcept { return Address(readied_) < Address(next_) + kAhead; }

void CurvePool::ReadyAhead() noexcept {
    try {
        while (readied_ < end_ && BehindAhead()) {
            const std::size_t bytes = std::min<std::size_t>(kStep, static_cast<std::size_t>(end_ - readied_));
            if (!readier_->Ask(readied_, bytes)) {
                mayReady_ = false;
                readier_.reset();
                return;
            }
            readied_ += bytes;
        }
        if (readied_ == end_ && spare_.data == nullptr && BehindAhead()) {
            spare_ = {platform::AllocateLargeBlock(nextBlock_), nextBlock_};
            const std::size_t bytes = std::min(kStep, spare_.size);
            spareReadied_ = static_cast<char*>(spare_.data);
            if (readier_->Ask(spareReadied_, bytes)) spareReadied_ += bytes;
        }
    } catch (...) {
        // Readying is only a help: without memory or a queue the pages wait for their
        // first write.
    }
}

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
        blocks_.reserve(blocks_.size() + 1);
        Block block = spare_;
        char* readied = spareReadied_;
        if (block.data != nullptr && bytes <= block.size) {
            spare_ = {nullptr, 0};
        } else {
            // No block mapped ahead, or one too small for this piece, which is kept for
            // the pieces after it.
            block.size = std::max(nextBlock_, bytes);
            block.data = platform::AllocateLargeBlock(block.size);
            readied = static_cast<char*>(block.data);
        }
        blocks_.push_back(block);
        // An import that needs a second block is a big one: from here on its pages are
        // readied ahead. A small one never starts the thread.
        if (mayReady_ && !readier_ && blocks_.size() > 1) {
            try {
                readier_ = std::make_unique<Readier>();
            } catch (...) {
                // No thread to spare: every page gets its memory as it is filled.
                mayReady_ = false;
            }
        }
        nextBlock_ = std::min(2 * nextBlock_, kLargestBlock);
        next_ = static_cast<char*>(block.data);
        end_ = next_ + block.size;
        readied_ = readied;
        piece = next_;
    }
    next_ = piece + bytes;
    live_.fetch_add(1, std::memory_order_relaxed);
    if (readier_ && BehindAhead()) ReadyAhead();
    return piece;
}

void CurvePool::do_deallocate(void*, std::size_t, std::size_t) { Drop(); }
