// SOSI centre lines: the KURVE, LINJE, BUE and BUEP objects of one feature code
// become straights and arcs stationed one after the other; the export writes a SOSI
// file with a fixed head and a .KURVE, .BUEP or .KLOTOIDE object per element.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "alignment/horizontal/exchange/Tekst.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace hkurv {

namespace {

constexpr double kUendelig = 3.4028234663852886e38;

class Stasjonering {
public:
    explicit Stasjonering(Elementliste& ut) : ut_(ut) {}

    void LeggTil(std::unique_ptr<Element> e, double lengde) {
        e->setStations(profilnummer_, profilnummer_ + lengde);
        profilnummer_ += lengde;
        ut_.push_back(std::move(e));
    }

private:
    Elementliste& ut_;
    double profilnummer_ = 0.0;
};

Point Plan(const tkl::linear_algebra::Point3& p) { return Point(p.x, p.y); }

// An arc from its start to its end point with a signed radius (positive turns
// right); the long way round when `stor`. The SOSI reader has refused arcs whose
// chord is longer than their diameter, and made the radius exactly half the chord
// where the difference lay within the coordinates' rounding. An arc shorter than the
// point tolerance is counted as passed over.
void LeggTilBue(Stasjonering& s, const tkl::sosi::Arc& bue, tkl::PassedOver& forbi) {
    const Point start = Plan(bue.start);
    const Point slutt = Plan(bue.end);
    const double c = tkl::linear_algebra::Length(slutt - start);
    const double r = RadiusForChord(c, bue.radius);
    const double kort = (kPi - 2.0 * std::acos(std::min(c / (2.0 * r), 1.0))) * r;
    const double lengde = bue.large ? kTwoPi * r - kort : kort;
    if (lengde < kPointTolerance) {
        forbi.ShortSegment(lengde, kPointTolerance);
        return;
    }
    s.LeggTil(std::make_unique<Sirkelbue>(start, slutt, 0.0, 0.0, std::copysign(r, bue.radius)), lengde);
}

// --- export ------------------------------------------------------------------------

std::string Tall4(double v) { return detail::Fast(v, 4); }

std::string NoeLinje(const Point& p) { return Tall4(p.y) + " " + Tall4(p.x) + "\n"; }

class SosiEksportVisitor : public ConstVisitor {
public:
    SosiEksportVisitor(std::string& ut, std::string objekttype) : ut_(ut), objekttype_(std::move(objekttype)) {}

    void VisitRettlinje(const Rettlinje& e) override {
        Hode(".KURVE ");
        ut_ += "..NØ\n" + NoeLinje(e.startPoint()) + NoeLinje(e.endPoint());
    }

    void VisitSirkelbue(const Sirkelbue& e) override {
        Hode(".BUEP ");
        const Point midt = e.GiPunkt((e.fromStation() + e.toStation()) * 0.5);
        SjekkPunkt(midt, e);
        ut_ += "..NØ\n" + NoeLinje(e.startPoint()) + NoeLinje(midt) + NoeLinje(e.endPoint());
    }

    void VisitKlotoide(const Klotoide& e) override {
        Hode(".KLOTOIDE ");
        ut_ += "..KLOTRAD1 " + Tall4(e.startRadius()) + "\n";
        ut_ += "..KLOTRAD2 " + Tall4(e.endRadius()) + "\n";
        ut_ += "..KLOTPAR " + Tall4(e.parameter()) + "\n";
        ut_ += "..NØ\n" + NoeLinje(e.startPoint()) + NoeLinje(e.endPoint());
    }

private:
    void Hode(const char* objekt) {
        ut_ += objekt + std::to_string(nummer_++) + ":\n";
        ut_ += "..OBJTYPE " + objekttype_ + "\n";
    }

    std::string& ut_;
    std::string objekttype_;
    unsigned nummer_ = 1;
};

}  // namespace

Elementliste LesSOSI(std::istream& in, int temakode, const std::filesystem::path& temakodeMappe,
                     tkl::PassedOver* forbigatt, Elementsteder* steder) {
    if (!in.good()) throw Horisontalkurvatur::XBadStream();
    tkl::PassedOver ingen;
    tkl::PassedOver& forbi = forbigatt ? *forbigatt : ingen;
    tkl::busy::InputSection seksjon(in);
    tkl::sosi::IStream sosi(in, temakodeMappe);
    Elementliste elementer;
    Stasjonering stasjonering(elementer);
    tkl::sosi::Element element;
    // The elements of an object stand where its name does.
    std::size_t merket = 0;
    std::int64_t sted = 0;
    const auto merk = [&] {
        if (steder)
            for (; merket < elementer.size(); ++merket) (*steder)[elementer[merket].get()] = sted;
        merket = elementer.size();
    };
    for (element.Read(sosi); element.Name() != "SLUTT"; element.Read(sosi)) {
        // Attributes of objects that are skipped come here and are passed over.
        if (element.Level() != 1) continue;
        merk();
        sted = sosi.Tell();
        const std::string& navn = element.Name();
        if (navn == "LINJE" || navn == "KURVE") {
            tkl::sosi::PointSet linje(navn, 1);
            linje.ReadBody(sosi);
            if (linje.featureCode != temakode) {
                ++forbi.otherLayers;
                continue;
            }
            if (linje.points.size() < 2) forbi.Kind(navn + " med ett punkt");
            // A straight per pair of points: a long line makes room for its straights
            // at once, and many short ones still let the list grow by doubling.
            if (const std::size_t trengs = elementer.size() + linje.points.size(); trengs > elementer.capacity())
                elementer.reserve(std::max(trengs, 2 * elementer.capacity()));
            if (linje.points.empty()) continue;
            // A point on the point before carries no geometry: passed over, the next
            // straight starting where the line stands.
            Point a = Plan(linje.points.front());
            for (std::size_t i = 1; i < linje.points.size(); ++i) {
                const Point b = Plan(linje.points[i]);
                if (SamePoint(a, b)) {
                    forbi.ShortSegment(tkl::linear_algebra::Length(b - a), kPointTolerance);
                    continue;
                }
                stasjonering.LeggTil(std::make_unique<Rettlinje>(a, b, 0.0, 0.0), tkl::linear_algebra::Length(b - a));
                a = b;
            }
        } else if (navn == "BUE") {
            tkl::sosi::Arc bue(navn, 1);
            bue.ReadBody(sosi);
            if (bue.featureCode != temakode)
                ++forbi.otherLayers;
            else
                LeggTilBue(stasjonering, bue, forbi);
        } else if (navn == "BUEP") {
            tkl::sosi::ArcP bue(navn, 1);
            bue.ReadBody(sosi);
            if (bue.featureCode != temakode)
                ++forbi.otherLayers;
            else
                LeggTilBue(stasjonering, bue, forbi);
        } else if (navn == "KLOTOIDE") {
            tkl::sosi::Clothoid klotoide(navn, 1);
            klotoide.ReadBody(sosi);
            // The length of a clothoid between two points is not computed here.
            if (klotoide.featureCode == temakode) throw std::runtime_error(kSosiKlotoideFeil);
            ++forbi.otherLayers;
        } else if (navn != "HODE") {
            // Points, texts, areas, and objects whose name was damaged.
            forbi.Kind(navn);
        }
    }
    merk();
    return elementer;
}

void ImporterSOSI(Horisontalkurvatur& kurvatur, std::istream& in, int temakode,
                  const std::filesystem::path& temakodeMappe) {
    ErstattElementer(kurvatur, SjekkElementer(LesSOSI(in, temakode, temakodeMappe)));
}

void EksporterSOSI(const Horisontalkurvatur& kurvatur, std::ostream& out, const std::string& sosiVersjon,
                   const std::string& objekttype) {
    if (!out.good()) throw Horisontalkurvatur::XBadStream();
    if (detail::HarKontrolltegn(sosiVersjon) || detail::HarKontrolltegn(objekttype))
        throw std::runtime_error(tkl::LoadStringA(kStrUgyldigNavn));
    if (objekttype.find_first_not_of(" \t") == std::string::npos)
        throw std::runtime_error(tkl::LoadStringA(kStrTomObjekttype));
    const Box b = kurvatur.GiOmraade(-kUendelig, kUendelig);
    // The text is ISO 8859-10, as the head says; its Ø and Å have the same codes as
    // in the program's Windows-1252.
    std::string tekst;
    tekst += ".HODE 0:\n..TEGNSETT ISO8859-10\n..TRANSPAR\n...KOORDSYS *\n...ORIGO-NØ 0 0\n...ENHET 1.0000\n";
    tekst += "..OMRÅDE\n";
    tekst += "...MIN-NØ " + Tall4(b.minY) + " " + Tall4(b.minX) + "\n";
    tekst += "...MAX-NØ " + Tall4(b.maxY) + " " + Tall4(b.maxX) + "\n";
    tekst += "..SOSI-VERSJON " + sosiVersjon + "\n..SOSI-NIVÅ 2\n";
    SosiEksportVisitor visitor(tekst, objekttype);
    kurvatur.Aksepter(visitor);
    tekst += ".SLUTT\n";
    out << tekst;
    out.flush();
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

}  // namespace hkurv
