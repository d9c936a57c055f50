#include "platform/StartHeap.h"

#include <gtest/gtest.h>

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

// The flags (/proc/self/smaps "VmFlags") of the mapping that holds `address`.
std::string MappingFlags(const void* address) {
    const auto a = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            inside = from <= a && a < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) return line.substr(8) + " ";
    }
    return {};
}

// During the start the heap holds a reserve marked for huge pages, and a block of
// some MiB (a window's picture) comes from it rather than from a mapping of its own;
// after the start the heap keeps no reserve, and ending it twice changes nothing.
TEST(StartHeap, ReserveForHugePagesHoldsTheBlocksOfTheStart) {
    ASSERT_TRUE(platform::BeginStartHeap(std::size_t{16} << 20));
    EXPECT_TRUE(platform::StartHeapActive());
    std::vector<char> bilde(std::size_t{3} << 20);
    EXPECT_NE(MappingFlags(bilde.data()).find(" hg "), std::string::npos) << MappingFlags(bilde.data());
    platform::EndStartHeap();
    EXPECT_FALSE(platform::StartHeapActive());
    platform::EndStartHeap();
    EXPECT_FALSE(platform::StartHeapActive());
}

#endif

TEST(StartHeap, NoReserveIsNoStart) {
    EXPECT_FALSE(platform::BeginStartHeap(0));
    EXPECT_FALSE(platform::StartHeapActive());
}

}  // namespace
