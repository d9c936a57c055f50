#include "platform/StartHeap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer's allocator has no heap of the system's to grow: there is no reserve,
// and the start goes on without one.
TEST(StartHeap, NoReserveUnderTheSanitizersAllocator) {
    EXPECT_FALSE(platform::BeginStartHeap(std::size_t{16} << 20));
    EXPECT_FALSE(platform::StartHeapActive());
}

#else

// The name /proc/self/maps gives the mapping that holds `address` ("[heap]" for the
// allocator's heap; empty for an anonymous mapping of its own).
std::string MappingName(const void* address) {
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::string perms, offset, device, inode, name;
        std::istringstream fields(line);
        if (!(fields >> std::hex >> from >> dash >> to >> perms >> offset >> device >> inode)) continue;
        if (from <= a && a < to) {
            fields >> name;
            return name;
        }
    }
    return "(unmapped)";
}

// During the start a block of some MiB (a window's picture) comes from the heap's
// reserve rather than from a mapping of its own; ending the start twice changes
// nothing.
TEST(StartHeap, ReserveHoldsTheBlocksOfTheStart) {
    ASSERT_TRUE(platform::BeginStartHeap(std::size_t{16} << 20));
    EXPECT_TRUE(platform::StartHeapActive());
    std::vector<char> bilde(std::size_t{3} << 20);
    EXPECT_EQ(MappingName(bilde.data()), "[heap]");
    platform::EndStartHeap();
    EXPECT_FALSE(platform::StartHeapActive());
    platform::EndStartHeap();
    EXPECT_FALSE(platform::StartHeapActive());
}

// After the start, a block of some MiB freed at the heap's end stays with the heap for
// the next one (as a print's pages come and go), rather than going back to the system
// and faulting in fresh pages again.
TEST(StartHeap, AFreedBlockOfSomeMiBStaysWithTheHeap) {
    ASSERT_TRUE(platform::BeginStartHeap(std::size_t{16} << 20));
    platform::EndStartHeap();
    constexpr std::size_t kBlokk = std::size_t{8} << 20;
    for (int side = 0; side < 3; ++side) {
        std::vector<char> buffer(kBlokk, 'x');
        ASSERT_EQ(MappingName(buffer.data()), "[heap]");
    }
    EXPECT_GE(mallinfo2().keepcost, kBlokk);
}

#endif

TEST(StartHeap, NoReserveIsNoStart) {
    EXPECT_FALSE(platform::BeginStartHeap(0));
    EXPECT_FALSE(platform::StartHeapActive());
}

}  // namespace
