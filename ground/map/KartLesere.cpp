// The map readers: the feature-code filter text, DXF maps and SOSI maps.

#include "alignment/horizontal/elements/Element.h"
#include "ground/map/ArcSplitter.h"
#include "ground/map/BatchHandoff.h"
#include "ground/map/DxfKartLeser.h"
#include "ground/map/Kart.h"
#include "ground/map/MapTexts.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/geometry/Geometry.h"
#include "toolkit/sosi/GraphicElement.h"
#include "toolkit/sosi/IStream.h"
#include "toolkit/sosi/SosiTexts.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <string_view>

using tkl::linear_algebra::Point;
using tkl::linear_algebra::Point3;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The filter text's reading position.
class FilterText {
public:
    explicit FilterText(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    }
    // White space, then an unsigned decimal number of 32 bits. On failure the
    // position stays at the first character after the white space.
    bool ReadNumber(std::uint32_t& value) {
        SkipSpace();
        std::size_t end = pos_;
        std::uint64_t v = 0;
        while (end < text_.size() && IsDigit(text_[end])) {
            v = v * 10 + static_cast<std::uint64_t>(text_[end] - '0');
            if (v > std::numeric_limits<std::uint32_t>::max()) return false;
            ++end;
        }
        if (end == pos_) return false;
        value = static_cast<std::uint32_t>(v);
        pos_ = end;
        return true;
    }
    // Blanks, then the character c (taken), or nothing taken at all.
    bool Take(char c) {
        std::size_t at = pos_;
        while (at < text_.size() && IsSpace(text_[at])) ++at;
        if (at < text_.size() && text_[at] == c) {
            pos_ = at + 1;
            return true;
        }
        return false;
    }
    std::size_t Position() const { return pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Whether every point has the height of the one before (a NaN height makes it false).
bool Flat(const std::vector<Point3>& points) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!(points[i].z == points[i - 1].z)) return false;
    }
    return true;
}

// The lines of a SOSI map, their points put into their curves apart (BatchHandoff):
// the reader makes each curve in file order with room for its points, in a pool of
// their own, and hands the points on. In a big map the first write to that memory
// costs as much as reading the points; this way it goes on beside the reading.
class SosiLines {
public:
    // Appends to `kurver` the curve of a line of `points` (two or more), made in
    // `pool`: a contour at their height when all heights are equal, else a terrain
    // line. Its points, and its box, follow by Finish.
    void Add(std::vector<std::unique_ptr<Kart::Kurve>>& kurver, std::uint32_t code, const std::vector<Point3>& points,
             CurvePool& pool) {
        const bool flat = Flat(points);
        // Kept before it is handed on: a curve the thread fills never goes before the
        // thread has stopped.
        Kart::Kurve& made =
            *kurver.emplace_back(Kart::Kurve::MedPlass(code, flat, points.front().z, points.size(), pool, *points_));
        Batch& batch = handoff_.Current();
        const std::size_t first = batch.points.size();
        batch.points.insert(batch.points.end(), points.begin(), points.end());
        batch.lines.push_back({&made, first, points.size(), flat});
        if (batch.points.size() >= kBatchPoints) handoff_.Hand();
    }

    // Returns once every curve made has its points and its box.
    void Finish() { handoff_.Finish(); }

private:
    static constexpr std::size_t kBatchPoints = 16384;

    struct Line {
        Kart::Kurve* curve;
        std::size_t first;  // in the batch's points
        std::size_t count;
        bool flat;
    };
    struct Batch {
        Batch() { points.reserve(kBatchPoints); }
        bool Empty() const { return lines.empty(); }
        void Clear() {
            lines.clear();
            points.clear();
        }
        std::vector<Line> lines;
        std::vector<Point3> points;
    };

    static void Run(const Batch& batch) {
        for (const Line& line : batch.lines) {
            const Point3* const p = batch.points.data() + line.first;
            if (line.flat) {
                auto& contour = static_cast<Kart::Hoeydekurve&>(*line.curve);
                for (std::size_t i = 0; i < line.count; ++i) contour.TilfoeyPunkt(Point(p[i].x, p[i].y));
            } else {
                auto& terrain = static_cast<Kart::Terrenglinje&>(*line.curve);
                for (std::size_t i = 0; i < line.count; ++i) terrain.TilfoeyPunkt(p[i]);
            }
            line.curve->BeregnUtstrekning();
        }
    }

    CurvePool::Hold points_;
    BatchHandoff<Batch> handoff_{&SosiLines::Run};  // last: stopped before the rest goes
};

// The curve of a SOSI arc (BUE or BUEP): the start point, the points between at equal
// arc lengths with heights interpolated, the end point. A positive radius turns
// clockwise. An arc whose ends have one height is a contour.
std::unique_ptr<Kart::Kurve> SosiArc(std::uint32_t code, const tkl::sosi::Arc& bue, ArcSplitter& splitter,
                                     int tooMany, std::int64_t position, CurvePool& pool) {
    const Point start(bue.start.x, bue.start.y);
    const Point end(bue.end.x, bue.end.y);
    const double c = std::hypot(end.x - start.x, end.y - start.y);
    const double r = hkurv::RadiusForChord(c, bue.radius);
    const double d = std::acos(std::min(c / (2.0 * r), 1.0));
    const double minor = (kPi - 2.0 * d) * r;
    const double length = bue.large ? kTwoPi * r - minor : minor;
    std::size_t n = 1;
    try {
        n = splitter.Pieces(length, r);
    } catch (const ArcSplitter::XTooMany& e) {
        throw tkl::sosi::Error(e.wholeReading ? kTextReadingTooManyPoints : tooMany, position);
    }
    const bool left = bue.radius < 0.0;
    Point centre;
    if (n > 1) {
        centre = tkl::geometry::CircleCentre(start, end, r, left, bue.large);
        if (!std::isfinite(centre.x) || !std::isfinite(centre.y))
            throw tkl::sosi::Error(tkl::sosi::kTextArcChordTooLong, position);
    }
    auto at = [&](std::size_t i) {
        return tkl::geometry::ArcPoint(static_cast<double>(i) * length / static_cast<double>(n), start, centre, r,
                                       left);
    };
    // Heights between two equal ones stay equal.
    if (bue.start.z == bue.end.z) {
        std::pmr::vector<Point> points(&pool);
        points.reserve(n + 1);
        points.push_back(start);
        for (std::size_t i = 1; i < n; ++i) points.push_back(at(i));
        points.push_back(end);
        return MakeInPool<Kart::Hoeydekurve>(pool, code, bue.start.z, std::move(points));
    }
    std::pmr::vector<Point3> points(&pool);
    points.reserve(n + 1);
    points.push_back(bue.start);
    for (std::size_t i = 1; i < n; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(n);
        const Point p = at(i);
        points.emplace_back(p.x, p.y, bue.start.z + (bue.end.z - bue.start.z) * f);
    }
    points.push_back(bue.end);
    return MakeInPool<Kart::Terrenglinje>(pool, code, std::move(points));
}

}  // namespace

FeatureCodeRanges Kart::LesTemakodeIntervaller(std::string_view tekst, std::size_t* stopp) {
    FeatureCodeRanges ranges;
    FilterText text(tekst);
    for (;;) {
        std::uint32_t a = 0;
        if (!text.ReadNumber(a)) break;
        if (text.Take('-')) {
            std::uint32_t b = 0;
            if (!text.ReadNumber(b)) {
                ranges.push_back({a, a});
                break;
            }
            ranges.push_back({a, b == 0 ? a : b});
        } else {
            ranges.push_back({a, a});
        }
        text.Take(',');
    }
    // Blanks at the end are understood.
    text.SkipSpace();
    if (stopp) *stopp = text.Position();
    return ranges;
}

void Kart::LesDxf(Kart& kart, const std::filesystem::path& fil, const FeatureCodeRanges& koder, double maksAvvik,
                  bool supplering, tkl::PassedOver* forbigatt) {
    std::vector<std::unique_ptr<Kurve>> kurver;
    CurvePool::Hold pool;
    DxfKartLeser leser(kurver, koder, maksAvvik, *pool, forbigatt);
    leser.Parse(fil);
    kart.TaImotBoksede(std::move(kurver), supplering);
}

void Kart::LesDxf(Kart& kart, std::istream& in, std::ios_base::openmode modus, const FeatureCodeRanges& koder,
                  double maksAvvik, bool supplering, tkl::PassedOver* forbigatt) {
    std::vector<std::unique_ptr<Kurve>> kurver;
    CurvePool::Hold pool;
    DxfKartLeser leser(kurver, koder, maksAvvik, *pool, forbigatt);
    leser.Parse(in, modus);
    kart.TaImotBoksede(std::move(kurver), supplering);
}

void Kart::LesSosi(Kart& kart, std::istream& in, const FeatureCodeRanges& koder,
                   const std::filesystem::path& temakodeMappe, double maksAvvik, bool supplering,
                   tkl::PassedOver* forbigatt) {
    tkl::PassedOver ingen;
    tkl::PassedOver& forbi = forbigatt ? *forbigatt : ingen;
    tkl::busy::InputSection progress(in);
    tkl::sosi::IStream sosi(in, temakodeMappe);
    ArcSplitter splitter(maksAvvik);
    std::vector<std::unique_ptr<Kurve>> kurver;
    CurvePool::Hold pool;
    std::vector<Point3> buffer;  // the points of one line, kept from object to object
    // After the curves: stopped before they go, if the reading fails.
    SosiLines linjer;
    // An arc is boxed as it is made, while its points are at hand.
    tkl::sosi::Element element;
    // The stream reports the progress (and meets a cancellation) each time it reads a
    // block; asking the file for its position at every element would cost a system
    // call each and tell nothing new. A file that ends before ".SLUTT" has lost its end
    // (and maybe more): Read refuses it at its end.
    for (element.Read(sosi); element.Name() != std::string_view("SLUTT"); element.Read(sosi)) {
        // Attributes of the objects that are passed over come here and are skipped.
        if (element.Level() != 1) continue;
        const std::string& navn = element.Name();
        const std::int64_t position = sosi.Tell();
        if (navn == "LINJE" || navn == "KURVE") {
            tkl::sosi::PointSet linje(navn, 1);
            buffer.clear();
            linje.points.swap(buffer);
            linje.ReadBody(sosi);
            linje.points.swap(buffer);
            const auto code = static_cast<std::uint32_t>(linje.featureCode);
            if (!Passes(koder, code)) {
                ++forbi.otherLayers;
            } else if (buffer.size() > 1) {
                linjer.Add(kurver, code, buffer, *pool);
            } else {
                forbi.Kind(navn + " med ett punkt");
            }
        } else if (navn == "BUE") {
            tkl::sosi::Arc bue(navn, 1);
            bue.ReadBody(sosi);
            const auto code = static_cast<std::uint32_t>(bue.featureCode);
            if (Passes(koder, code)) {
                kurver.push_back(SosiArc(code, bue, splitter, kTextBueTooManyPoints, position, *pool));
                kurver.back()->BeregnUtstrekning();
            } else {
                ++forbi.otherLayers;
            }
        } else if (navn == "BUEP") {
            tkl::sosi::ArcP bue(navn, 1);
            bue.ReadBody(sosi);
            const auto code = static_cast<std::uint32_t>(bue.featureCode);
            if (Passes(koder, code)) {
                kurver.push_back(SosiArc(code, bue, splitter, kTextBuepTooManyPoints, position, *pool));
                kurver.back()->BeregnUtstrekning();
            } else {
                ++forbi.otherLayers;
            }
        } else if (navn != "HODE") {
            // Points, texts, areas, clothoids, and objects whose name was damaged.
            forbi.Kind(navn);
        }
    }
    linjer.Finish();
    kart.TaImotBoksede(std::move(kurver), supplering);
}
