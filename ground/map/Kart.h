#pragma once
// The background map of a project: an ordered list of map curves, each with a feature
// code, read from DXF and SOSI survey files. A contour (Hoeydekurve) has one height
// for all its points, a terrain line (Terrenglinje) a height per point. Coordinates
// are metres, x east and y north.
//
// The project document owns the one map and stores it in the project file ("KART"
// with its "KOTE" and "HKUR" curves). The plan view draws it; the terrain along the
// centre line (BeregnLengdeprofil) and across a cross-section line
// (BeregnTverrprofil) are taken from it.
//
// Curves stay in the order they were added: nothing is sorted, merged or thinned,
// and that order decides ties in the terrain operations. Both terrain operations look
// up the map's segments in a spatial index built on first use and dropped whenever
// the curve list changes; they give exactly what a scan of every segment in map order
// gives.
//
// A point whose height is exactly kNoHeight (-9999, what a SOSI line without height
// gets) has no height: a curve with such a point stays on the map and is drawn, but
// gives no terrain.
//
// Reading a map, from a stored project or from a DXF or SOSI file, is all or nothing:
// a failure leaves the map as it was.

#include "core/persistent/ClassDeclaration.h"
#include "ground/map/CurvePool.h"
#include "ground/map/FeatureCodeRanges.h"
#include "ground/map/ProfileLine.h"
#include "toolkit/geometry/Geometry.h"
#include "toolkit/geometry/LinearAlgebra.h"
#include "toolkit/util/PassedOver.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ios>
#include <iosfwd>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Horisontalkurvatur;
class SegmentIndex;

class Kart : public Persistent::Class {
public:
    class Kurve;
    class Hoeydekurve;
    class Terrenglinje;

    // A box of plan coordinates.
    struct Omraade {
        double minX = 0.0;
        double minY = 0.0;
        double maxX = 0.0;
        double maxY = 0.0;

        friend bool operator==(const Omraade&, const Omraade&) = default;
    };

    // A cross-section line: the point P on the centre line, the direction D along the
    // line (the callers pass the alignment's unit normal) and the offset limits.
    // Offsets are distances from P, negative where (I - P)·D < 0.
    struct CrossingContext {
        ProfileLine& result;
        tkl::linear_algebra::Point point;
        tkl::linear_algebra::Vector direction;
        double lower = 0.0;
        double upper = 0.0;
    };

    // A failure while crossings were taken: "Skjaeringsfeil: " and the kind, with the
    // map segment being crossed (start point and end minus start) and its curve's
    // feature code.
    class XSkjaering : public std::runtime_error {
    public:
        XSkjaering(const std::string& kind, const tkl::geometry::Line& segment, int temakode);
        const tkl::geometry::Line& GiSegment() const { return segment_; }
        int GiTemakode() const { return temakode_; }

    private:
        tkl::geometry::Line segment_;
        int temakode_;
    };
    // Along the centre line ("Lengdeprofil").
    class XLengdeprofil : public XSkjaering {
    public:
        XLengdeprofil(const tkl::geometry::Line& segment, int temakode);
    };
    // Along a straight continuation of the centre line before its start or after its
    // end, with that continuation (its point and direction).
    class XLengdeprofilEkstra : public XLengdeprofil {
    public:
        XLengdeprofilEkstra(const tkl::geometry::Line& segment, int temakode, const tkl::geometry::Line& ray);
        const tkl::geometry::Line& GiStraale() const { return ray_; }

    private:
        tkl::geometry::Line ray_;
    };
    // Across a cross-section line ("Tverrprofil"), with the line's point P.
    class XTverrprofil : public XSkjaering {
    public:
        XTverrprofil(const tkl::geometry::Line& segment, int temakode, const tkl::linear_algebra::Point& punkt);
        const tkl::linear_algebra::Point& GiPunkt() const { return punkt_; }

    private:
        tkl::linear_algebra::Point punkt_;
    };

    // The height of a point without height.
    static constexpr double kNoHeight = -9999.0;
    // The smallest deviation of arc points from their arc; smaller ones are raised.
    static constexpr double kSmallestDeviation = 0.01;
    // An arc that would need more points than this is refused.
    static constexpr std::size_t kMaxArcPoints = 1000000;
    // One reading makes at most this many arc points in all; past it the file is
    // refused, so that a short file cannot fill the memory.
    static constexpr std::size_t kMaxArcPointsPerReading = 20000000;

    Kart();
    ~Kart() override;
    Kart(const Kart&) = delete;
    Kart& operator=(const Kart&) = delete;

    // Deletes every curve.
    void Toem();
    // Computes the curve's box (unless it is that of its points already) and appends
    // it; the map owns it from then on.
    void TilfoeyKurve(std::unique_ptr<Kurve> kurve);
    // Appends the curves in order, after deleting the present ones unless
    // `supplering`. Each curve's box is computed first where it is not already.
    void TilfoeyKurver(std::vector<std::unique_ptr<Kurve>> kurver, bool supplering);
    // Takes every curve out of the map, in order; the map is left empty.
    std::vector<std::unique_ptr<Kurve>> TaKurver();

    // The union of the curves' boxes; (0, 0, 0, 0) when the map has no curve.
    Omraade GiUtstrekning() const;
    // The curves' boxes in the order of the curves, side by side: a drawing that
    // drops the curves outside its window looks at these instead of at every curve.
    const std::vector<Omraade>& GiOmraader() const;
    std::size_t GiAntall() const { return kurver_.size(); }
    // Curve i in the order of addition (i < GiAntall()).
    const Kurve& GiKurve(std::size_t i) const { return *kurver_[i]; }

    // --- readers (KartLesere.cpp) ----------------------------------------------
    // Reads a filter text: numbers and ranges "a-b" separated by commas, white space
    // allowed before every number, "," and "-". "a-" and "a-0" stand for a alone.
    // Reading stops at the first character where a number is expected and none
    // stands, keeping what came before; `stopp`, when given, gets that character's
    // index (the text's length when all of it was understood).
    static FeatureCodeRanges LesTemakodeIntervaller(std::string_view tekst, std::size_t* stopp = nullptr);
    // Reads the LINE, ARC, LWPOLYLINE and POLYLINE entities whose layer code passes
    // the filter from a DXF file, text or binary (DxfKartLeser). Arcs become points
    // within the deviation (at least kSmallestDeviation). The map is cleared first
    // unless `supplering`; a failure (tkl::dxf::Error or ParseError, with the
    // element number) changes nothing. What the file held and the reader passed over
    // (entities of other kinds, of other codes) is counted in `forbigatt` when given.
    static void LesDxf(Kart& kart, const std::filesystem::path& fil, const FeatureCodeRanges& koder, double maksAvvik,
                       bool supplering, tkl::PassedOver* forbigatt = nullptr);
    // The same from a stream; std::ios_base::binary in `modus` reads the binary form.
    static void LesDxf(Kart& kart, std::istream& in, std::ios_base::openmode modus, const FeatureCodeRanges& koder,
                       double maksAvvik, bool supplering, tkl::PassedOver* forbigatt = nullptr);
    // Reads the LINJE, KURVE, BUE and BUEP objects whose feature code passes the
    // filter from a SOSI file, up to ".SLUTT", with the feature-code register of the
    // file's SOSI version from `temakodeMappe`. The map is cleared first unless
    // `supplering`; a failure (tkl::sosi::Error with the byte position, also for a
    // file that ends before ".SLUTT") changes nothing. The objects of other kinds (by
    // name) and of other codes, and lines of a single point, are counted in
    // `forbigatt` when given.
    static void LesSosi(Kart& kart, std::istream& in, const FeatureCodeRanges& koder,
                        const std::filesystem::path& temakodeMappe, double maksAvvik, bool supplering,
                        tkl::PassedOver* forbigatt = nullptr);

    // --- terrain (Terreng.cpp) -------------------------------------------------
    // Where a curve meets a line at one of its vertices, or at a joint or an end of the
    // centre line, both operations count the crossing once and a touch never, by the
    // one rule of core/numformat/Crossing.h.
    //
    // Adds (station, height) where the curves with passing codes cross the centre
    // line and its straight continuations before its start and after its end, one
    // point per station, then trims the ends so that at most one point lies at or
    // beyond each end (two when that is all). Crossing errors become XLengdeprofil
    // or XLengdeprofilEkstra; the points added before stay.
    void BeregnLengdeprofil(ProfileLine& resultat, const FeatureCodeRanges& koder,
                            const Horisontalkurvatur& kurvatur) const;
    // Adds (offset, height) where the curves with passing codes cross the line
    // through `punkt` along `retning`: every crossing strictly between the limits,
    // and on each side the one nearest beyond its limit, however far off. Crossing
    // errors become XTverrprofil; the points added before stay.
    void BeregnTverrprofil(ProfileLine& resultat, const FeatureCodeRanges& koder, const tkl::linear_algebra::Point& punkt,
                           const tkl::linear_algebra::Vector& retning, double nedre, double oevre) const;

    // --- stored form ("KART" 1) --------------------------------------------------
    // A map is never copied.
    TAVO_PERSISTENT_NOT_COPIED(Persistent::tags::KART, 1)
    void Write(Persistent::TOStream& out) const override;
    // Replaces the curves by the stored ones; all or nothing.
    void Read(Persistent::TIStream& in) override;

private:
    // TilfoeyKurver for curves known to be there, each with its box computed: the
    // readers box every curve as they make it, and a big map's curves lie far apart in
    // memory, so a pass to ask each again would cost a cache miss a curve.
    void TaImotBoksede(std::vector<std::unique_ptr<Kurve>> kurver, bool supplering);
    // The spatial index of the segments, built on first use.
    const SegmentIndex& Indeks() const;
    // The curves have changed: what is kept of them is made again when next asked.
    void Endret();

    std::vector<std::unique_ptr<Kurve>> kurver_;
    mutable std::unique_ptr<SegmentIndex> indeks_;
    // GiUtstrekning's and GiOmraader's answers, kept: a plan window asks for them at
    // every repaint, and a big map's curves lie far apart in memory (a cache miss a
    // curve). The boxes are made when first asked for after a change.
    mutable std::optional<Omraade> utstrekning_;
    mutable std::vector<Omraade> omraader_;
};

// A curve of the map: its feature code, its box and its points. The box is computed
// by BeregnUtstrekning, which the map runs when it takes a curve; until then it is
// unbounded.
//
// A curve lives on the heap, or in a pool of the import that made it
// (`new (pool) Hoeydekurve(...)`, its points in that pool or another); `delete` gives
// it back to where it came from.
class Kart::Kurve : public Persistent::Class {
public:
    ~Kurve() override;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, CurvePool& pool);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, CurvePool& pool) noexcept;

    // A curve for a map reader to fill later (TilfoeyPunkt), made in `pool`: a contour
    // at `hoeyde` when `flat`, else a terrain line, with room for `plass` points taken
    // from `punktpool` and no point yet.
    static std::unique_ptr<Kurve> MedPlass(std::uint32_t temakode, bool flat, double hoeyde, std::size_t plass,
                                           CurvePool& pool, CurvePool& punktpool);

    std::uint32_t GiTemakode() const { return temakode_; }
    // The box as last computed (minimum x, minimum y, maximum x, maximum y).
    const Omraade& GiOmraade() const { return omraade_; }
    // False when a point has the height kNoHeight; known once the box is computed.
    bool HarHoeyder() const { return harHoeyder_; }
    // Whether the box is that of the present points: computed since the points last
    // changed. The map computes only the boxes that are not, so that a reader that
    // boxes each curve as it makes it spares the map a second pass over every point.
    bool ErUtstrekningBeregnet() const { return utstrekningBeregnet_; }

    virtual std::size_t GiAntallPunkter() const = 0;
    // Point i as (x, y, height).
    virtual tkl::linear_algebra::Point3 GiPunkt(std::size_t i) const = 0;
    // The height at a point I on the segment from point i - 1 to point i.
    virtual double GiHoeyde(std::size_t i, const tkl::linear_algebra::Point& punkt) const;

    // Adds the curve's crossings with the context's line to its result (every
    // segment in order).
    virtual void TilfoeySkjaeringer(const CrossingContext& snitt) const;
    // The same for the one segment from point i - 1 to point i (0 < i < count).
    void TilfoeySkjaering(const CrossingContext& snitt, std::size_t i) const;

    // Computes the box and whether every point has a height. A curve without points
    // gets the inverted box (+max, +max, -max, -max).
    virtual void BeregnUtstrekning();

protected:
    Kurve() = default;
    explicit Kurve(std::uint32_t temakode) : temakode_(temakode) {}
    Kurve(const Kurve&) = default;
    Kurve& operator=(const Kurve&) = default;

    // Sets what BeregnUtstrekning computes.
    void SettUtstrekning(const Omraade& omraade, bool harHoeyder) {
        omraade_ = omraade;
        harHoeyder_ = harHoeyder;
        utstrekningBeregnet_ = true;
    }
    // The points have changed: the box is to be computed again.
    void GlemUtstrekning() { utstrekningBeregnet_ = false; }

    // The curve part, a nested "KURV" 1 object holding the feature code.
    void SkrivKurvedel(Persistent::TOStream& out) const;
    void LesKurvedel(Persistent::TIStream& in);

private:
    std::uint32_t temakode_ = 0;
    bool harHoeyder_ = true;  // beside the code, where it costs no room
    bool utstrekningBeregnet_ = false;
    Omraade omraade_{-3.4028234663852886e38, -3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38};
};

// A contour line: plan points that share one height.
class Kart::Hoeydekurve final : public Kart::Kurve {
public:
    Hoeydekurve() = default;
    // Takes the points with their storage (a pool's, as the map readers make them).
    Hoeydekurve(std::uint32_t temakode, double hoeyde, std::pmr::vector<tkl::linear_algebra::Point>&& punkter = {});
    // A copy of the points on the heap.
    Hoeydekurve(std::uint32_t temakode, double hoeyde, std::span<const tkl::linear_algebra::Point> punkter);

    double GiHoeyde() const { return hoeyde_; }
    const std::pmr::vector<tkl::linear_algebra::Point>& GiPunkter() const { return punkter_; }
    void TilfoeyPunkt(const tkl::linear_algebra::Point& punkt) {
        punkter_.push_back(punkt);
        GlemUtstrekning();
    }

    std::size_t GiAntallPunkter() const override { return punkter_.size(); }
    tkl::linear_algebra::Point3 GiPunkt(std::size_t i) const override {
        return {punkter_[i].x, punkter_[i].y, hoeyde_};
    }
    double GiHoeyde(std::size_t, const tkl::linear_algebra::Point&) const override { return hoeyde_; }
    void BeregnUtstrekning() override;

    // "KOTE" 2: the curve part, the height, the origin and the points in whole
    // centimetres from it; written as version 1 (the points as doubles) when a
    // coordinate would not come back exactly from centimetres.
    TAVO_PERSISTENT(Persistent::tags::KOTE, 2)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    double hoeyde_ = 0.0;
    std::pmr::vector<tkl::linear_algebra::Point> punkter_;
};

// A terrain line: points with their own heights.
class Kart::Terrenglinje final : public Kart::Kurve {
public:
    Terrenglinje() = default;
    // Takes the points with their storage (a pool's, as the map readers make them).
    explicit Terrenglinje(std::uint32_t temakode, std::pmr::vector<tkl::linear_algebra::Point3>&& punkter = {});
    // A copy of the points on the heap.
    Terrenglinje(std::uint32_t temakode, std::span<const tkl::linear_algebra::Point3> punkter);

    const std::pmr::vector<tkl::linear_algebra::Point3>& GiPunkter() const { return punkter_; }
    void TilfoeyPunkt(const tkl::linear_algebra::Point3& punkt) {
        punkter_.push_back(punkt);
        GlemUtstrekning();
    }
    // True when the line has at most one point or every height equals the one before
    // exactly (a NaN height makes it false).
    bool ErFlat() const;
    // A new contour of the same feature code at the height, through the plan points;
    // its box is unbounded until computed.
    std::unique_ptr<Hoeydekurve> TilHoeydekurve(double hoeyde) const;

    std::size_t GiAntallPunkter() const override { return punkter_.size(); }
    tkl::linear_algebra::Point3 GiPunkt(std::size_t i) const override { return punkter_[i]; }
    void BeregnUtstrekning() override;

    // "HKUR" 2: the curve part, the origin and the points in whole centimetres from
    // it; written as version 1 (the points as doubles) when a value would not come
    // back exactly from centimetres.
    TAVO_PERSISTENT(Persistent::tags::HKUR, 2)
    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

private:
    std::pmr::vector<tkl::linear_algebra::Point3> punkter_;
};
