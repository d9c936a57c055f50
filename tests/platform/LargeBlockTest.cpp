#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Blocks of any size come aligned to the granule, zero-filled and writable to their
// last byte, and go back without harm.
TEST(LargeBlock, AlignedZeroFilledAndWritable) {
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, platform::kLargeBlockGranule,
                                    platform::kLargeBlockGranule + 1, std::size_t{5} << 20}) {
        SCOPED_TRACE(bytes);
        auto* block = static_cast<unsigned char*>(platform::AllocateLargeBlock(bytes));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kLargeBlockGranule, 0u);
        EXPECT_EQ(block[0], 0);
        EXPECT_EQ(block[bytes - 1], 0);
        std::memset(block, 0x5A, bytes);
        EXPECT_EQ(block[bytes - 1], 0x5A);
        platform::FreeLargeBlock(block, bytes);
    }
}

}  // namespace
