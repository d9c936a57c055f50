/*
 * Integrates a thickness that is linear between offsets, one trapezoid at a time, and collects the
 * offsets where such pieces may begin and end.
 */
#include "cross_section/model/road_profile/AreaSums.h"

#include <algorithm>

void AreaSums::LeggTil(double a, double ta, double b, double tb) {
    if (!(b > a)) return;
    areal += (ta + tb) / 2 * (b - a);
    // From a = 0 to b = 2 with thickness 1 throughout: 3 * 4 / 6 = 2, the area 2 at centroid 1.
    moment += ((2 * tb + ta) * b * b - (2 * ta + tb) * a * a + (ta - tb) * a * b) / 6;
    if (ta > 1e-12 || tb > 1e-12) {
        bredde += b - a;
        hMoment += (b * b - a * a) / 2;
    }
}

AreaSums& AreaSums::operator+=(const AreaSums& o) {
    areal += o.areal;
    moment += o.moment;
    bredde += o.bredde;
    hMoment += o.hMoment;
    return *this;
}

void Brytepunkter(const std::vector<const std::vector<double>*>& sett, double fra, double til, std::vector<double>& x) {
    x.assign({fra, til});
    for (const auto* s : sett)
        for (double v : *s)
            if (fra < v && v < til) x.push_back(v);
    std::sort(x.begin(), x.end());
    x.erase(std::unique(x.begin(), x.end()), x.end());
}
