// DXF centre lines: LINE, ARC and the segments of LWPOLYLINE and POLYLINE of one
// layer become straights and arcs stationed one after the other (a fitted POLYLINE
// the curve its fitting made; meshes are passed over and said); the export writes
// an AC1006 drawing with a LINE or an ARC per element.

#include "alignment/horizontal/exchange/Utveksling.h"

#include "alignment/horizontal/exchange/Tekst.h"
#include "platform/InputFile.h"
#include "toolkit/dxf/BusyParser.h"
#include "toolkit/geometry/ObjectCoordinates.h"
#include "toolkit/util/PassedOver.h"
#include "toolkit/util/Placeholders.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace hkurv {

namespace {

constexpr double kGrad = 0.017453292519943295;
constexpr double kPlanToleranse = 0.0001;
constexpr double kUendelig = 3.4028234663852886e38;
// Writers give arc angles within a turn or two of 0; beyond a few turns an angle
// holds no direction a drawing means (and far out, none at all: the sine of 1e300
// degrees is noise), so such an arc is damage.
constexpr double kStoersteVinkel = 4 * 360.0;

bool Endelig(const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

std::string Tall(double verdi) {
    char tall[32];
    const auto [slutt, feil] = std::to_chars(tall, tall + sizeof tall, verdi);
    return std::string(tall, feil == std::errc() ? slutt : tall);
}

class DxfSenterlinjeLeser : public tkl::dxf::BusyParser {
public:
    DxfSenterlinjeLeser(Elementliste& ut, std::string lag, tkl::PassedOver* forbigatt, Elementsteder* steder)
        : ut_(ut), lag_(std::move(lag)), forbigatt_(forbigatt ? *forbigatt : ingen_), steder_(steder) {}

    // Notes where each entity begins, for a refusal to name its line, and counts the
    // entities of kinds a centre line is not made of.
    bool Entities(const tkl::dxf::Element& element) override {
        if (element.GroupCode() != 0) return BusyParser::Entities(element);
        // A polyline is named by its POLYLINE, not by its vertices or its end.
        if (const std::string& type = element.StringValue(); type != "VERTEX" && type != "SEQEND")
            start_ = ElementsRead();
        if (BusyParser::Entities(element)) return true;
        // A SEQEND outside a polyline closes the attributes of an INSERT, counted already.
        const std::string& type = element.StringValue();
        if (type != "ENDSEC" && type != "EOF" && type != "SEQEND") forbigatt_.Kind(type);
        return false;
    }

    // Layer names compare exactly, upper and lower case counted as different.
    bool AcceptLayer(const std::string& layer) override {
        if (lag_.empty() || layer == lag_) return true;
        ++forbigatt_.otherLayers;
        return false;
    }

    bool OnLine(const tkl::dxf::LineEntity& linje) override {
        SjekkKoordinat("LINE", 10, linje.startX);
        SjekkKoordinat("LINE", 20, linje.startY);
        SjekkKoordinat("LINE", 11, linje.endX);
        SjekkKoordinat("LINE", 21, linje.endY);
        Rett(Point(linje.startX, linje.startY), Point(linje.endX, linje.endY));
        return true;
    }

    bool OnArc(const tkl::dxf::ArcEntity& bue) override {
        const tkl::geometry::ObjectCoordinates ocs = Plan("ARC", bue.extrusionX, bue.extrusionY, bue.extrusionZ);
        SjekkKoordinat("ARC", 10, bue.centerX);
        SjekkKoordinat("ARC", 20, bue.centerY);
        const double r = bue.radius;
        if (!(r > 0.0 && r <= kStoersteRadius)) Utenfor("ARC", 40, r);
        if (!(std::fabs(bue.startAngle) <= kStoersteVinkel)) Utenfor("ARC", 50, bue.startAngle);
        if (!(std::fabs(bue.endAngle) <= kStoersteVinkel)) Utenfor("ARC", 51, bue.endAngle);
        // The arc runs counter-clockwise from group 50 to group 51 about its
        // extrusion direction; equal angles give no arc, not a whole circle.
        const double a1 = bue.startAngle * kGrad;
        double sveip = std::fmod(bue.endAngle * kGrad - a1, kTwoPi);
        if (sveip < 0.0) sveip += kTwoPi;
        if (sveip == 0.0) {
            forbigatt_.ShortSegment(0.0, kPointTolerance);
            return true;
        }
        const double a2 = a1 + sveip;
        const Point start = Verden(ocs, bue.centerX + r * std::cos(a1), bue.centerY + r * std::sin(a1), bue.centerZ);
        const Point slutt = Verden(ocs, bue.centerX + r * std::cos(a2), bue.centerY + r * std::sin(a2), bue.centerZ);
        const double lengde = sveip * r;
        if (lengde < kPointTolerance) {
            forbigatt_.ShortSegment(lengde, kPointTolerance);
            return true;
        }
        // The ends of a half circle, worked out from the centre, may lie a rounding
        // further apart than its diameter.
        const double radius = RadiusForChord(tkl::linear_algebra::Length(slutt - start), r);
        // Seen from above, an arc drawn about a downward extrusion runs clockwise: a
        // right turn.
        LeggTil(std::make_unique<Sirkelbue>(start, slutt, 0.0, 0.0, ocs.IsUpsideDown() ? radius : -radius), lengde);
        return true;
    }

    bool OnLwPolyline(const tkl::dxf::LwPolylineEntity& p) override {
        const tkl::geometry::ObjectCoordinates ocs = Plan("LWPOLYLINE", p.extrusionX, p.extrusionY, p.extrusionZ);
        Polylinje("LWPOLYLINE", p.vertices, p.flags, ocs, p.elevation);
        return true;
    }

    bool OnPolyline(const tkl::dxf::PolylineEntity& p) override {
        // A mesh describes faces, not a line: passed over, and said, as the map says it.
        if (tkl::dxf::IsMesh(p)) {
            forbigatt_.Kind("POLYLINE (flatenett)");
            return true;
        }
        // A 3-D polyline lies in world coordinates; a 2-D one in the object system of
        // its extrusion, at its elevation.
        const bool treD = (p.flags & 8) != 0;
        const tkl::geometry::ObjectCoordinates ocs =
            treD ? tkl::geometry::ObjectCoordinates(0, 0, 1) : Plan("POLYLINE", p.extrusionX, p.extrusionY, p.extrusionZ);
        Polylinje("POLYLINE", p.vertices, p.flags, ocs, p.elevation);
        return true;
    }

    // A fitted polyline is the curve its fitting made, not the frame of a spline fit.
    bool AddVertex(const tkl::dxf::VertexEntity& vertex, tkl::dxf::PolylineEntity* polyline) override {
        if (!tkl::dxf::IsCurveVertex(vertex)) return false;
        return BusyParser::AddVertex(vertex, polyline);
    }

private:
    // The line where the entity being read began (0 in a binary file, which has none).
    long Linje() const { return ReadsBinary() || start_ <= 0 ? 0 : static_cast<long>(2 * start_ - 1); }

    // Refuses what the entity holds, with the text and the entity's line.
    [[noreturn]] void Avvis(const std::string& tekst) const {
        throw tkl::dxf::ParseError(tekst, std::streampos(-1), static_cast<int>(std::min<std::int64_t>(start_, 1 << 30)),
                                   Linje());
    }

    // A number of an entity that no centre line can hold, naming the entity, the group
    // code and the number as the file has it.
    [[noreturn]] void Utenfor(const char* entitet, int gruppekode, double verdi) const {
        Avvis(tkl::FillPlaceholders(tkl::LoadStringA(kStrTallUtenfor), {entitet, Tall(verdi), std::to_string(gruppekode)}));
    }

    void SjekkKoordinat(const char* entitet, int gruppekode, double verdi) const {
        if (!(std::fabs(verdi) <= kStoersteKoordinat)) Utenfor(entitet, gruppekode, verdi);
    }

    // The object system of an entity's extrusion, which a centre line only takes when
    // its plane is the plan (seen from above or from below).
    tkl::geometry::ObjectCoordinates Plan(const char* entitet, double x, double y, double z) const {
        const tkl::geometry::ObjectCoordinates ocs(x, y, z);
        if (!ocs.IsHorizontal(kPlanToleranse)) {
            Avvis(std::string(Horisontalkurvatur::XDXFPlan().what()) + ": " + entitet + " har ekstrusjonsretningen (" +
                  Tall(x) + ", " + Tall(y) + ", " + Tall(z) + ")");
        }
        return ocs;
    }

    static Point Verden(const tkl::geometry::ObjectCoordinates& ocs, double x, double y, double z) {
        const tkl::linear_algebra::Point3 p = ocs.ToWorld(tkl::linear_algebra::Point3(x, y, z));
        return Point(p.x, p.y);
    }

    template <class Punkter>
    void Polylinje(const char* entitet, const Punkter& v, int flagg, const tkl::geometry::ObjectCoordinates& ocs,
                   double hoeyde) {
        for (const auto& punkt : v) {
            SjekkKoordinat(entitet, 10, punkt.x);
            SjekkKoordinat(entitet, 20, punkt.y);
        }
        const std::size_t n = v.size();
        // Seen from above, a bulge in a downward object system turns the other way.
        const double vending = ocs.IsUpsideDown() ? -1.0 : 1.0;
        const auto punkt = [&](const auto& p) { return Verden(ocs, p.x, p.y, hoeyde); };
        if (n == 0) return;
        // A vertex on the point of the one before is passed over: the next segment
        // starts where the line stands, with the bulge of the vertex passed over.
        Point her = punkt(v[0]);
        for (std::size_t i = 1; i < n; ++i) {
            const Point neste = punkt(v[i]);
            if (Segment(entitet, her, neste, v[i - 1].bulge * vending)) her = neste;
        }
        if (flagg & 1) Segment(entitet, her, punkt(v[0]), v[n - 1].bulge * vending);
    }

    // A segment of a polyline: a straight, or an arc when the first vertex has a
    // bulge (the tangent of a quarter of the arc's angle; positive turns left). A
    // segment between two vertices on one point has no geometry: it is passed over,
    // and counted (false).
    bool Segment(const char* entitet, const Point& p, const Point& q, double b) {
        if (b == 0.0) return Rett(p, q);
        if (UtenLengde(p, q)) return false;
        const double c = tkl::linear_algebra::Length(q - p);
        const double s = c * 0.5 * b;
        const double r = c * c / (s * 8.0) + s * 0.5;
        const double lengde = std::fabs(std::atan(b) * (r * 4.0));
        // A bulge so large that its arc has no radius a centre line can hold.
        if (!(std::fabs(r) <= kStoersteRadius) || !std::isfinite(lengde)) Utenfor(entitet, 42, b);
        // A bulge of 1 is a half circle, whose radius may come out a rounding short.
        LeggTil(std::make_unique<Sirkelbue>(p, q, 0.0, 0.0, -std::copysign(RadiusForChord(c, r), r)), lengde);
        return true;
    }

    // A straight between two points that are one is passed over like a polyline
    // segment (false).
    bool Rett(const Point& a, const Point& b) {
        if (UtenLengde(a, b)) return false;
        LeggTil(std::make_unique<Rettlinje>(a, b, 0.0, 0.0), tkl::linear_algebra::Length(b - a));
        return true;
    }

    // Whether a segment from a to b is shorter than the point tolerance (its ends are
    // one point to the reader): then it is counted as passed over.
    bool UtenLengde(const Point& a, const Point& b) {
        if (!SamePoint(a, b)) return false;
        forbigatt_.ShortSegment(tkl::linear_algebra::Length(b - a), kPointTolerance);
        return true;
    }

    // Stations follow on from the element before; numbers that are not finite are
    // damage, refused where they stand.
    void LeggTil(std::unique_ptr<Element> e, double lengde) {
        if (!std::isfinite(lengde) || !Endelig(e->startPoint()) || !Endelig(e->endPoint()))
            throw Horisontalkurvatur::XRead();
        if (auto* bue = dynamic_cast<Sirkelbue*>(e.get()); bue && !std::isfinite(bue->radius()))
            throw Horisontalkurvatur::XRead();
        e->setStations(profilnummer_, profilnummer_ + lengde);
        profilnummer_ += lengde;
        if (steder_ && Linje() > 0) (*steder_)[e.get()] = Linje();
        ut_.push_back(std::move(e));
    }

    Elementliste& ut_;
    std::string lag_;
    tkl::PassedOver ingen_;
    tkl::PassedOver& forbigatt_;
    Elementsteder* steder_;
    std::int64_t start_ = 0;
    double profilnummer_ = 0.0;
};

// --- export ------------------------------------------------------------------------

std::string Tall4(double v) { return detail::Fast(v, 4); }

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r\n\f\v");
    return s.substr(b, e - b + 1);
}

// The direction of a point seen from the centre, in degrees clockwise from +y.
double Asimut(const Point& p, const Point& c) {
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    const double cosinus = std::clamp(dy / std::sqrt(dx * dx + dy * dy), -1.0, 1.0);
    double az = std::acos(cosinus) * 360.0 / kTwoPi;
    if (dx < 0.0) az = 360.0 - az;
    return az;
}

class DXFEksportVisitor : public ConstVisitor {
public:
    DXFEksportVisitor(std::string& ut, std::string lag) : ut_(ut), lag_(std::move(lag)) {}

    void SkrivHode(const Box& b) {
        ut_ += "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1006\n9\n$CLAYER\n8\n0\n";
        if (b.maxX - b.minX > 0.0 && b.maxY - b.minY > 0.0) {
            ut_ += "9\n$EXTMIN\n10\n" + Tall4(b.minX) + "\n20\n" + Tall4(b.minY) + "\n";
            ut_ += "9\n$EXTMAX\n10\n" + Tall4(b.maxX) + "\n20\n" + Tall4(b.maxY) + "\n";
        }
        ut_ += "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n" + Trim(lag_) +
               "\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    }

    void VisitRettlinje(const Rettlinje& e) override {
        ut_ += "0\nLINE\n8\n" + lag_ + "\n";
        Par(10, e.startPoint().x);
        Par(20, e.startPoint().y);
        Par(11, e.endPoint().x);
        Par(21, e.endPoint().y);
    }

    void VisitSirkelbue(const Sirkelbue& e) override {
        const double r = e.radius();
        const Vector n = e.GiNormal(e.fromStation());
        const Point c = e.startPoint() + r * n;
        SjekkPunkt(c, e);
        const double s = 90.0 - Asimut(e.startPoint(), c);
        const double t = 90.0 - Asimut(e.endPoint(), c);
        ut_ += "0\nARC\n8\n" + lag_ + "\n";
        Par(10, c.x);
        Par(20, c.y);
        Par(40, std::fabs(r));
        // DXF arcs run counter-clockwise from group 50 to group 51.
        Par(50, r > 0.0 ? t : s);
        Par(51, r > 0.0 ? s : t);
    }

    void VisitKlotoide(const Klotoide&) override { throw std::runtime_error(kDxfKlotoideFeil); }

private:
    void Par(int kode, double verdi) { ut_ += std::to_string(kode) + "\n" + Tall4(verdi) + "\n"; }

    std::string& ut_;
    std::string lag_;
};

}  // namespace

Elementliste LesDXF(const std::filesystem::path& fil, const std::string& lag, tkl::PassedOver* forbigatt,
                    Elementsteder* steder) {
    // The limit of every centre-line file: a drawing far larger holds no centre line
    // but damage (a head followed by a gigabyte of NUL bytes).
    platform::checkInputFile(fil, platform::maxsize::kCentreLine);
    Elementliste elementer;
    DxfSenterlinjeLeser leser(elementer, lag, forbigatt, steder);
    leser.Parse(fil);
    return elementer;
}

Elementliste LesDXF(std::istream& in, std::ios_base::openmode modus, const std::string& lag,
                    tkl::PassedOver* forbigatt, Elementsteder* steder) {
    Elementliste elementer;
    DxfSenterlinjeLeser leser(elementer, lag, forbigatt, steder);
    leser.Parse(in, modus);
    return elementer;
}

void ImporterDXF(Horisontalkurvatur& kurvatur, const std::filesystem::path& fil, const std::string& lag) {
    Elementsteder linjer;
    Elementliste elementer = LesDXF(fil, lag, nullptr, &linjer);
    ErstattElementer(kurvatur, SjekkElementer(std::move(elementer), &linjer));
}

void EksporterDXF(const Horisontalkurvatur& kurvatur, std::ostream& out, const std::string& lag) {
    if (!out.good()) throw Horisontalkurvatur::XBadStream();
    if (kurvatur.HarKlotoide()) throw std::runtime_error(kDxfKlotoideFeil);
    if (detail::HarKontrolltegn(lag)) throw std::runtime_error(tkl::LoadStringA(kStrUgyldigNavn));
    // The whole drawing is made before the stream is touched, so that an element
    // that cannot be drawn leaves nothing half written.
    std::string tekst;
    DXFEksportVisitor visitor(tekst, lag);
    visitor.SkrivHode(kurvatur.GiOmraade(-kUendelig, kUendelig));
    kurvatur.Aksepter(visitor);
    tekst += "0\nENDSEC\n0\nEOF\n";
    out << tekst;
    out.flush();
    if (!out.good()) throw Horisontalkurvatur::XWrite();
}

}  // namespace hkurv
