#include "cross_section/model/road_profile/SlopeTickWalk.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

bool WalkSlopeTicks(SlopeTickWalk& gang, double s, double e, double intervall, std::size_t maksSteg) {
    const double I = intervall;
    std::optional<double> forrige;
    bool lang = true;
    // The row of the last walk station, and how many steps in a row it has been.
    int sammeRad = -1;
    int skritt = 0;
    for (std::size_t steg = 0;; ++steg) {
        if (steg >= maksSteg) throw std::logic_error("WalkSlopeTicks: the walk steps through the whole road");
        const int rad = gang.Naermeste(s);
        if (rad < 0) return false;
        if (gang.Beregnet(rad) && !(forrige && gang.Stasjon(rad) == *forrige)) {
            if (s == e) lang = true;
            gang.Tegn(rad, lang);
            lang = !lang;
            forrige = gang.Stasjon(rad);
        }
        if (s >= e) return true;
        double neste = (std::floor(s / I) + 1.0) * I;
        // Every walk station short of the middle between this cross-section and the
        // next is nearest to this one and gives nothing new: the walk leaps to the
        // last of them that is a whole number of intervals (kept clear of the middle
        // by more than the rounding of numbers that large), so that it takes a few
        // steps for each cross-section, however far apart two of them are. After the
        // last one every station up to e is nearest to it.
        skritt = rad == sammeRad ? skritt + 1 : 0;
        sammeRad = rad;
        if (const auto n = gang.NesteStasjon(rad)) {
            const double her = gang.Stasjon(rad);
            const double margin = std::max(I, (std::fabs(her) + std::fabs(*n)) * 1e-14);
            const double hopp = (std::floor((her + (*n - her) / 2.0 - margin) / I) - 1.0) * I;
            if (hopp > neste) neste = hopp;
            // Only stations so far out that the margin spans many intervals (beyond
            // 1e12 m) leave a walk stepping towards the middle: it goes on at the next
            // cross-section, which those steps would reach.
            if (skritt >= 8 && *n > neste) neste = *n;
        } else {
            neste = e;
        }
        // Far from zero a step can be lost to rounding: the walk then goes on past it
        // or, when even that is lost, ends at e rather than never.
        if (!(neste > s)) neste = (std::floor(s / I) + 2.0) * I;
        if (!(neste > s)) neste = e;
        s = std::min(e, neste);
    }
}
