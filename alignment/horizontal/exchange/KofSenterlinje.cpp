// KOF centre line: a coordinate record (code 1221) at the start of every element and
// one at the end of the alignment, between a comment and the program records 91 and
// 99; radius and clothoid-parameter records follow the points that begin a curve.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "core/numformat/TallFormat.h"
#include "toolkit/kof/Kof.h"
#include "toolkit/util/NumberText.h"

#include <ostream>
#include <typeinfo>

namespace hkurv {

namespace {

void SkrivLinje(std::ostream& out, const tkl::kof::Record& record) {
    record.Write(out);
    out << '\n';
    out.flush();
}

void SkrivKOFKoordinat(std::ostream& out, double profilnummer, const Point& p, const std::string& tekst) {
    const std::string navn = tkl::FormatNumber(profilnummer, HentTallFormat(Profilnummer)->Desimaler, true);
    SkrivLinje(out, tkl::kof::Coordinate(navn, "1221", p.y, p.x, std::nullopt, std::nullopt, tekst));
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

class SkrivKOFVisitor : public ConstVisitor {
public:
    explicit SkrivKOFVisitor(std::ostream& out) : out_(out) {}

    void VisitRettlinje(const Rettlinje& e) override {
        SkrivKOFKoordinat(out_, e.fromStation(), e.startPoint(), "Rettlinje");
    }
    void VisitSirkelbue(const Sirkelbue& e) override {
        SkrivKOFKoordinat(out_, e.fromStation(), e.startPoint(), "Sirkelbue");
        SkrivLinje(out_, tkl::kof::Radius(e.radius()));
    }
    void VisitKlotoide(const Klotoide& e) override {
        SkrivKOFKoordinat(out_, e.fromStation(), e.startPoint(), "Klotoide");
        SkrivLinje(out_, tkl::kof::Radius(e.endRadius()));
        SkrivLinje(out_, tkl::kof::ClothoidParameter(e.parameter()));
    }

private:
    std::ostream& out_;
};

}  // namespace

void EksporterKOF(const Horisontalkurvatur& kurvatur, std::ostream& out) {
    if (!out.good()) throw Horisontalkurvatur::XBadStream();
    // The end record needs the point at the last to-station: an empty alignment has
    // none, and a clothoid has no points; both are refused before anything is written.
    if (kurvatur.GiAntall() == 0) throw Horisontalkurvatur::XTom();
    const double slutt = kurvatur.Element(kurvatur.GiAntall() - 1).toStation();
    const Element& sist = kurvatur.FinnElement(slutt);
    if (typeid(sist) == typeid(Klotoide)) throw XKlotoide(sist);
    const Point sluttpunkt = sist.GiPunkt(slutt);
    SjekkPunkt(sluttpunkt, sist);

    SkrivLinje(out, tkl::kof::Comment("Senterlinje"));
    SkrivLinje(out, tkl::kof::Program(91, "", "Start"));
    SkrivKOFVisitor visitor(out);
    kurvatur.Aksepter(visitor);
    SkrivKOFKoordinat(out, slutt, sluttpunkt, "");
    SkrivLinje(out, tkl::kof::Program(99, "", "Slutt"));
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

}  // namespace hkurv
