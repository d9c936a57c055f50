#include "ground/boundaries/PakkedePunkter.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

// The fewest decimals that give v back, or -1.
int Desimaler(double v) {
    std::int32_t n = 0;
    for (int d = 0; d <= kMaksDesimaler; ++d)
        if (Heltall(v, d, n)) return d;
    return -1;
}

double Verdi(std::uint32_t ord, int d) { return static_cast<double>(static_cast<std::int32_t>(ord)) / kTierpotens[d]; }

}  // namespace

void PakkedePunkter::Sett(const std::vector<KartLagskillePunkt>& punkter) {
    Toem();
    if (punkter.empty()) return;
    const auto antall = static_cast<std::uint32_t>(punkter.size());
    // The decimals of an axis are the most any of its values needs: a value that is
    // n / 10^d is also 10n / 10^(d+1), as long as 10n fits, which Heltall checks.
    int dx = 0;
    int dy = 0;
    for (const KartLagskillePunkt& p : punkter) {
        const int px = Desimaler(p.x);
        const int py = Desimaler(p.y);
        if (px < 0 || py < 0) {
            dx = -1;
            break;
        }
        dx = std::max(dx, px);
        dy = std::max(dy, py);
    }
    if (dx >= 0) {
        auto ord = std::make_unique_for_overwrite<std::uint64_t[]>(antall);
        bool pakket = true;
        for (std::uint32_t i = 0; i < antall && pakket; ++i) {
            std::int32_t nx = 0;
            std::int32_t ny = 0;
            pakket = Heltall(punkter[i].x, dx, nx) && Heltall(punkter[i].y, dy, ny);
            ord[i] = static_cast<std::uint32_t>(nx) | static_cast<std::uint64_t>(static_cast<std::uint32_t>(ny)) << 32;
        }
        if (pakket) {
            ord_ = std::move(ord);
            antall_ = antall;
            desimalerX_ = static_cast<std::int8_t>(dx);
            desimalerY_ = static_cast<std::int8_t>(dy);
            return;
        }
    }
    ord_ = std::make_unique_for_overwrite<std::uint64_t[]>(2 * static_cast<std::size_t>(antall));
    for (std::uint32_t i = 0; i < antall; ++i) {
        ord_[2 * i] = std::bit_cast<std::uint64_t>(punkter[i].x);
        ord_[2 * i + 1] = std::bit_cast<std::uint64_t>(punkter[i].y);
    }
    antall_ = antall;
}

void PakkedePunkter::Toem() {
    ord_.reset();
    antall_ = 0;
    desimalerX_ = -1;
    desimalerY_ = -1;
}

KartLagskillePunkt PakkedePunkter::operator[](unsigned i) const {
    if (desimalerX_ >= 0) {
        const std::uint64_t ord = ord_[i];
        return {Verdi(static_cast<std::uint32_t>(ord), desimalerX_),
                Verdi(static_cast<std::uint32_t>(ord >> 32), desimalerY_)};
    }
    return {std::bit_cast<double>(ord_[2 * i]), std::bit_cast<double>(ord_[2 * i + 1])};
}

std::vector<KartLagskillePunkt> PakkedePunkter::Alle() const {
    std::vector<KartLagskillePunkt> punkter;
    punkter.reserve(antall_);
    for (unsigned i = 0; i < antall_; ++i) punkter.push_back((*this)[i]);
    return punkter;
}
