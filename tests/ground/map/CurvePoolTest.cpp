#include "ground/map/CurvePool.h"
#include "ground/map/Kart.h"

#include "tests/ground/map/MapTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace maptest;

namespace {

// A DXF text of `count` contour polylines of three vertices and one arc.
std::string Polylines(int count) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        dxf += "0\nLWPOLYLINE\n8\nKOTE_" + std::to_string(5000 + i % 3) + "\n90\n3\n70\n0\n38\n" +
               std::to_string(100 + i) + "\n10\n0\n20\n" + std::to_string(i) + "\n10\n5\n20\n" + std::to_string(i) +
               "\n42\n0.5\n10\n10\n20\n" + std::to_string(i + 1) + "\n";
    }
    dxf += "0\nARC\n8\nKOTE_7\n10\n0\n20\n0\n30\n12\n40\n50\n50\n0\n51\n90\n0\nENDSEC\n0\nEOF\n";
    return dxf;
}

std::unique_ptr<Kart> Read(const std::string& dxf) {
    auto kart = std::make_unique<Kart>();
    std::istringstream in(dxf);
    Kart::LesDxf(*kart, in, std::ios_base::in, All(), 0.1, false);
    return kart;
}

// The curves of an import share its pool: taken out of the map they keep their points
// after the map and the other curves are gone, in whatever order they go, and a copy
// of one lives on its own.
TEST(CurvePool, ImportedCurvesOutliveTheMapInAnyOrder) {
    const std::string dxf = Polylines(3000);
    const std::vector<Curve> expected = Curves(*Read(dxf));
    ASSERT_EQ(expected.size(), 3001u);

    auto kart = Read(dxf);
    std::vector<std::unique_ptr<Kart::Kurve>> kurver = kart->TaKurver();
    kart.reset();
    // Every other curve goes first, then the map takes the rest back.
    std::vector<std::unique_ptr<Kart::Kurve>> kept;
    for (std::size_t i = 1; i < kurver.size(); i += 2) kept.push_back(std::move(kurver[i]));
    const auto copy = kept.back()->Clone();
    kurver.clear();
    Kart again;
    again.TilfoeyKurver(std::move(kept), false);
    ASSERT_EQ(again.GiAntall(), 1500u);
    for (std::size_t i = 0; i < again.GiAntall(); ++i) EXPECT_EQ(Of(again.GiKurve(i)), expected[2 * i + 1]) << i;
    again.Toem();
    EXPECT_EQ(Of(dynamic_cast<const Kart::Kurve&>(*copy)), expected[2999]);
}

// A pool hands out pieces at the alignment asked for, and large ones whole, and goes
// when its maker and every piece are gone.
TEST(CurvePool, PiecesAreAlignedAndLargeOnesWhole) {
    std::vector<std::pmr::vector<double>> pieces;
    {
        CurvePool::Hold pool;
        for (const std::size_t n : {1, 3, 1000, 3000000, 7, 10000000}) {
            auto& v = pieces.emplace_back(pool.get());
            v.assign(n, 1.5);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % alignof(double), 0u);
        }
        void* odd = pool->allocate(3, 1);
        void* wide = pool->allocate(64, 64);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
        pool->deallocate(odd, 3, 1);
        pool->deallocate(wide, 64, 64);
    }
    for (const auto& v : pieces) EXPECT_EQ(v.back(), 1.5);
    pieces.clear();
}

std::size_t PieceSize(std::uint64_t i) { return i == 40 || i == 700 ? std::size_t{3} << 19 : 128 + (i * 977) % 8064; }

// A pool that grows over many blocks keeps what was written to every piece, also to
// pieces taken after the maker let go, and goes with the last of them.
TEST(CurvePool, LargePoolKeepsEveryPieceAcrossItsBlocks) {
    std::vector<std::pmr::vector<std::uint64_t>> pieces;
    std::pmr::vector<std::uint64_t>* growing = nullptr;
    {
        CurvePool::Hold pool;
        // 48 MB in pieces of 1 to 64 KiB, over blocks of every size, and two of 12 MiB
        // that do not fit the block mapped ahead.
        for (std::uint64_t i = 0; i < 1500; ++i) {
            auto& v = pieces.emplace_back(pool.get());
            const std::size_t n = PieceSize(i);
            v.reserve(n);
            for (std::size_t k = 0; k < n; ++k) v.push_back(i * 100003 + k);
        }
        growing = &pieces.front();
    }
    // Grown after the maker let go: taken from the pool still.
    for (std::uint64_t k = growing->size(); k < 3000000; ++k) growing->push_back(k);
    for (std::uint64_t i = 0; i < pieces.size(); ++i) {
        const auto& v = pieces[i];
        const std::size_t n = i == 0 ? 128 : PieceSize(i);
        ASSERT_EQ(v.size(), i == 0 ? 3000000u : n) << i;
        for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(v[k], i * 100003 + k) << i << " " << k;
    }
    EXPECT_EQ(growing->back(), 2999999u);
    pieces.clear();
}

// The pages of a block readied ahead: small ones in its first 2 MiB and huge ones
// after until both kinds were timed, then the kind that took less time per byte (huge
// pages on a tie), whichever was timed first and over however many bytes.
TEST(CurvePool, BlocksTakeThePagesThatWereReadiedFaster) {
    using Pages = CurvePool::PageChoice::Pages;
    constexpr std::size_t kBlock = std::size_t{16} << 20;
    constexpr std::size_t kTwo = std::size_t{2} << 20;
    struct Timed {
        Pages pages;
        std::size_t bytes;
        double seconds;
    };
    struct Case {
        const char* what;
        std::vector<Timed> timed;
        std::size_t hugeFrom;
    };
    const std::vector<Case> cases = {
        {"nothing timed", {}, kTwo},
        {"only huge pages timed", {{Pages::Huge, kTwo, 0.001}}, kTwo},
        {"only small pages timed", {{Pages::Small, kTwo, 0.001}, {Pages::Small, kTwo, 0.001}}, kTwo},
        {"huge pages cheaper per byte", {{Pages::Small, kTwo, 0.004}, {Pages::Huge, 8 * kTwo, 0.010}}, 0},
        {"small pages cheaper per byte", {{Pages::Huge, kTwo, 0.004}, {Pages::Small, 8 * kTwo, 0.010}}, kBlock},
        {"a tie", {{Pages::Huge, kTwo, 0.002}, {Pages::Small, 2 * kTwo, 0.004}}, 0},
        {"timed over several steps",
         {{Pages::Small, kTwo, 0.001}, {Pages::Huge, kTwo, 0.009}, {Pages::Small, kTwo, 0.001}, {Pages::Huge, kTwo, 0.0}},
         kBlock},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurvePool::PageChoice choice;
        for (const Timed& t : c.timed) choice.Record(t.pages, t.bytes, t.seconds);
        EXPECT_EQ(choice.HugeFrom(kBlock), c.hugeFrom);
    }
    // A block no larger than 2 MiB gets small pages only until both kinds are timed.
    EXPECT_EQ(CurvePool::PageChoice().HugeFrom(kTwo), kTwo);
}

}  // namespace
