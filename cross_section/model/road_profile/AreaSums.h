#pragma once
// Sums over a piecewise linear thickness across a cross-section: area, first moment
// about the centre line (offset 0), horizontal width and horizontal moment, made of
// vertical-sided trapezoids between consecutive offsets.

#include <vector>

struct AreaSums {
    double areal = 0.0;
    double moment = 0.0;
    double bredde = 0.0;
    double hMoment = 0.0;

    // Adds the trapezoid from offset a (thickness ta) to b (thickness tb), a < b. The
    // width counts only where the trapezoid has a thickness.
    void LeggTil(double a, double ta, double b, double tb);
    AreaSums& operator+=(const AreaSums& o);
    // (sum - k * moment) * L, the plain sum * L when k is exactly 0.
    double Volum(double k, double L) const { return k == 0 ? areal * L : (areal - k * moment) * L; }
    double Planareal(double k, double L) const { return k == 0 ? bredde * L : (bredde - k * hMoment) * L; }
};

// The sorted, distinct offsets of several point sets within [fra, til], with both
// ends, into x (whose storage a caller may keep from one cross-section to the next).
void Brytepunkter(const std::vector<const std::vector<double>*>& sett, double fra, double til, std::vector<double>& x);
