#pragma once
// Storage for the curves one map import makes and for their points, carved in order
// from large blocks (platform::AllocateLargeBlock). A big map holds hundreds of
// thousands of curves and millions of points that are made together and mostly go
// together; taking them from a few large blocks spares a heap call for each, and lets
// their pages be readied ahead of the reading.
//
// Once an import has grown beyond its first block, and while its maker holds the
// pool, a thread of the pool gives the pages some megabytes ahead of the next piece
// their memory (platform::PopulateLargeBlock), so that the page faults of a big
// import, a third of its time on one thread, are taken beside the reading rather than
// inside it. The next block is mapped ahead for that; what was readied and not used
// goes when the maker lets go.
//
// The blocks readied ahead take pages of 4 KiB or huge pages, whichever the pool's
// thread found cheaper to ready per byte on this machine (see platform/LargeBlock.h
// for why that differs by machine): until it has timed both, a block gets small pages
// in its first 2 MiB and huge pages after, and once it has, the cheaper kind. The
// pages hold the same either way.
//
// Nothing taken is reused: giving something back only counts it. The pool goes, with
// its blocks, once its maker has let go (Release) and everything taken from it has
// been given back, whichever comes last, on whatever thread that happens.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

class CurvePool final : public std::pmr::memory_resource {
public:
    // A new pool, held by the caller until Release.
    static CurvePool* Make();
    void Release() noexcept;

    // A hold on a pool for a scope: Make on construction, Release on destruction.
    class Hold {
    public:
        Hold() : pool_(Make()) {}
        ~Hold() { pool_->Release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        CurvePool& operator*() const { return *pool_; }
        CurvePool* operator->() const { return pool_; }
        CurvePool* get() const { return pool_; }

    private:
        CurvePool* pool_;
    };

    // The pages of the next block readied ahead, from the time the pool's thread took
    // to ready the pages of each kind so far.
    class PageChoice {
    public:
        enum class Pages { Small, Huge };
        // Where huge pages begin in a block of `size` bytes: 0 (all huge) or `size`
        // (none) by the kind that took less time per byte, or, until both kinds are
        // timed, after the block's first 2 MiB.
        std::size_t HugeFrom(std::size_t size) const noexcept;
        void Record(Pages pages, std::size_t bytes, double seconds) noexcept;

    private:
        double bytes_[2] = {0.0, 0.0};
        double seconds_[2] = {0.0, 0.0};
    };

private:
    // Blocks grow from the first size to the largest, doubling; a piece of more than a
    // quarter of the largest gets a block of its own.
    static constexpr std::size_t kFirstBlock = std::size_t{2} << 20;
    static constexpr std::size_t kLargestBlock = std::size_t{64} << 20;
    // How far ahead of the next piece pages are readied, and in what steps.
    static constexpr std::size_t kAhead = std::size_t{8} << 20;
    static constexpr std::size_t kStep = std::size_t{1} << 20;

    struct Block {
        void* data;
        std::size_t size;
        std::size_t hugeFrom;  // from here on marked for huge pages, if below size

        // Where the huge pages begin (the end when there are none).
        char* HugeAt() const { return static_cast<char*>(data) + std::min(hugeFrom, size); }
    };

    CurvePool() = default;
    ~CurvePool() override;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    void Drop() noexcept;
    // Stops the thread and gives back the block mapped ahead; no page is readied after.
    void StopReadying() noexcept;
    // Asks for the pages up to kAhead beyond next_, mapping the next block once the
    // present one is asked for to its end.
    void ReadyAhead() noexcept;
    // Whether the pages asked for end less than kAhead beyond next_.
    bool BehindAhead() const noexcept;
    // A block of `size` bytes to be readied ahead, marked for huge pages as the
    // thread's timing has it.
    Block ReadiedBlock(std::size_t size);

    class Readier;

    std::vector<Block> blocks_;
    std::unique_ptr<Readier> readier_;  // from the second block until the maker lets go
    bool mayReady_ = true;
    char* readied_ = nullptr;  // in the present block, the pages before are asked for
    char* presentHuge_ = nullptr;  // in the present block, huge pages from here on
    Block spare_{nullptr, 0, 0};  // the next block, mapped ahead
    char* spareReadied_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t nextBlock_ = kFirstBlock;  // the size of the next block
    std::atomic<std::size_t> live_{1};  // pieces not given back, and the maker's hold
};

// A T made in the pool, for classes that take their place in one (`new (pool) T`).
template <class T, class... Args>
std::unique_ptr<T> MakeInPool(CurvePool& pool, Args&&... args) {
    return std::unique_ptr<T>(new (pool) T(std::forward<Args>(args)...));
}
