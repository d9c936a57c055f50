// The calculations of the horizontal alignment: data control, the arc between two
// straights, re-stationing, coordinates from lengths and the build from the old
// station-to-radius table.
//
// The calculations that change elements work on a copy of the table and put it in
// place only when every step succeeded, so that a clothoid or any other failure
// leaves the alignment as it was; the views then hear one 115 and the channel one
// LengdeprofilEndring.

#include "alignment/horizontal/calculations/Chain.h"
#include "core/persistent/CloneAs.h"
#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "toolkit/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeinfo>

using hkurv::Point;
using hkurv::Vector;

namespace {

using ElementListe = std::vector<std::unique_ptr<hkurv::Element>>;
using tkl::linear_algebra::Dot;
using tkl::linear_algebra::Length;

constexpr double kPi = hkurv::kPi;

double Cross(const Vector& a, const Vector& b) { return a.x * b.y - a.y * b.x; }

double AngleBetween(const Vector& a, const Vector& b) {
    const double c = Dot(a, b) / (Length(a) * Length(b));
    if (c > 1.0) return 0.0;
    if (c < -1.0) return kPi;
    return std::acos(c);
}

// A length as a refusal names it: up to `desimaler` decimals, no trailing zeros.
std::string Meter(double verdi, int desimaler = 3) { return tkl::FormatNumber(verdi, desimaler, false); }

bool ErRettlinje(const hkurv::Element& e) { return typeid(e) == typeid(hkurv::Rettlinje); }
bool ErSirkelbue(const hkurv::Element& e) { return typeid(e) == typeid(hkurv::Sirkelbue); }

const char* const kKunMellomRettlinjer =
    "Horisontalkurvatur::BeregnSirkelbue: Kan bare beregne bue mellom to rettlinjer!";
const char* const kEndringMislyktes =
    "Horisontalkurvatur::BeregnSirkelbue: Endring eller tilføying av element mislyktes!";

// The arc of radius R tangent to two straights. Changes L1's end and L2's start to
// the tangent points only when it succeeds.
std::unique_ptr<hkurv::Sirkelbue> BeregnSirkelbue(hkurv::Rettlinje& l1, hkurv::Rettlinje& l2, double r) {
    if (r == 0) throw std::logic_error("BeregnSirkelbue: Radius er null!");
    const Vector d1 = l1.endPoint() - l1.startPoint();
    const Vector d2 = l2.endPoint() - l2.startPoint();
    const double d = Cross(d1, d2);
    // Parallel or collinear straights have no corner to round: an arc of no length
    // at L1's end would only hide the mistake.
    if (d == 0) throw std::runtime_error("BeregnSirkelbue: Rettlinjene er parallelle!");
    const Point& s1 = l1.startPoint();
    const Point& s2 = l2.startPoint();
    const double t = (-(s2.y - s1.y) * d1.x + (s2.x - s1.x) * d1.y) / d;
    const Point i = s2 + d2 * t;
    const double theta = AngleBetween(Vector(-d1.x, -d1.y), d2);
    const double k = std::tan(theta / 2);
    if (!(k > 0)) throw std::runtime_error("BeregnSirkelbue: Udefinert kurvepunkt!");
    const double tangent = std::fabs(r) / k;
    // The room the straights give each tangent: the arc's tangent points must lie on them.
    const double plass = std::min(Length(i - l1.startPoint()), Length(i - l2.endPoint()));
    if (tangent >= plass)
        throw std::runtime_error("For stor radius: radien " + Meter(std::fabs(r), 6) + " m gir tangentlengden " +
                                 Meter(tangent) + " m, men rettlinjene gir bare plass til " + Meter(plass) +
                                 " m. Radien m\xE5 v\xE6re mindre enn " + Meter(plass * k) + " m.");
    // An arc shorter than the point tolerance is no element: its ends would be one
    // point to every reader of the alignment.
    const double lengde = std::fabs(r) * (kPi - theta);
    if (lengde < hkurv::kPointTolerance)
        throw std::runtime_error("For liten radius: radien " + Meter(std::fabs(r), 6) + " m gir en bue p\xE5 " +
                                 Meter(lengde * 1000.0) + " mm, kortere enn punkttoleransen p\xE5 " +
                                 Meter(hkurv::kPointTolerance * 1000.0) + " mm. Radien m\xE5 v\xE6re minst " +
                                 Meter(hkurv::kPointTolerance / (kPi - theta), 6) + " m.");
    const Point p1 = i - d1 * (tangent / Length(d1));
    const Point p2 = i + d2 * (tangent / Length(d2));
    l1.setEndPoint(p1);
    l1.setToStation(l1.toStation() - tangent);
    l2.setStartPoint(p2);
    return std::make_unique<hkurv::Sirkelbue>(p1, p2, l1.toStation(), l2.fromStation(),
                                              d > 0 ? -std::fabs(r) : std::fabs(r));
}

// Gives every element new stations from its geometry, in list order.
class ProfilnummerVisitor : public hkurv::Visitor {
public:
    ProfilnummerVisitor(ElementListe& elementer, double profilnummer)
        : elementer_(elementer), profilnummer_(profilnummer) {}

    void Kjoer() {
        for (indeks_ = 0; indeks_ < elementer_.size(); ++indeks_) elementer_[indeks_]->Aksepter(*this);
    }

    void VisitRettlinje(hkurv::Rettlinje& e) override {
        const double from = profilnummer_;
        profilnummer_ += e.chord();
        e.setStations(from, profilnummer_);
    }

    void VisitSirkelbue(hkurv::Sirkelbue& e) override {
        const double c = e.chord();
        const double r = hkurv::RadiusForChord(c, e.radius());
        // A chord longer than the diameter has no arc of this radius; its lengths
        // would not be numbers and would spoil every later station.
        if (!(c <= 2 * r)) throw hkurv::XRadius(e);
        const double ls = (kPi - 2 * std::acos(c / (2 * r))) * r;
        const double ll = 2 * kPi * r - ls;
        const double gammel = std::fabs(e.toStation() - e.fromStation());
        double lengde = 0;
        e.setStations(0, ls);
        if (Tangerer(e)) {
            lengde = ls;
        } else {
            e.setStations(0, ll);
            if (Tangerer(e))
                lengde = ll;
            else
                lengde = std::fabs(ls - gammel) < std::fabs(ll - gammel) ? ls : ll;
        }
        const double from = profilnummer_;
        profilnummer_ += lengde;
        e.setStations(from, profilnummer_);
    }

    void VisitKlotoide(hkurv::Klotoide& e) override { throw hkurv::XKlotoide(e); }

private:
    // Whether the arc (with its trial stations) is tangent to a neighbouring straight.
    bool Tangerer(const hkurv::Sirkelbue& bue) const {
        const double tol = Horisontalkurvatur::kRetningToleranse;
        if (indeks_ > 0 && ErRettlinje(*elementer_[indeks_ - 1]))
            if (elementer_[indeks_ - 1]->HarSammeRetning(bue, tol)) return true;
        if (indeks_ + 1 < elementer_.size() && ErRettlinje(*elementer_[indeks_ + 1]))
            return bue.HarSammeRetning(*elementer_[indeks_ + 1], tol);
        return false;
    }

    ElementListe& elementer_;
    double profilnummer_;
    std::size_t indeks_ = 0;
};

// Orders and orients the elements into one chain from p0, then re-stations them from
// startProfilnummer.
void BeregnProfilnummer(ElementListe& elementer, double startProfilnummer, const Point& p0) {
    if (elementer.empty()) return;
    hkurv::OrderChain(elementer, p0);
    ProfilnummerVisitor(elementer, startProfilnummer).Kjoer();
}

// Lays the elements out from an origin and direction, using their stations as lengths.
class KoordinatVisitor : public hkurv::Visitor {
public:
    KoordinatVisitor(const Point& origo, const Vector& retning) : origo_(origo.x, origo.y), retning_(retning) {}

    void VisitRettlinje(hkurv::Rettlinje& e) override {
        const double l = e.toStation() - e.fromStation();
        if (l == 0) throw hkurv::XLengde(e);
        Avslutt(e, posisjon_ + retning_ * l);
    }

    void VisitSirkelbue(hkurv::Sirkelbue& e) override {
        const double l = e.toStation() - e.fromStation();
        if (l == 0) throw hkurv::XLengde(e);
        const double r = e.radius();
        const Point senter = posisjon_ + Vector(retning_.y, -retning_.x) * r;
        Avslutt(e, tkl::geometry::ArcPoint(l, posisjon_, senter, std::fabs(r), r < 0));
    }

    void VisitKlotoide(hkurv::Klotoide& e) override { throw hkurv::XKlotoide(e); }

private:
    void Avslutt(hkurv::Element& e, const Point& slutt) {
        e.setStartPoint(posisjon_);
        e.setEndPoint(slutt);
        posisjon_ = slutt;
        const Vector n = e.GiNormal(e.toStation());
        retning_ = Vector(-n.y, n.x);
        e.setStartPoint(e.startPoint() + origo_);
        e.setEndPoint(e.endPoint() + origo_);
    }

    Vector origo_;
    Vector retning_;
    Point posisjon_{0, 0};
};

void BeregnKoordinater(ElementListe& elementer, const Point& p, const Vector& d) {
    Vector retning = d;
    const double lengde = Length(retning);
    retning = lengde == 0 ? Vector(0, 1) : retning / lengde;
    KoordinatVisitor visitor(p, retning);
    for (auto& element : elementer) element->Aksepter(visitor);
}

// Where a new element goes: before the elements with the same from-station or later.
std::size_t Plass(const ElementListe& elementer, double fra) {
    auto it = std::lower_bound(elementer.begin(), elementer.end(), fra,
                               [](const std::unique_ptr<hkurv::Element>& e, double s) { return e->fromStation() < s; });
    return static_cast<std::size_t>(it - elementer.begin());
}

}  // namespace

// What a calculation made, held to the ranges the project's reader keeps before it
// replaces the table: a start station of 1000000 would otherwise put the last
// elements beyond the largest station, and the project saved would not open.
void Horisontalkurvatur::SjekkBeregnet(const ElementListe& elementer) const {
    if (frittstaaende_) return;
    for (std::size_t i = 0; i < elementer.size(); ++i) hkurv::SjekkBeregnet(*elementer[i], i);
}

void Horisontalkurvatur::Datakontroll(bool medRetning) const {
    const std::size_t n = elementer_.size();
    if (n == 0) throw XTom();
    for (const hkurv::Element* e : elementer_) {
        if (e->KontrollerLengde(kLengdeToleranse)) continue;
        if (hkurv::SamePoint(e->startPoint(), e->endPoint())) throw hkurv::XForKort(*e);
        throw hkurv::XLengde(*e);
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (!elementer_[i - 1]->ErSammenhengende(*elementer_[i], kSammenhengToleranse))
            throw hkurv::XSammenheng(*elementer_[i - 1]);
    }
    if (!medRetning) return;
    for (std::size_t i = 1; i < n; ++i) {
        if (!elementer_[i - 1]->HarSammeRetning(*elementer_[i], kRetningToleranse))
            throw hkurv::XRetning(*elementer_[i - 1]);
    }
}

Horisontalkurvatur::XIkkeMellomRettlinjer::XIkkeMellomRettlinjer() : std::runtime_error(kKunMellomRettlinjer) {}

void Horisontalkurvatur::BeregnSirkelbue(int indeks, double radius) {
    const int n = static_cast<int>(GiAntall());
    if (indeks < 0 || indeks >= n) throw std::runtime_error(kEndringMislyktes);
    ElementListe kopi = Kopi();
    const double s0 = kopi[0]->fromStation();
    const Point p0 = kopi[0]->startPoint();
    const std::size_t i = static_cast<std::size_t>(indeks);
    if (ErRettlinje(*kopi[i])) {
        if (i == 0 || !ErRettlinje(*kopi[i - 1])) throw XIkkeMellomRettlinjer();
        auto bue = ::BeregnSirkelbue(static_cast<hkurv::Rettlinje&>(*kopi[i - 1]),
                                     static_cast<hkurv::Rettlinje&>(*kopi[i]), radius);
        kopi.insert(kopi.begin() + static_cast<std::ptrdiff_t>(i), std::move(bue));
    } else if (ErSirkelbue(*kopi[i])) {
        if (i == 0 || indeks >= n - 1 || !ErRettlinje(*kopi[i - 1]) || !ErRettlinje(*kopi[i + 1]))
            throw XIkkeMellomRettlinjer();
        kopi[i] = ::BeregnSirkelbue(static_cast<hkurv::Rettlinje&>(*kopi[i - 1]),
                                    static_cast<hkurv::Rettlinje&>(*kopi[i + 1]), radius);
    } else {
        throw XIkkeMellomRettlinjer();
    }
    ::BeregnProfilnummer(kopi, s0, p0);
    SjekkBeregnet(kopi);
    SettInnBeregnet(std::move(kopi));
}

void Horisontalkurvatur::BeregnProfilnummer(double startProfilnummer, const Point& startpunkt) {
    if (GiAntall() == 0) return;
    // The chain follows from the end points alone; the copy is then made in chain
    // order, so that the re-stationing walks it in the order it lies in memory.
    std::vector<std::pair<Point, Point>> ender;
    ender.reserve(elementer_.size());
    for (const hkurv::Element* e : elementer_) ender.emplace_back(e->startPoint(), e->endPoint());
    const std::vector<hkurv::ChainLink> kjede = hkurv::ChainOrder(ender, startpunkt);
    ElementListe kopi;
    kopi.reserve(kjede.size());
    // The elements are read in chain order, which may be anywhere in memory: each is
    // fetched a few elements ahead.
    constexpr std::size_t kForan = 8;
    for (std::size_t i = 0; i < kjede.size(); ++i) {
        if (i + kForan < kjede.size()) {
            const char* neste = reinterpret_cast<const char*>(elementer_[kjede[i + kForan].element]);
            __builtin_prefetch(neste);
            __builtin_prefetch(neste + 64);
        }
        kopi.push_back(Persistent::CloneAs(*elementer_[kjede[i].element]));
        if (kjede[i].reversed) kopi.back()->Snu();
    }
    ProfilnummerVisitor(kopi, startProfilnummer).Kjoer();
    SjekkBeregnet(kopi);
    SettInnBeregnet(std::move(kopi));
}

void Horisontalkurvatur::BeregnKoordinater(const Point& startpunkt, const Vector& retning) {
    ElementListe kopi = Kopi();
    ::BeregnKoordinater(kopi, startpunkt, retning);
    SjekkBeregnet(kopi);
    SettInnBeregnet(std::move(kopi));
}

void Horisontalkurvatur::OpprettFraKrumning(double fra, double til, const Point& startpunkt,
                                            const Vector& retning) {
    if (!(fra < til)) return;
    // The variable's points with break points at both ends; the step function between
    // them stays as it was.
    std::vector<VariabelPunkt> punkter;
    for (unsigned i = 0; i < krumning_.GiAntall(); ++i) punkter.push_back(krumning_.Element(i));
    const VariabelPunkt ender[2] = {{fra, krumning_.GiVerdi(fra)}, {til, krumning_.GiVerdi(til)}};
    for (const VariabelPunkt& p : ender) {
        auto at = std::lower_bound(punkter.begin(), punkter.end(), p.Profilnummer,
                                   [](const VariabelPunkt& q, double s) { return q.Profilnummer < s; });
        if (at == punkter.end() || at->Profilnummer != p.Profilnummer) punkter.insert(at, p);
    }

    ElementListe kopi = Kopi();
    for (std::size_t k = 0; k + 1 < punkter.size(); ++k) {
        const double c = punkter[k].Profilnummer;
        const double e = punkter[k + 1].Profilnummer;
        if (e <= fra) continue;
        if (c >= til) break;
        const double radius = punkter[k].Verdi;
        std::unique_ptr<hkurv::Element> element;
        if (radius != 0)
            element = std::make_unique<hkurv::Sirkelbue>(Point(0, 0), Point(0, 0), c, e, radius);
        else
            element = std::make_unique<hkurv::Rettlinje>(Point(0, 0), Point(0, 0), c, e);
        kopi.insert(kopi.begin() + static_cast<std::ptrdiff_t>(Plass(kopi, c)), std::move(element));
    }
    ::BeregnKoordinater(kopi, startpunkt, retning);
    SjekkBeregnet(kopi);

    for (const VariabelPunkt& p : ender) {
        auto punkt = std::make_unique<VariabelPunkt>(p);
        unsigned index = 0;
        krumning_.Tilfoey(punkt, index);  // refused when the station is there already
    }
    SettInnBeregnet(std::move(kopi));
}
