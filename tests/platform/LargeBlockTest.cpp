#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>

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

// Readying a block's pages, from another thread while this one writes to them, keeps
// every byte: those written before, during and after, and the zeros of the rest; with
// pages of 4 KiB, and with part of the block marked for huge pages.
TEST(LargeBlock, ReadyingPagesKeepsWhatIsWritten) {
    constexpr std::size_t kBytes = std::size_t{6} << 20;
    for (const std::size_t hugeFrom : {kBytes, platform::kLargeBlockGranule, std::size_t{0}}) {
        SCOPED_TRACE(hugeFrom);
        auto* block = static_cast<unsigned char*>(platform::AllocateLargeBlock(kBytes));
        if (hugeFrom < kBytes) platform::AdviseHugePages(block + hugeFrom, kBytes - hugeFrom);
        for (std::size_t i = 0; i < kBytes / 2; i += 4096) block[i] = static_cast<unsigned char>(i / 4096 + 1);
        bool readied = false;
        std::thread other([&] { readied = platform::PopulateLargeBlock(block, kBytes); });
        for (std::size_t i = kBytes / 2; i < kBytes; i += 8192) block[i] = static_cast<unsigned char>(i / 4096 + 1);
        other.join();
        // Every system this runs on can ready pages (Linux 5.14 and later).
        EXPECT_TRUE(readied);
        for (std::size_t i = 0; i < kBytes; ++i) {
            const bool written = i % 4096 == 0 && (i < kBytes / 2 || i % 8192 == 0);
            ASSERT_EQ(block[i], written ? static_cast<unsigned char>(i / 4096 + 1) : 0) << i;
        }
        platform::FreeLargeBlock(block, kBytes);
    }
}

}  // namespace
