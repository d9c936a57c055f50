#pragma once
// A list of points (offset, height) held in less than half the room where it can be.
//
// Surveyed points are given to a few decimals: 12.345 is the whole number 12345 of
// thousandths. Each value is then kept as a whole number of a decimal step shared by
// its axis, and given back by one division, n / 10^d, which yields the very double
// it was made from: the packing is taken only where that division gives every value
// back to the last bit (a negative zero, a value of too many decimals or too large
// for 32 bits, and the list stays as it was given). The whole numbers of an axis are
// kept as their distance from the axis' least one, in as few bits as the largest
// distance needs: the points of one cross-section lie close together. A surveyed
// project holds such a list in every cross-section, most of them never edited, so
// the room counts.

#include "ground/boundaries/LagskillePunkter.h"

#include <cstdint>
#include <memory>
#include <vector>

class PakkedePunkter {
public:
    PakkedePunkter() = default;
    PakkedePunkter(const PakkedePunkter&) = delete;
    PakkedePunkter& operator=(const PakkedePunkter&) = delete;

    // Keeps the points, packed where every value comes back as it is.
    void Sett(const std::vector<KartLagskillePunkt>& punkter);
    // Empties the list and gives its room back.
    void Toem();

    unsigned Antall() const { return antall_; }
    KartLagskillePunkt operator[](unsigned i) const;
    std::vector<KartLagskillePunkt> Alle() const;

    // Whether the values are held as whole numbers (for tests and benchmarks).
    bool ErPakket() const { return desimalerX_ >= 0; }

private:
    // Packs the points where it can; false (nothing kept) where it cannot.
    bool Pakk(const std::vector<KartLagskillePunkt>& punkter);

    // Packed: the least whole number of each axis (32 bits each), then for each point
    // the offset's distance from its least one in bredde_[0] bits and the height's
    // in bredde_[1] bits, lowest bit first. Not packed: the bits of each point's
    // offset and height.
    std::unique_ptr<std::uint8_t[]> data_;
    std::uint32_t antall_ = 0;
    // The decimals of each axis; -1 while the values are not packed.
    std::int8_t desimalerX_ = -1;
    std::int8_t desimalerY_ = -1;
    std::uint8_t bredde_[2] = {0, 0};
};
