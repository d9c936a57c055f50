// The tables' element store against std::vector: the same sequence after every
// insertion, deletion, copy and swap, across the sizes where the block size grows.

#include "core/tables/BlockedVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

template <class T>
void ExpectSame(const BlockedVector<T>& actual, const std::vector<T>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual.empty(), expected.empty());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "index " << i;
    EXPECT_TRUE(std::equal(actual.begin(), actual.end(), expected.begin(), expected.end()));
}

// Random insertions and deletions at random places; growth first, then shrinking,
// then growth again, so that blocks are added, emptied, reused and resized.
TEST(BlockedVector, RandomEditsMatchVector) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        BlockedVector<std::string> actual;
        std::vector<std::string> expected;
        int next = 0;
        auto step = [&](bool grow) {
            const bool insert = expected.empty() || (rng() % 100) < (grow ? 75u : 25u);
            if (insert) {
                const std::size_t at = rng() % (expected.size() + 1);
                const std::string value = std::to_string(next++);
                auto it = actual.insert(actual.begin() + static_cast<std::ptrdiff_t>(at), value);
                EXPECT_EQ(*it, value);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), value);
            } else {
                const std::size_t at = rng() % expected.size();
                actual.erase(actual.begin() + static_cast<std::ptrdiff_t>(at));
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            }
        };
        for (int k = 0; k < 12000; ++k) step(true);
        ExpectSame(actual, expected);
        EXPECT_GT(expected.size(), 4096u);  // beyond three block-size changes
        for (int k = 0; k < 12000; ++k) step(false);
        ExpectSame(actual, expected);
        for (int k = 0; k < 3000; ++k) step(true);
        ExpectSame(actual, expected);
    }
}

// A reserved count is met by rings of exactly that many cells, whatever the count:
// random insertions fill the table to its count, then random edits around that
// count wrap the rings at every place, before and after a block takes one more.
TEST(BlockedVector, ReservedRingsOfAnyLengthMatchVector) {
    for (std::size_t reserved : {3u, 5u, 21u, 37u, 63u, 100u, 1000u}) {
        SCOPED_TRACE(testing::Message() << reserved << " reserved");
        std::mt19937 rng(static_cast<unsigned>(reserved));
        BlockedVector<int> actual;
        std::vector<int> expected;
        actual.reserve(reserved);
        int next = 0;
        auto edit = [&](bool insert) {
            if (insert || expected.empty()) {
                const std::size_t at = rng() % (expected.size() + 1);
                actual.insert(actual.begin() + static_cast<std::ptrdiff_t>(at), next);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), next++);
            } else {
                const std::size_t at = rng() % expected.size();
                actual.erase(actual.begin() + static_cast<std::ptrdiff_t>(at));
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            }
        };
        while (expected.size() < reserved) edit(true);
        ExpectSame(actual, expected);
        for (int k = 0; k < 2000; ++k) {
            edit(rng() % 2 == 0);
            if (k % 97 == 0) ExpectSame(actual, expected);
        }
        ExpectSame(actual, expected);
    }
}

// Insertions and deletions at both ends and at every block boundary of a table that
// fills whole blocks exactly.
TEST(BlockedVector, EditsAtEndsAndBlockBoundaries) {
    for (int n : {0, 1, 15, 16, 17, 255, 256, 257}) {
        for (int at = 0; at <= n; at += (n > 40 ? 16 : 1)) {
            BlockedVector<int> actual;
            std::vector<int> expected;
            for (int i = 0; i < n; ++i) {
                actual.push_back(i);
                expected.push_back(i);
            }
            actual.insert(actual.begin() + at, -1);
            expected.insert(expected.begin() + at, -1);
            ExpectSame(actual, expected);
            actual.erase(actual.begin() + at);
            expected.erase(expected.begin() + at);
            ExpectSame(actual, expected);
            if (n > 0) {
                const int last = n - 1 < at ? n - 1 : at;
                actual.erase(actual.begin() + last);
                expected.erase(expected.begin() + last);
                ExpectSame(actual, expected);
            }
        }
    }
}

TEST(BlockedVector, CopyMoveSwapAssignAndClear) {
    BlockedVector<int> a;
    std::vector<int> expected;
    for (int i = 0; i < 1000; ++i) {
        a.insert(a.begin() + (i / 2), i);
        expected.insert(expected.begin() + (i / 2), i);
    }
    BlockedVector<int> copy(a);
    ExpectSame(copy, expected);
    copy.erase(copy.begin());
    ExpectSame(a, expected);  // the copy is independent

    BlockedVector<int> moved(std::move(copy));
    EXPECT_EQ(moved.size(), expected.size() - 1);

    BlockedVector<int> assigned;
    assigned = a;
    ExpectSame(assigned, expected);

    BlockedVector<int> other;
    other.push_back(7);
    other.swap(assigned);
    ExpectSame(other, expected);
    ExpectSame(assigned, std::vector<int>{7});

    const std::vector<int> values{5, 4, 3};
    other.assign(values.begin(), values.end());
    ExpectSame(other, values);

    other.clear();
    ExpectSame(other, std::vector<int>{});
    other.push_back(1);
    ExpectSame(other, std::vector<int>{1});
}

// A cell of a block counts itself, so that the storage a table takes can be seen.
struct Cell {
    static inline int cells = 0;
    int value = 0;
    Cell() { ++cells; }
    Cell(int v) : value(v) { ++cells; }
    Cell(const Cell& o) : value(o.value) { ++cells; }
    Cell& operator=(const Cell&) = default;
    ~Cell() { --cells; }
    bool operator==(const Cell& o) const { return value == o.value; }
};

// A small table takes cells for about what it holds, not a whole block of 16 or
// more: with the count reserved, exactly the cells for that count (in one block up to
// a few dozen, in blocks sized for the elements still expected beyond); filled one at
// a time, the last block doubles as it fills. The contents stay right through
// insertions in front and deletions.
TEST(BlockedVector, SmallTablesTakeCellsForWhatTheyHold) {
    struct Case {
        int count;
        bool reserved;
        int mostCells;  // cells a table of `count` takes at most (the elements included)
    };
    for (const Case c : {Case{1, false, 1}, Case{2, false, 2}, Case{3, false, 4}, Case{2, true, 2},
                         Case{21, true, 21}, Case{21, false, 32}, Case{16, true, 16}, Case{40, true, 40},
                         Case{64, true, 64}, Case{65, true, 65}, Case{300, true, 300}}) {
        SCOPED_TRACE(testing::Message() << c.count << (c.reserved ? " reserved" : " one at a time"));
        Cell::cells = 0;
        {
            BlockedVector<Cell> v;
            std::vector<Cell> expected;
            if (c.reserved) v.reserve(static_cast<std::size_t>(c.count));
            for (int i = 0; i < c.count; ++i) {
                v.insert(v.begin() + (i % 2 == 0 ? 0 : i / 2), Cell(i));
                expected.insert(expected.begin() + (i % 2 == 0 ? 0 : i / 2), Cell(i));
            }
            EXPECT_LE(Cell::cells - static_cast<int>(expected.size()), c.mostCells);
            ExpectSame(v, expected);
            v.erase(v.begin());
            expected.erase(expected.begin());
            v.push_back(Cell(-1));
            expected.push_back(Cell(-1));
            ExpectSame(v, expected);
        }
        EXPECT_EQ(Cell::cells, 0);
    }
}

TEST(BlockedVector, AtChecksTheIndexAndIteratorsWorkWithAlgorithms) {
    BlockedVector<double> v;
    v.reserve(5000);
    for (int i = 0; i < 5000; ++i) v.push_back(i * 0.5);
    EXPECT_THROW(v.at(5000), std::out_of_range);
    EXPECT_EQ(v.at(4999), 2499.5);
    EXPECT_EQ(v.front(), 0.0);
    EXPECT_EQ(v.back(), 2499.5);
    auto it = std::lower_bound(v.begin(), v.end(), 1000.25);
    EXPECT_EQ(it - v.begin(), 2001);
    std::stable_sort(v.begin(), v.end(), [](double a, double b) { return a > b; });
    EXPECT_EQ(v.front(), 2499.5);
    EXPECT_EQ(v.back(), 0.0);
    const BlockedVector<double>& c = v;
    BlockedVector<double>::const_iterator ci = v.begin();
    EXPECT_EQ(ci, c.begin());
    EXPECT_EQ(c.end() - c.begin(), 5000);
}

}  // namespace
