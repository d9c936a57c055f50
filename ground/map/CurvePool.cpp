#include "ground/map/CurvePool.h"

#include "platform/LargeBlock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

// The pool's thread: gives the pages of the ranges asked for their memory, in turn,
// and times that for each kind of pages.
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
    bool Ask(char* at, std::size_t bytes, PageChoice::Pages pages) {
        {
            const std::lock_guard lock(mutex_);
            if (unable_) return false;
            asked_.push_back({at, bytes, pages});
        }
        changed_.notify_one();
        return true;
    }

    std::size_t HugeFrom(std::size_t size) {
        const std::lock_guard lock(mutex_);
        return choice_.HugeFrom(size);
    }

private:
    struct Range {
        char* at;
        std::size_t bytes;
        PageChoice::Pages pages;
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
            const auto start = std::chrono::steady_clock::now();
            const bool readied = platform::PopulateLargeBlock(range.at, range.bytes);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            const std::lock_guard lock(mutex_);
            if (readied) {
                choice_.Record(range.pages, range.bytes, took.count());
            } else {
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
    PageChoice choice_;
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
    spare_ = {nullptr, 0, 0};
}

namespace {

std::uintptr_t Address(const char* p) { return reinterpret_cast<std::uintptr_t>(p); }

// The kind of pages at `at`, in a block whose huge pages begin at `huge`.
CurvePool::PageChoice::Pages Kind(const char* at, const char* huge) {
    return Address(at) < Address(huge) ? CurvePool::PageChoice::Pages::Small : CurvePool::PageChoice::Pages::Huge;
}

}  // namespace

bool CurvePool::BehindAhead() const noexcept { return Address(readied_) < Address(next_) + kAhead; }

std::size_t CurvePool::PageChoice::HugeFrom(std::size_t size) const noexcept {
    constexpr int kSmall = static_cast<int>(Pages::Small);
    constexpr int kHuge = static_cast<int>(Pages::Huge);
    if (bytes_[kSmall] == 0.0 || bytes_[kHuge] == 0.0) return std::min(size, platform::kLargeBlockGranule);
    // Time per byte, compared without dividing.
    return seconds_[kHuge] * bytes_[kSmall] <= seconds_[kSmall] * bytes_[kHuge] ? 0 : size;
}

void CurvePool::PageChoice::Record(Pages pages, std::size_t bytes, double seconds) noexcept {
    bytes_[static_cast<int>(pages)] += static_cast<double>(bytes);
    seconds_[static_cast<int>(pages)] += seconds;
}

CurvePool::Block CurvePool::ReadiedBlock(std::size_t size) {
    Block block{platform::AllocateLargeBlock(size), size, size};
    if (readier_) block.hugeFrom = readier_->HugeFrom(size);
    if (block.hugeFrom < size)
        platform::AdviseHugePages(static_cast<char*>(block.data) + block.hugeFrom, size - block.hugeFrom);
    return block;
}

void CurvePool::ReadyAhead() noexcept {
    try {
        while (readied_ < end_ && BehindAhead()) {
            const std::size_t bytes = std::min<std::size_t>(kStep, static_cast<std::size_t>(end_ - readied_));
            if (!readier_->Ask(readied_, bytes, Kind(readied_, presentHuge_))) {
                mayReady_ = false;
                readier_.reset();
                return;
            }
            readied_ += bytes;
        }
        if (readied_ == end_ && spare_.data == nullptr && BehindAhead()) {
            spare_ = ReadiedBlock(nextBlock_);
            const std::size_t bytes = std::min(kStep, spare_.size);
            spareReadied_ = static_cast<char*>(spare_.data);
            if (readier_->Ask(spareReadied_, bytes, Kind(spareReadied_, spare_.HugeAt()))) spareReadied_ += bytes;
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
            blocks_.push_back({own, bytes, bytes});
            live_.fetch_add(1, std::memory_order_relaxed);
            return own;
        }
        blocks_.reserve(blocks_.size() + 1);
        // An import that needs a second block is a big one: from here on its pages are
        // readied ahead. A small one never starts the thread.
        if (mayReady_ && !readier_ && !blocks_.empty()) {
            try {
                readier_ = std::make_unique<Readier>();
            } catch (...) {
                // No thread to spare: every page gets its memory as it is filled.
                mayReady_ = false;
            }
        }
        Block block = spare_;
        char* readied = spareReadied_;
        if (block.data != nullptr && bytes <= block.size) {
            spare_ = {nullptr, 0, 0};
        } else {
            // No block mapped ahead, or one too small for this piece, which is kept for
            // the pieces after it.
            const std::size_t size = std::max(nextBlock_, bytes);
            block = readier_ ? ReadiedBlock(size) : Block{platform::AllocateLargeBlock(size), size, size};
            readied = static_cast<char*>(block.data);
        }
        blocks_.push_back(block);
        nextBlock_ = std::min(2 * nextBlock_, kLargestBlock);
        next_ = static_cast<char*>(block.data);
        end_ = next_ + block.size;
        presentHuge_ = block.HugeAt();
        readied_ = readied;
        piece = next_;
    }
    next_ = piece + bytes;
    live_.fetch_add(1, std::memory_order_relaxed);
    if (readier_ && BehindAhead()) ReadyAhead();
    return piece;
}

void CurvePool::do_deallocate(void*, std::size_t, std::size_t) { Drop(); }
