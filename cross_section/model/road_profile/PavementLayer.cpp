/*
 * Integrates the thickness between an upper and a lower line over an offset range, then scales the
 * sums to a volume or plan area. Both getters call Beregn first and throw when it fails, so they
 * never scale sums from a failed calculation.
 */
#include "cross_section/model/road_profile/PavementLayer.h"

#include "cross_section/model/road_profile/AreaSums.h"
#include "cross_section/model/road_profile/ProfileLine.h"

#include <algorithm>

double PavementLayer::GiAreal(double k, double L) {
    if (!Beregn()) throw Beregning::XOK("Tverrflate::GiAreal");
    // With area 2, moment 6, k 0.01 and L 10 the volume is (2 - 0.06) * 10 = 19.4.
    return k == 0 ? areal_ * L : (areal_ - k * moment_) * L;
}

double PavementLayer::GiHorisontalBredde(double k, double L) {
    if (!Beregn()) throw Beregning::XOK("Tverrflate::GiHorisontalBredde");
    return k == 0 ? bredde_ * L : (bredde_ - k * hMoment_) * L;
}

bool PavementLayer::UtfoerBeregning() {
    areal_ = moment_ = bredde_ = hMoment_ = 0.0;
    if (!oevre_ || !nedre_) return false;
    // An empty line or no overlap succeeds with zero sums; only an unset line fails.
    if (oevre_->ErTom() || nedre_->ErTom()) return true;
    const double fra = std::max({fra_, oevre_->GiMinX(), nedre_->GiMinX()});
    const double til = std::min({til_, oevre_->GiMaxX(), nedre_->GiMaxX()});
    if (!(til > fra)) return true;
    std::vector<double> xo, xn;
    for (const auto& p : oevre_->GiPunkter()) xo.push_back(p.x);
    for (const auto& p : nedre_->GiPunkter()) xn.push_back(p.x);
    // Thickness is linear between the vertices of both lines, so trapezoids between these offsets
    // are exact.
    const auto x = Brytepunkter({&xo, &xn}, fra, til);
    AreaSums sum;
    double ta = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = oevre_->GiHoeyde(x[i]) - nedre_->GiHoeyde(x[i]);
        // A lower line above the upper one is a broken layer.
        if (t < -1e-6) return false;
        // Clamps the tiny negative thicknesses the tolerance lets through.
        const double tc = std::max(t, 0.0);
        if (i > 0) sum.LeggTil(x[i - 1], ta, x[i], tc);
        ta = tc;
    }
    areal_ = sum.areal;
    moment_ = sum.moment;
    bredde_ = sum.bredde;
    hMoment_ = sum.hMoment;
    return true;
}
