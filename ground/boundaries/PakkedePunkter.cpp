#include "ground/boundaries/PakkedePunkter.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaksDesimaler = 9;
constexpr double kTierpotens[kMaksDesimaler + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double kMaksHeltall = 2147483647.0;

bool SammeBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// v as a whole number of 10^-d, where the division gives v back to the last bit.
bool Heltall(double v, int d, std::int32_t& n) {
    const double skalert = std::round(v * kTierpotens[d]);
    // Also false for a value that is not finite.
    if (!(std::fabs(skalert) <= kMaksHeltall)) return false;
    n = static_cast<std::int32_t>(skalert);
    // From the whole number itself, as it will be given back: a negative zero is not.
    return SammeBits(static_cast<double>(n) / kTierpotens[d], v);
}

// The fewest decimals from `fra` on at which v looks like a whole number of 10^-d
// (to within a few units in the last place), or -1. Only a guess, without a
// division: Heltall decides. A guess too small only leaves the list unpacked.
int Desimaler(double v, int fra) {
    for (int d = fra; d <= kMaksDesimaler; ++d) {
        const double skalert = v * kTierpotens[d];
        const double heltall = std::round(skalert);
        if (!(std::fabs(heltall) <= kMaksHeltall)) return -1;
        if (std::fabs(skalert - heltall) <= std::fabs(skalert) * 0x1p-50) return d;
    }
    return -1;
}

// The bits that hold every distance up to `stoerst`: 0 to 32.
std::uint8_t Bredde(std::uint32_t stoerst) { return static_cast<std::uint8_t>(std::bit_width(stoerst)); }

void SkrivOrd(std::uint8_t* p, std::uint32_t v) {
    for (unsigned k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::uint32_t LesOrd(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (unsigned k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(p[k]) << (8 * k);
    return v;
}

// The `bredde` low bits of v put at bit `pos`, into bytes that were cleared.
void SkrivBiter(std::uint8_t* data, std::size_t pos, std::uint32_t v, unsigned bredde) {
    const unsigned skift = pos % 8;
    const std::uint64_t ord = static_cast<std::uint64_t>(v) << skift;
    std::uint8_t* p = data + pos / 8;
    for (unsigned k = 0; 8 * k < skift + bredde; ++k) p[k] |= static_cast<std::uint8_t>(ord >> (8 * k));
}

std::uint32_t LesBiter(const std::uint8_t* data, std::size_t pos, unsigned bredde) {
    if (bredde == 0) return 0;
    const unsigned skift = pos % 8;
    const std::uint8_t* p = data + pos / 8;
    std::uint64_t ord = 0;
    for (unsigned k = 0; 8 * k < skift + bredde; ++k) ord |= static_cast<std::uint64_t>(p[k]) << (8 * k);
    return static_cast<std::uint32_t>((ord >> skift) & ((std::uint64_t{1} << bredde) - 1));
}

std::int32_t LesHeltall(const std::uint8_t* p) { return static_cast<std::int32_t>(LesOrd(p)); }

double Verdi(std::int32_t minst, std::uint32_t avstand, int d) {
    return static_cast<double>(static_cast<std::int64_t>(minst) + avstand) / kTierpotens[d];
}

}  // namespace

void PakkedePunkter::Sett(const std::vector<KartLagskillePunkt>& punkter) {
    Toem();
    if (punkter.empty() || Pakk(punkter)) return;
    const auto antall = static_cast<std::uint32_t>(punkter.size());
    data_ = std::make_unique_for_overwrite<std::uint8_t[]>(16 * static_cast<std::size_t>(antall));
    for (std::uint32_t i = 0; i < antall; ++i) {
        std::memcpy(&data_[16 * i], &punkter[i].x, 8);
        std::memcpy(&data_[16 * i + 8], &punkter[i].y, 8);
    }
    antall_ = antall;
}

bool PakkedePunkter::Pakk(const std::vector<KartLagskillePunkt>& punkter) {
    // The decimals of an axis are the most any of its values needs: a value that is
    // n / 10^d is also 10n / 10^(d+1), as long as 10n fits, which Heltall checks.
    // A value that already looks whole at the decimals found so far needs no more.
    int dx = 0;
    int dy = 0;
    for (const KartLagskillePunkt& p : punkter) {
        dx = Desimaler(p.x, dx);
        dy = Desimaler(p.y, dy);
        if (dx < 0 || dy < 0) return false;
    }
    // The whole numbers, each checked to give its value back; on the stack for the
    // lists of a cross-section.
    constexpr std::size_t kPaaStakken = 128;
    std::int32_t lokale[kPaaStakken];
    std::vector<std::int32_t> mange;
    std::int32_t* n = lokale;
    if (2 * punkter.size() > kPaaStakken) {
        mange.resize(2 * punkter.size());
        n = mange.data();
    }
    std::int32_t minst[2] = {INT32_MAX, INT32_MAX};
    std::int32_t stoerst[2] = {INT32_MIN, INT32_MIN};
    for (std::size_t i = 0; i < punkter.size(); ++i) {
        if (!Heltall(punkter[i].x, dx, n[2 * i]) || !Heltall(punkter[i].y, dy, n[2 * i + 1])) return false;
        for (std::size_t a = 0; a < 2; ++a) {
            minst[a] = std::min(minst[a], n[2 * i + a]);
            stoerst[a] = std::max(stoerst[a], n[2 * i + a]);
        }
    }
    std::uint8_t bredde[2];
    for (int a = 0; a < 2; ++a)
        bredde[a] = Bredde(static_cast<std::uint32_t>(static_cast<std::int64_t>(stoerst[a]) - minst[a]));
    const std::size_t steg = bredde[0] + bredde[1];
    // Cleared, for the bits to be put in (none where every value of each axis is one).
    data_ = std::make_unique<std::uint8_t[]>(8 + (steg * punkter.size() + 7) / 8);
    SkrivOrd(&data_[0], static_cast<std::uint32_t>(minst[0]));
    SkrivOrd(&data_[4], static_cast<std::uint32_t>(minst[1]));
    for (std::size_t i = 0; i < punkter.size(); ++i) {
        const std::size_t pos = steg * i;
        SkrivBiter(data_.get() + 8, pos, static_cast<std::uint32_t>(static_cast<std::int64_t>(n[2 * i]) - minst[0]),
                   bredde[0]);
        SkrivBiter(data_.get() + 8, pos + bredde[0],
                   static_cast<std::uint32_t>(static_cast<std::int64_t>(n[2 * i + 1]) - minst[1]), bredde[1]);
    }
    antall_ = static_cast<std::uint32_t>(punkter.size());
    desimalerX_ = static_cast<std::int8_t>(dx);
    desimalerY_ = static_cast<std::int8_t>(dy);
    bredde_[0] = bredde[0];
    bredde_[1] = bredde[1];
    return true;
}

void PakkedePunkter::Toem() {
    data_.reset();
    antall_ = 0;
    desimalerX_ = -1;
    desimalerY_ = -1;
    bredde_[0] = bredde_[1] = 0;
}

KartLagskillePunkt PakkedePunkter::operator[](unsigned i) const {
    if (desimalerX_ >= 0) {
        const std::size_t pos = static_cast<std::size_t>(bredde_[0] + bredde_[1]) * i;
        return {Verdi(LesHeltall(&data_[0]), LesBiter(data_.get() + 8, pos, bredde_[0]), desimalerX_),
                Verdi(LesHeltall(&data_[4]), LesBiter(data_.get() + 8, pos + bredde_[0], bredde_[1]), desimalerY_)};
    }
    KartLagskillePunkt p;
    std::memcpy(&p.x, &data_[16 * static_cast<std::size_t>(i)], 8);
    std::memcpy(&p.y, &data_[16 * static_cast<std::size_t>(i) + 8], 8);
    return p;
}

std::vector<KartLagskillePunkt> PakkedePunkter::Alle() const {
    std::vector<KartLagskillePunkt> punkter;
    punkter.reserve(antall_);
    for (unsigned i = 0; i < antall_; ++i) punkter.push_back((*this)[i]);
    return punkter;
}
