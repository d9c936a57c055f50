#include "ui/world/TWorldDC.h"

#include <cmath>
#include <limits>

int TWorldDC::Klem(double v) {
    if (std::isnan(v)) return std::numeric_limits<int>::min();
    if (v > 2147483647.0) return std::numeric_limits<int>::max();
    if (v < -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // toward zero
}

double TWorldDC::Faktor() const { return kilde_.GetMapMode() == platform::MM_HIMETRIC ? 100000.0 : 10000.0; }

platform::Point TWorldDC::TilEnhet(const Punkt& p) const {
    const double k = Faktor();
    return platform::Point{Klem((p.x - origo.x) * maalestokk.x.verdi * k), Klem((p.y - origo.y) * maalestokk.y.verdi * k)};
}

platform::Point TWorldDC::VektorTilEnhet(const Vektor& v) const {
    const double k = Faktor();
    return platform::Point{Klem(v.x * maalestokk.x.verdi * k), Klem(v.y * maalestokk.y.verdi * k)};
}

int TWorldDC::LengdeTilEnhetX(double lengde) const { return Klem(lengde * maalestokk.x.verdi * Faktor()); }

int TWorldDC::LengdeTilEnhetY(double lengde) const { return Klem(lengde * maalestokk.y.verdi * Faktor()); }

TWorldDC::Punkt TWorldDC::TilVerden(platform::Point p) const {
    const double r = 1.0 / Faktor();
    return Punkt{(r * p.x) / maalestokk.x.verdi + origo.x, (r * p.y) / maalestokk.y.verdi + origo.y};
}

TWorldDC::Vektor TWorldDC::VektorTilVerden(platform::Point v) const {
    const double r = 1.0 / Faktor();
    return Vektor{(r * v.x) / maalestokk.x.verdi, (r * v.y) / maalestokk.y.verdi};
}

double TWorldDC::LengdeTilVerdenX(int n) const { return ((1.0 / Faktor()) * n) / maalestokk.x.verdi; }

double TWorldDC::LengdeTilVerdenY(int n) const { return ((1.0 / Faktor()) * n) / maalestokk.y.verdi; }

WorldBox TWorldDC::RektangelTilVerden(const platform::Rect& r) const {
    const Punkt a = TilVerden(platform::Point{r.left, r.bottom});
    const Punkt b = TilVerden(platform::Point{r.right, r.top});
    return WorldBox{a.x, a.y, b.x, b.y};
}

bool TWorldDC::Linje(const Punkt& a, const Punkt& b) {
    const platform::Point linje[2] = {TilEnhet(a), TilEnhet(b)};
    return kilde_.Polyline(linje);
}

bool TWorldDC::Polygon(std::span<const Punkt> punkter) {
    std::vector<platform::Point> enheter;
    enheter.reserve(punkter.size());
    for (const Punkt& p : punkter) enheter.push_back(TilEnhet(p));
    return kilde_.Polygon(enheter);
}

bool TWorldDC::SkrivTekst(const Punkt& p, std::string_view tekst) { return kilde_.TextOut(TilEnhet(p), tekst); }
