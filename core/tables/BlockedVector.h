#pragma once
// The element store of the tables: a sequence with constant-time access by index in
// which an insertion or deletion anywhere costs O(sqrt n) element moves, where a
// contiguous vector moves every later element (O(n)). Tables of tens of thousands of
// elements are filled, emptied and refilled one element at a time by the undoable
// commands, and each of those steps would otherwise shift half the table.
//
// The elements live in blocks of B cells (B a power of two, about sqrt n). Every
// block but the last is full, so element i is in block i / B; each block is a ring
// buffer, so that an element can enter or leave at either end of a block without
// moving the others. An insertion makes room in its block by passing the last
// element of each block on to the front of the next one (O(n / B)) and then shifts
// the shorter side of its own block (O(B)); a deletion does the reverse. B doubles
// when the count passes B * B, which rebuilds the blocks (O(n), rarely).
//
// A block holds cells for B elements only once it needs them: it starts with room
// for exactly the elements the table was told to expect (reserve) or for one, and
// doubles up to B as it fills, so that the many small tables of a project (a few
// points, a few layers) take what they hold rather than B cells each. A ring need
// not be a power of two long, so a reserved count is met exactly. Every block but
// the last is full and so has all B cells. A small reserved table (up to
// kOneBlock elements) is given a block size that holds it in one block: one
// allocation for its cells, and shifting a few dozen elements costs nothing. The
// first block is kept in the vector itself; an array of blocks is allocated only
// when a second block is needed.
//
// T must be default-constructible: the free slots of a block hold default values.

#include <algorithm>
#include <compare>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

template <class T>
class BlockedVector {
    template <bool Const>
    class Iter;

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    BlockedVector() = default;
    BlockedVector(const BlockedVector& other)
        : shift_(other.shift_), expected_(static_cast<std::uint32_t>(std::min<size_type>(other.size_, UINT32_MAX))) {
        AppendAll(other.begin(), other.end());
    }
    BlockedVector(BlockedVector&& other) noexcept { swap(other); }
    ~BlockedVector() { Release(); }
    BlockedVector& operator=(const BlockedVector& other) {
        if (this != &other) {
            BlockedVector copy(other);
            swap(copy);
        }
        return *this;
    }
    BlockedVector& operator=(BlockedVector&& other) noexcept {
        if (this != &other) {
            BlockedVector gone;
            gone.swap(other);
            swap(gone);
        }
        return *this;
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](size_type i) { return Slot(i); }
    const T& operator[](size_type i) const { return Slot(i); }
    T& at(size_type i) {
        if (i >= size_) throw std::out_of_range("BlockedVector::at: index out of range");
        return Slot(i);
    }
    const T& at(size_type i) const {
        if (i >= size_) throw std::out_of_range("BlockedVector::at: index out of range");
        return Slot(i);
    }
    T& front() { return Slot(0); }
    const T& front() const { return Slot(0); }
    T& back() { return Slot(size_ - 1); }
    const T& back() const { return Slot(size_ - 1); }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, static_cast<difference_type>(size_)); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<difference_type>(size_)); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Chooses the block size for `n` elements; storage is taken as elements arrive,
    // each block sized for as many of the n as it will hold.
    void reserve(size_type n) {
        Grow(n, n <= kOneBlock ? n : 0);
        expected_ = static_cast<std::uint32_t>(std::min<size_type>(n, UINT32_MAX));
    }

    void clear() {
        Release();
        store_ = Store();
        blockCount_ = blockCapacity_ = 0;
        size_ = 0;
        shift_ = kMinShift;
        expected_ = 0;
    }

    void swap(BlockedVector& other) noexcept {
        std::swap(store_, other.store_);
        std::swap(blockCount_, other.blockCount_);
        std::swap(blockCapacity_, other.blockCapacity_);
        std::swap(size_, other.size_);
        std::swap(shift_, other.shift_);
        std::swap(expected_, other.expected_);
    }

    // Replaces the contents with the elements of [first, last).
    template <class It>
    void assign(It first, It last) {
        BlockedVector fresh;
        fresh.reserve(static_cast<size_type>(std::distance(first, last)));
        fresh.AppendAll(first, last);
        swap(fresh);
    }

    void push_back(T value) { Insert(size_, std::move(value)); }

    iterator insert(const_iterator pos, T value) {
        const size_type i = static_cast<size_type>(pos.i_);
        Insert(i, std::move(value));
        return iterator(this, static_cast<difference_type>(i));
    }

    iterator erase(const_iterator pos) {
        const size_type i = static_cast<size_type>(pos.i_);
        Erase(i);
        return iterator(this, static_cast<difference_type>(i));
    }

private:
    static constexpr unsigned kMinShift = 4;    // blocks of at least 16 cells
    static constexpr size_type kOneBlock = 64;  // reserved counts held in one block

    struct Block {
        T* cells = nullptr;       // owned by the vector
        std::uint32_t head = 0;   // slot of the block's first element
        std::uint32_t count = 0;  // elements in the block
        std::uint32_t size = 0;   // cells (at most B)

        size_type Cells() const { return cells ? size_type{size} : 0; }
        // The slot `k` places after slot `s` (both below the cells, k at most cells).
        size_type Ahead(size_type s, size_type k) const { return s + k < size ? s + k : s + k - size; }
        // The slot before slot s.
        size_type Before(size_type s) const { return s == 0 ? size_type{size} - 1 : s - 1; }
    };

    // The blocks: the first in place while there is at most one, else an array.
    union Store {
        Block one;
        Block* many;
        Store() : one() {}
    };

    size_type BlockSize() const { return size_type{1} << shift_; }
    Block* Blocks() const { return blockCapacity_ > 1 ? store_.many : const_cast<Block*>(&store_.one); }

    // Frees every block's cells and the array of blocks.
    void Release() {
        Block* blocks = Blocks();
        for (size_type j = 0; j < blockCapacity_; ++j) delete[] blocks[j].cells;
        if (blockCapacity_ > 1) delete[] store_.many;
    }

    // Offset k of a block (its cells are not part of its value: a const block gives them).
    static T& At(const Block& b, size_type k) { return b.cells[b.Ahead(b.head, k)]; }
    T& Slot(size_type i) const { return At(Blocks()[i >> shift_], i & (BlockSize() - 1)); }

    template <class It>
    void AppendAll(It first, It last) {
        for (; first != last; ++first) Insert(size_, T(*first));
    }

    // Makes the block size fit `n` elements (B * B >= n) and be at least `block`,
    // rebuilding when it grows.
    void Grow(size_type n, size_type block = 0) {
        unsigned shift = shift_;
        while ((size_type{1} << (2 * shift)) < n || (size_type{1} << shift) < block) ++shift;
        if (shift == shift_) return;
        BlockedVector bigger;
        bigger.shift_ = shift;
        bigger.expected_ = static_cast<std::uint32_t>(std::min<size_type>(std::max<size_type>(n, size_), UINT32_MAX));
        for (size_type i = 0; i < size_; ++i) bigger.Insert(bigger.size_, std::move(Slot(i)));
        swap(bigger);
    }

    // Cells for n elements (at least one), at most B.
    size_type CellsFor(size_type n) const { return std::clamp<size_type>(n, 1, BlockSize()); }

    // The elements still expected beyond those held (at least one: the one arriving).
    size_type StillExpected() const { return expected_ > size_ ? expected_ - size_ : 1; }

    void AddBlock() {
        if (blockCount_ == blockCapacity_) {
            const size_type expectedBlocks = (StillExpected() + BlockSize() - 1) >> shift_;
            const size_type capacity = std::max<size_type>(blockCount_ + expectedBlocks, size_type{blockCapacity_} * 2);
            if (capacity > 1) {
                Block* blocks = new Block[capacity]();
                std::copy(Blocks(), Blocks() + blockCount_, blocks);
                if (blockCapacity_ > 1) delete[] store_.many;
                store_.many = blocks;
            }
            blockCapacity_ = static_cast<std::uint32_t>(capacity);
        }
        Block& b = Blocks()[blockCount_];
        if (!b.cells) {
            const size_type cells = CellsFor(StillExpected());
            b.cells = new T[cells]();
            b.size = static_cast<std::uint32_t>(cells);
        }
        ++blockCount_;
        b.head = 0;
        b.count = 0;
    }

    // Gives a block that is full but smaller than B twice its cells, its elements
    // at the start.
    void Enlarge(Block& b) {
        const size_type cells = CellsFor(std::max<size_type>(b.Cells() * 2, StillExpected() + b.count));
        std::unique_ptr<T[]> bigger(new T[cells]());
        for (size_type k = 0; k < b.count; ++k) bigger[k] = std::move(At(b, k));
        delete[] b.cells;
        b.cells = bigger.release();
        b.head = 0;
        b.size = static_cast<std::uint32_t>(cells);
    }

    T PopBack(Block& b) {
        T& slot = At(b, b.count - 1);
        T value = std::move(slot);
        slot = T();
        --b.count;
        return value;
    }
    T PopFront(Block& b) {
        T& slot = At(b, 0);
        T value = std::move(slot);
        slot = T();
        b.head = static_cast<std::uint32_t>(b.Ahead(b.head, 1));
        --b.count;
        return value;
    }
    void PushFront(Block& b, T value) {
        b.head = static_cast<std::uint32_t>(b.Before(b.head));
        At(b, 0) = std::move(value);
        ++b.count;
    }
    void PushBack(Block& b, T value) {
        At(b, b.count) = std::move(value);
        ++b.count;
    }

    // Moves the elements at offsets [a, e) of a block one offset up, the highest first,
    // in runs that are contiguous in the ring.
    void ShiftUp(Block& b, size_type a, size_type e) {
        T* cells = b.cells;
        while (e > a) {
            const size_type from = b.Ahead(b.head, e - 1);
            if (from + 1 == b.size) {  // the move that wraps round the ring
                cells[0] = std::move(cells[from]);
                --e;
                continue;
            }
            const size_type run = std::min(e - a, from + 1);
            std::move_backward(cells + from + 1 - run, cells + from + 1, cells + from + 2);
            e -= run;
        }
    }

    // Moves the elements at offsets [a, e) of a block one offset down (a >= 1), the
    // lowest first.
    void ShiftDown(Block& b, size_type a, size_type e) {
        T* cells = b.cells;
        while (a < e) {
            const size_type from = b.Ahead(b.head, a);
            if (from == 0) {  // the move that wraps round the ring
                cells[b.size - 1] = std::move(cells[0]);
                ++a;
                continue;
            }
            const size_type run = std::min(e - a, size_type{b.size} - from);
            std::move(cells + from, cells + from + run, cells + from - 1);
            a += run;
        }
    }

    // Inserts at offset k of a block that has room, shifting the shorter side.
    void InsertInBlock(Block& b, size_type k, T value) {
        if (k < b.count / 2) {
            b.head = static_cast<std::uint32_t>(b.Before(b.head));
            ShiftDown(b, 1, k + 1);
        } else {
            ShiftUp(b, k, b.count);
        }
        At(b, k) = std::move(value);
        ++b.count;
    }

    // Removes offset k of a block, shifting the shorter side.
    void EraseInBlock(Block& b, size_type k) {
        if (k < b.count / 2) {
            ShiftUp(b, 0, k);
            At(b, 0) = T();
            b.head = static_cast<std::uint32_t>(b.Ahead(b.head, 1));
        } else {
            ShiftDown(b, k + 1, b.count);
            At(b, b.count - 1) = T();
        }
        --b.count;
    }

    void Insert(size_type i, T value) {
        if (size_ + 1 > (size_type{1} << (2 * shift_))) Grow(size_ + 1);
        if (size_ == size_type{blockCount_} << shift_) AddBlock();
        Block* blocks = Blocks();
        Block& last = blocks[blockCount_ - 1];
        if (last.count == last.Cells()) Enlarge(last);  // the last block takes one more
        const size_type first = i >> shift_;
        // Each full block before the last passes its last element on to the next one.
        for (size_type j = blockCount_ - 1; j > first; --j) PushFront(blocks[j], PopBack(blocks[j - 1]));
        InsertInBlock(blocks[first], i & (BlockSize() - 1), std::move(value));
        ++size_;
    }

    void Erase(size_type i) {
        const size_type first = i >> shift_;
        Block* blocks = Blocks();
        EraseInBlock(blocks[first], i & (BlockSize() - 1));
        // Each later block gives its first element back to the block before it.
        for (size_type j = first + 1; j < blockCount_; ++j) PushBack(blocks[j - 1], PopFront(blocks[j]));
        if (blocks[blockCount_ - 1].count == 0) --blockCount_;  // kept with its cells for reuse
        --size_;
    }

    Store store_;
    size_type size_ = 0;
    std::uint32_t blockCount_ = 0;     // blocks in use
    std::uint32_t blockCapacity_ = 0;  // blocks allocated (their cells kept for reuse)
    unsigned shift_ = kMinShift;
    std::uint32_t expected_ = 0;  // the count reserve was told of

    template <bool Const>
    class Iter {
        using Owner = std::conditional_t<Const, const BlockedVector, BlockedVector>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iter() = default;
        Iter(Owner* owner, difference_type i) : owner_(owner), i_(i) {}
        // An iterator converts to a const_iterator.
        template <bool C = Const, class = std::enable_if_t<C>>
        Iter(const Iter<false>& other) : owner_(other.owner_), i_(other.i_) {}

        reference operator*() const { return (*owner_)[static_cast<size_type>(i_)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return (*owner_)[static_cast<size_type>(i_ + n)]; }

        Iter& operator++() { ++i_; return *this; }
        Iter operator++(int) { Iter old = *this; ++i_; return old; }
        Iter& operator--() { --i_; return *this; }
        Iter operator--(int) { Iter old = *this; --i_; return old; }
        Iter& operator+=(difference_type n) { i_ += n; return *this; }
        Iter& operator-=(difference_type n) { i_ -= n; return *this; }
        friend Iter operator+(Iter it, difference_type n) { return it += n; }
        friend Iter operator+(difference_type n, Iter it) { return it += n; }
        friend Iter operator-(Iter it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) { return a.i_ - b.i_; }
        friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

    private:
        friend class BlockedVector;
        friend class Iter<!Const>;
        Owner* owner_ = nullptr;
        difference_type i_ = 0;
    };
};
