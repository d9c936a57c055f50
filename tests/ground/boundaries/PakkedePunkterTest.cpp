// The packed point list gives back every value to the last bit, packed or not, and
// packs only where that holds.

#include "ground/boundaries/PakkedePunkter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Compares bit patterns, because == would take -0.0 for 0.0 and would find a NaN different from
// itself.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Checks both ways of reading, by index and as a whole list. The counts are asserted first, so a
// list of the wrong length ends the check before it is indexed.
void ExpectSameBits(const PakkedePunkter& pakket, const std::vector<KartLagskillePunkt>& punkter) {
    ASSERT_EQ(pakket.Antall(), punkter.size());
    const std::vector<KartLagskillePunkt> alle = pakket.Alle();
    ASSERT_EQ(alle.size(), punkter.size());
    for (unsigned i = 0; i < punkter.size(); ++i) {
        EXPECT_EQ(Bits(pakket[i].x), Bits(punkter[i].x)) << i << ": " << punkter[i].x;
        EXPECT_EQ(Bits(pakket[i].y), Bits(punkter[i].y)) << i << ": " << punkter[i].y;
        EXPECT_EQ(Bits(alle[i].x), Bits(punkter[i].x)) << i;
        EXPECT_EQ(Bits(alle[i].y), Bits(punkter[i].y)) << i;
    }
}

double Les(const std::string& tekst) { return std::strtod(tekst.c_str(), nullptr); }

// `hva` names the case in a failure message, and `pakket` tells whether the list is expected to
// pack.
struct Tilfelle {
    const char* hva;
    std::vector<KartLagskillePunkt> punkter;
    bool pakket;
};

TEST(PakkedePunkter, GivesEveryValueBackAndPacksOnlyWhereThatHolds) {
    const double maks = 2147483647.0;
    // The limits follow from the numbers. With nine decimals 2.147483647 becomes the whole number
    // 2147483647, which still fits, while 123.45678901 becomes 12345678901, which does not.
    // Offsets from -2 to 300 span 302, or 9 bits; heights from -0.001 to 7000 span 7000001
    // thousandths, or 23 bits. A single value that does not fit keeps the whole list unpacked.
    const std::vector<Tilfelle> tilfeller = {
        {"surveyed to the millimetre", {{-33.9726, 101.981}, {0, 101.25}, {34.0137, 100.60153}}, true},
        {"whole numbers", {{-5, 101}, {0, 100}, {7, 99}}, true},
        {"one point", {{0, 100}}, true},
        {"one height for every point: no bits", {{-1, 100}, {1, 100}, {2, 100}}, true},
        {"distances of a few bits", {{-1, -2}, {1, 2}}, true},
        {"distances of 9 and 23 bits, across bytes", {{0, 0}, {300, 7000}, {-2, -0.001}, {17, 3.5}}, true},
        {"the largest whole numbers: distances of 32 bits", {{-maks, maks}, {0, 0}, {maks, -maks}}, true},
        {"nine decimals", {{0.000000001, -2.147483647}}, true},
        {"a sum that is no short decimal", {{0.1 + 0.2, 100}}, false},
        {"a negative zero", {{-0.0, 100}, {1, 100}}, false},
        {"one value too large for 32 bits", {{0, 100}, {1, maks + 1}}, false},
        {"too many decimals for 32 bits", {{0, 123.45678901}}, false},
        {"a value of the map's coordinates", {{6600000.125, 100}}, false},
        {"the smallest double", {{std::numeric_limits<double>::denorm_min(), 1}}, false},
        {"infinity", {{std::numeric_limits<double>::infinity(), 1}}, false},
        {"not a number", {{std::numeric_limits<double>::quiet_NaN(), 1}}, false},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        PakkedePunkter pakket;
        pakket.Sett(t.punkter);
        EXPECT_EQ(pakket.ErPakket(), t.pakket);
        // Checked for the unpacked cases too: a list that cannot be packed must still come back
        // exactly.
        ExpectSameBits(pakket, t.punkter);
    }
}

// Values read from text of up to six decimals and nine digits, as a surveyed file
// holds them, all pack and come back as the text reads.
TEST(PakkedePunkter, ValuesReadFromShortDecimalsComeBackAsRead) {
    // The fixed seed gives the same values in every run, so a failing round can be repeated.
    std::mt19937_64 tilfeldig(1234);
    for (int runde = 0; runde < 2000; ++runde) {
        // From 0 to 6 decimals, chosen once per round, so the five heights of a list share the
        // same number of decimals.
        const int desimaler = static_cast<int>(tilfeldig() % 7);
        std::vector<KartLagskillePunkt> punkter;
        for (int i = 0; i < 5; ++i) {
            // Lies between -1000000000 and 999999999, so the digits without the decimal point fit
            // in 32 signed bits.
            const auto heltall = static_cast<long long>(tilfeldig() % 2000000000ULL) - 1000000000LL;
            std::string tekst = std::to_string(std::llabs(heltall));
            if (desimaler > 0) {
                // The zeros ensure a digit in front of the point for short numbers. With three
                // decimals, 42 becomes 00042 and then 00.042.
                tekst.insert(0, static_cast<std::size_t>(desimaler), '0');
                tekst.insert(tekst.size() - static_cast<std::size_t>(desimaler), ".");
            }
            // The sign goes in last, so that it ends up in front of the padding zeros.
            if (heltall < 0) tekst.insert(0, "-");
            punkter.emplace_back(static_cast<double>(i), Les(tekst));
        }
        PakkedePunkter pakket;
        pakket.Sett(punkter);
        EXPECT_TRUE(pakket.ErPakket()) << runde;
        ExpectSameBits(pakket, punkter);
    }
}

TEST(PakkedePunkter, EmptyingGivesTheRoomBack) {
    PakkedePunkter pakket;
    pakket.Sett({{0, 100}, {1, 101}});
    pakket.Toem();
    EXPECT_EQ(pakket.Antall(), 0u);
    EXPECT_TRUE(pakket.Alle().empty());
    // Filled again after emptying, this time with a list that cannot be packed, so that the next
    // call must also clear values held unpacked.
    pakket.Sett({{0.1 + 0.2, 1}});
    EXPECT_FALSE(pakket.ErPakket());
    pakket.Sett({});
    EXPECT_EQ(pakket.Antall(), 0u);
}

}  // namespace
