/*
 * Converts between world coordinates and the wrapped DC's logical units, draws through that DC,
 * and keeps labels from covering each other. Drawing calls take world points through TilEnhet and
 * pass the result straight to the wrapped DC. A label goes from SkrivEtikett to GiEtikettboks,
 * which builds its turned box, and on to Plasser, which tests that box against the list of placed
 * ones with Overlapper. The label list and the group start are the state the label calls share.
 */
#include "ui/world/TWorldDC.h"

#include "ui/world/SynligTekst.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

// The limits are tested before the cast because converting a NaN or an out-of-range double to int
// is undefined. 12.9 gives 12 and -12.9 gives -12.
int TWorldDC::Klem(double v) {
    if (std::isnan(v)) return std::numeric_limits<int>::min();
    if (v > 2147483647.0) return std::numeric_limits<int>::max();
    if (v < -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);  // toward zero
}

double TWorldDC::Faktor() const { return kilde_.GetMapMode() == platform::MM_HIMETRIC ? 100000.0 : 10000.0; }

// At scale 0.01 with k 10000 and origo.x 100, world x 125.5 gives 25.5 * 0.01 * 10000 = 2550.
platform::Point TWorldDC::TilEnhet(const Punkt& p) const {
    const double k = Faktor();
    return platform::Point{Klem((p.x - origo.x) * maalestokk.x.verdi * k), Klem((p.y - origo.y) * maalestokk.y.verdi * k)};
}

// A vector is a difference between points, so the origin is left out.
platform::Point TWorldDC::VektorTilEnhet(const Vektor& v) const {
    const double k = Faktor();
    return platform::Point{Klem(v.x * maalestokk.x.verdi * k), Klem(v.y * maalestokk.y.verdi * k)};
}

int TWorldDC::LengdeTilEnhetX(double lengde) const { return Klem(lengde * maalestokk.x.verdi * Faktor()); }

int TWorldDC::LengdeTilEnhetY(double lengde) const { return Klem(lengde * maalestokk.y.verdi * Faktor()); }

// Inverse of TilEnhet except for the fraction cut off there: at scale 0.01 and k 10000 one unit is
// 0.01 m of world. Both scales must be nonzero.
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

// Writes without a label box, so this text neither gives way to labels nor holds a place against
// later ones.
bool TWorldDC::SkrivTekst(const Punkt& p, std::string_view tekst) {
    return kilde_.TextOut(TilEnhet(p), synligtekst::Synlig(tekst));
}

// ------------------------------------------------------------------ labels

int TWorldDC::Tekstvinkel(const Vektor& retning, bool& snudd) {
    snudd = false;
    const double lengde = std::hypot(retning.x, retning.y);
    // The bearing of the direction, clockwise from north.
    double peiling = 0.0;
    if (lengde > 0.0) {
        // acos covers only 0 to 1800 tenths, so a direction pointing west is mirrored to the other
        // half of the circle. The clamp keeps rounding from pushing the ratio outside the domain
        // of acos.
        peiling = std::acos(std::clamp(retning.y / lengde, -1.0, 1.0)) * 1800.0 / std::numbers::pi;
        if (retning.x < 0.0) peiling = 3600.0 - peiling;
    }
    // Counter-clockwise from east, in (-2700, 900].
    double vinkel = 900.0 - peiling;
    // Due west has bearing 2700, so vinkel is -1800 and becomes 0 with snudd set. Straight up
    // gives 900, which becomes -900.
    if (vinkel <= -900.0) {
        vinkel += 1800.0;
        snudd = true;
    } else if (vinkel >= 900.0) {
        vinkel -= 1800.0;
        snudd = true;
    }
    return static_cast<int>(std::lround(vinkel));
}

namespace {

// The text as Windows-1252 for measuring: a character it lacks (the infinity sign)
// is measured as a digit, about as wide.
std::string maaletekst(std::u16string_view tekst) {
    std::string ut;
    ut.reserve(tekst.size());
    // One byte per UTF-16 unit, so a surrogate pair measures as two digits. The result serves only
    // the box; the label itself is written from the original text.
    for (char16_t c : tekst) ut += c < 0x100 ? static_cast<char>(c) : '0';
    return ut;
}

}  // namespace

TWorldDC::Etikettboks TWorldDC::GiEtikettboks(platform::Point p, std::string_view tekst) const {
    tekst = synligtekst::Synlig(tekst);
    const platform::Size ext = kilde_.GetTextExtent(tekst);
    const platform::TextMetrics m = kilde_.GetTextMetrics();
    const double bredde = std::abs(ext.cx);
    // Takes the taller of the measured extent and the font's cell.
    const double hoeyde = std::max(std::abs(ext.cy), m.ascent + m.descent);
    const unsigned justering = kilde_.GetTextAlign();
    // The cell in the text's own frame: x along the text, y up from the baseline.
    double x0 = 0.0;
    switch (justering & platform::TA_HORIZONTAL_MASK) {
        case platform::TA_CENTER: x0 = -bredde / 2.0; break;
        case platform::TA_RIGHT: x0 = -bredde; break;
        default: break;
    }
    double y0 = 0.0;
    switch (justering & platform::TA_VERTICAL_MASK) {
        // With width 200, ascent 30 and descent 10, centred baseline text spans -100 to 100 along
        // the line and -10 to 30 across it.
        case platform::TA_BASELINE: y0 = -m.descent; break;
        case platform::TA_BOTTOM: y0 = 0.0; break;
        default: y0 = -hoeyde; break;  // top
    }
    // Escapement turns counter-clockwise as seen; logical y grows upwards as seen
    // except in MM_TEXT.
    const double v = kilde_.GetFont().escapement * std::numbers::pi / 1800.0;
    const double opp = kilde_.GetMapMode() == platform::MM_TEXT ? -1.0 : 1.0;
    const double c = std::cos(v), s = std::sin(v);
    Etikettboks boks;
    // The corners must follow each other round the box, since Overlapper reads neighbouring
    // corners as edges.
    const double xs[4] = {x0, x0 + bredde, x0 + bredde, x0};
    const double ys[4] = {y0, y0, y0 + hoeyde, y0 + hoeyde};
    for (int i = 0; i < 4; ++i)
        boks.hjoerner[i] = tkl::linear_algebra::Point{p.x + xs[i] * c - ys[i] * s, p.y + opp * (xs[i] * s + ys[i] * c)};
    return boks;
}

bool TWorldDC::Overlapper(const Etikettboks& a, const Etikettboks& b) {
    // Two convex boxes are apart when the edges of one of them give a direction
    // along which they do not overlap; a shared edge or corner is apart. The
    // margin keeps rounding of the corners from counting as overlap.
    constexpr double kMargin = 0.5;
    // Tries only the edge directions of p, which is why the result below needs it called both
    // ways.
    auto skilt = [](const Etikettboks& p, const Etikettboks& q) {
        for (int i = 0; i < 4; ++i) {
            const auto& e0 = p.hjoerner[i];
            const auto& e1 = p.hjoerner[(i + 1) % 4];
            const double nx = -(e1.y - e0.y), ny = e1.x - e0.x;
            const double l = std::hypot(nx, ny);
            // A box without width or height has edges of length zero, which give no direction and
            // would divide by zero.
            if (l == 0.0) continue;
            double pmin = INFINITY, pmax = -INFINITY, qmin = INFINITY, qmax = -INFINITY;
            for (const auto& h : p.hjoerner) {
                // Dividing by l makes d a distance in logical units, so the margin means half a
                // unit whatever the edge length.
                const double d = (h.x * nx + h.y * ny) / l;
                pmin = std::min(pmin, d);
                pmax = std::max(pmax, d);
            }
            for (const auto& h : q.hjoerner) {
                const double d = (h.x * nx + h.y * ny) / l;
                qmin = std::min(qmin, d);
                qmax = std::max(qmax, d);
            }
            if (pmax <= qmin + kMargin || qmax <= pmin + kMargin) return true;
        }
        return false;
    };
    return !skilt(a, b) && !skilt(b, a);
}

bool TWorldDC::Plasser(const Etikettboks& boks) {
    // Without an open group gruppestart_ is the largest size_t, so every placed box is checked. In
    // a group opened after three labels only those three are, though the new box still joins the
    // list.
    const std::size_t n = std::min(gruppestart_, etiketter_.size());
    for (std::size_t i = 0; i < n; ++i)
        if (Overlapper(etiketter_[i], boks)) return false;
    etiketter_.push_back(boks);
    return true;
}

bool TWorldDC::SkrivEtikett(platform::Point p, std::string_view tekst) {
    tekst = synligtekst::Synlig(tekst);
    // The text is cut before it is measured, so the box matches what is written. An empty text
    // takes no place. The box is recorded before the write and stays even if TextOut returns
    // false.
    if (!tekst.empty() && !Plasser(GiEtikettboks(p, tekst))) return false;
    return kilde_.TextOut(p, tekst);
}

bool TWorldDC::SkrivEtikett(platform::Point p, std::u16string_view tekst) {
    tekst = synligtekst::Synlig(tekst);
    if (!tekst.empty() && !Plasser(GiEtikettboks(p, maaletekst(tekst)))) return false;
    return kilde_.TextOutW(p, tekst);
}
