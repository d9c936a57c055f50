/*
 * Turns a computed road construction into DXF, KOF or LandXML text. EksporterTilFil is the way in
 * for a file: it checks the basis, picks a writer from the extension and runs it inside
 * eksport::SkrivFil. The DXF and LandXML writers take their lines from the finished curves of the
 * calculation, so that must be done first; the KOF writer, the slope ticks and the station labels
 * instead go back to the cross-section table and compute the sections they need. A DXF without
 * smoothing recomputes the shared calculation and leaves it marked as not done.
 */
#include "project/export/KonstruksjonEksport.h"

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "core/numformat/Stasjon.h"
#include "cross_section/model/road_profile/CrossSectionTable.h"
#include "cross_section/model/road_profile/SlopeTickWalk.h"
#include "cross_section/model/road_profile/Vegprofil.h"
#include "project/export/DXFEksport.h"
#include "project/document/Parsell.h"
#include "project/export/EksportFil.h"
#include "platform/Text.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/busy/Busy.h"
#include "toolkit/kof/Kof.h"
#include "toolkit/util/NumberText.h"
#include "typical_section/model/Normalprofil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace konstruksjon {

namespace {

using DXFEksport::Punkt;

// A progress section whose constructor takes its share and the whole it is a share of, as
// SkrivDXF's 6, 6, 3 and 1 against their sum.
class Fremdrift : public tkl::busy::Section {
public:
    using Section::Section;
    void Steg(int del, int helhet) { Update(del, helhet); }
};

// The largest float, as the start value of the extents in SkrivDXF. An extent that still equals it
// exactly has met no point, so the same constant must be used for the start and for the test.
constexpr double kStart = 3.4028234663852886e38;

// Keeps only the coordinates; the station and the offset of the curve point are dropped.
Punkt Til(const CurvePoint& p) { return Punkt{p.x, p.y, p.z}; }
std::vector<Punkt> Til(const std::vector<CurvePoint>& v) {
    std::vector<Punkt> r;
    r.reserve(v.size());
    for (const auto& p : v) r.push_back(Til(p));
    return r;
}

// Remembers the names written to the LAYER table, so that a name stands there once
// (DXF layer names are case-insensitive).
class Lagtabell {
public:
    explicit Lagtabell(std::ostream& ut) : ut_(ut) {}
    // The key is the trimmed name followed by the trimmed suffix, with a to z in upper case:
    // "Skulder" with "_V" and "SKULDER" with "_v" both give "SKULDER_V", and only the first gets
    // an entry, with its colour. An empty name writes nothing, even with a suffix.
    void Skriv(std::string_view navn, std::string_view suffiks, int farge) {
        const std::string n = DXFEksport::Trimmet(navn);
        if (n.empty()) return;
        std::string noekkel = n + DXFEksport::Trimmet(suffiks);
        // Folded by hand so that the locale has no say; bytes outside a to z are compared as they
        // stand.
        for (char& c : noekkel)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!skrevet_.insert({noekkel, 0}).second) return;
        DXFEksport::SkrivLag(ut_, navn, suffiks, farge);
    }

private:
    // Held by reference: the stream must outlive the table.
    std::ostream& ut_;
    std::map<std::string, int> skrevet_;
};

// The themes that get a LAYER entry on each side, with their colours.
constexpr std::array<std::pair<int, int>, 11> kSidesett = {{{4, 9},
                                                            {6, 252},
                                                            {12, 253},
                                                            {13, 252},
                                                            {16, 40},
                                                            {17, 150},
                                                            {18, 150},
                                                            {19, 8},
                                                            {20, 9},
                                                            {21, 62},
                                                            {22, 62}}};

// Marks the project calculation as not done when the export ends (the construction
// was computed without densification for it).
class BeregningsVakt {
public:
    explicit BeregningsVakt(ConstructionCalculation& b) : b_(b) {}
    // Runs when a writer throws too, so a cancelled or failed export does not leave the
    // undensified curves standing as the finished calculation.
    ~BeregningsVakt() { b_.Ugyldiggjoer(); }
    BeregningsVakt(const BeregningsVakt&) = delete;
    BeregningsVakt& operator=(const BeregningsVakt&) = delete;

private:
    ConstructionCalculation& b_;
};

// Run first by every writer that takes a Grunnlag, since they dereference these four without
// further tests. The function `hvorfor` is not required; IkkeBeregnetTekst copes without it.
void Sjekk(const Grunnlag& g) {
    if (!g.beregning || !g.tabell || !g.kurvatur || !g.normalprofil)
        throw std::invalid_argument("konstruksjon::Grunnlag is incomplete");
}

}  // namespace

// The side is ignored for theme 23, the centre line, which belongs to neither. Returns the first
// match or null; the pointer goes into the vector and dies with a change to it.
const Konstruksjonskurve* FinnKurve(const std::vector<Konstruksjonskurve>& kurver, int temaindeks, int side) {
    for (const auto& k : kurver)
        if (k.temaindeks == temaindeks && (temaindeks == 23 || k.side == side)) return &k;
    return nullptr;
}

// --- DXF ---------------------------------------------------------------------------

namespace {

// One chosen tick: the row in the table, its station, and whether the tick is long.
struct Symbolikkprofil {
    unsigned indeks;
    double stasjon;
    bool lang;
};

// The station table as the slope-tick walk the plan takes too sees it: the nearest
// cross-section to each walk station (the first of the nearest), and the next
// station above a row's. A table in rising order (as the project keeps it) is walked
// once along the walk stations; any other is searched whole, as the nearest is
// defined.
class Symbolikkgang : public SlopeTickWalk {
public:
    // Copies the stations once, so the table must not change while the walk runs.
    explicit Symbolikkgang(CrossSectionTable& t) : t_(t), s_(t.GiAntall()) {
        for (unsigned i = 0; i < s_.size(); ++i) s_[i] = t.GiProfilnummer(i);
        // The comparison with itself is false only for a NaN. A NaN further down fails the <=
        // test, so a table holding one anywhere is searched whole.
        stigende_ = !s_.empty() && s_[0] == s_[0];
        for (std::size_t i = 1; i < s_.size() && stigende_; ++i) stigende_ = s_[i - 1] <= s_[i];
    }
    // Not to be called on an empty table; VelgSymbolikkprofiler asks Tom first. These are the
    // first and last rows' stations, which are the lowest and highest only in a rising table.
    double Foerste() const { return s_.front(); }
    double Siste() const { return s_.back(); }
    bool Tom() const { return s_.empty(); }
    std::vector<Symbolikkprofil> valgt;

    // Returns a row, or -1 for an empty table. With rising stations and targets that do not fall,
    // the cursor neste_ only moves forward, so a whole walk passes over the table once instead of
    // once per target.
    int Naermeste(double soekt) override {
        const unsigned n = static_cast<unsigned>(s_.size());
        if (n == 0) return -1;
        // Written as a negated >= so that a NaN target also takes the full search, as does a
        // target below the previous one.
        if (!stigende_ || !(soekt >= forrigeMaal_)) {
            unsigned best = 0;
            double avstand = std::fabs(s_[0] - soekt);
            for (unsigned i = 1; i < n; ++i) {
                const double d = std::fabs(s_[i] - soekt);
                // Strictly less, so the first of equally near rows is kept.
                if (d < avstand) {
                    avstand = d;
                    best = i;
                }
            }
            // The cursor may now be past the next target, so the forward walk starts again from
            // the top.
            neste_ = 0;
            forrigeMaal_ = -std::numeric_limits<double>::infinity();
            return static_cast<int>(best);
        }
        forrigeMaal_ = soekt;
        while (neste_ < n && s_[neste_] < soekt) ++neste_;
        // The distance falls to the target and rises after it: the nearest is the
        // station before it or the one after, the earlier on a tie, and of equal
        // stations the first.
        unsigned best = neste_;
        // With stations 0, 10, 20 and target 15 the cursor stops at row 2; both distances are 5
        // and the tie goes to row 1. Target 17 gives 7 against 3 and keeps row 2. A target above
        // the last station leaves the cursor at n, where only the row before exists, so that test
        // must come first.
        if (neste_ == n || (neste_ > 0 && std::fabs(s_[neste_ - 1] - soekt) <= std::fabs(s_[neste_] - soekt))) {
            // Stepping back may land on the last of several equal stations: with 0, 10, 10, 20 and
            // target 12 it lands on row 2, and the loop moves it to row 1. A row at the cursor
            // needs no such step, as everything before it is below the target.
            best = neste_ - 1;
            while (best > 0 && s_[best - 1] == s_[best]) --best;
        }
        return static_cast<int>(best);
    }
    bool Beregnet(int rad) override { return t_.BeregnTverrprofil(static_cast<unsigned>(rad)); }
    double Stasjon(int rad) override { return s_[static_cast<std::size_t>(rad)]; }
    // The nearest station strictly above the row's, so repeated stations are passed over: row 1 of
    // 0, 10, 10, 20 gives 20. Empty when nothing lies higher.
    std::optional<double> NesteStasjon(int rad) override {
        const double her = s_[static_cast<std::size_t>(rad)];
        std::optional<double> over;
        if (stigende_) {
            for (std::size_t j = static_cast<std::size_t>(rad) + 1; j < s_.size() && !over; ++j)
                if (s_[j] > her) over = s_[j];
            return over;
        }
        // Without an order the lowest of the higher stations has to be picked from the whole
        // table.
        for (double x : s_)
            if (x > her && (!over || x < *over)) over = x;
        return over;
    }
    // Nothing is drawn here: the walk's choice is collected, and SkrivSymbolikk draws from it
    // afterwards.
    void Tegn(int rad, bool lang) override {
        valgt.push_back({static_cast<unsigned>(rad), s_[static_cast<std::size_t>(rad)], lang});
    }

private:
    CrossSectionTable& t_;
    std::vector<double> s_;
    // True only for a non-empty table without a falling step or a NaN; equal neighbours are
    // allowed.
    bool stigende_ = false;
    unsigned neste_ = 0;  // the first station not below the last walk station
    // The last target of the forward walk; minus infinity lets any number start it.
    double forrigeMaal_ = -std::numeric_limits<double>::infinity();
};

// The cross-sections of the slope ticks with their rows: the one nearest to every
// tenth metre (the first of the nearest), the long and short ticks in turn.
std::vector<Symbolikkprofil> VelgSymbolikkprofiler(CrossSectionTable& t, std::size_t maksSteg = SIZE_MAX) {
    Symbolikkgang gang(t);
    // Must come before Foerste and Siste, which read the ends of the vector.
    if (gang.Tom()) return {};
    WalkSlopeTicks(gang, gang.Foerste(), gang.Siste(), 10.0, maksSteg);
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(gang.valgt);
}

}  // namespace

// Gives the same choice of sections as SkrivSymbolikk draws, as station and long flag, when
// maksSteg does not cut the walk short.
std::vector<std::pair<double, bool>> SymbolikkProfiler(CrossSectionTable& t, std::size_t maksSteg) {
    std::vector<std::pair<double, bool>> r;
    for (const Symbolikkprofil& p : VelgSymbolikkprofiler(t, maksSteg)) r.emplace_back(p.stasjon, p.lang);
    return r;
}

// Draws, at each chosen section and on both sides, one tick per pair of neighbouring theme points
// from the centre line outwards. A long tick spans the pair; a short one covers the upper half of
// the slope. Any section without a computable road profile stops the export instead of being
// skipped.
void SkrivSymbolikk(std::ostream& ut, const std::string& lag, CrossSectionTable& t, const Horisontalkurvatur& h) {
    // The alignment has to be computed before GiKoordinat can turn station and offset into
    // coordinates; the const_cast is there because Beregn is called through a const reference.
    if (h.GiAntall() == 0 || !const_cast<Horisontalkurvatur&>(h).Beregn())
        throw std::runtime_error("SymbolikkGenerator: horisontalkurvaturen er ikke beregnet");
    DXFEksport::StrekTegner strek(ut, lag);
    // Each pair is an inner and an outer theme index. After the first pair, which ends at 4, the
    // next starts at 16, so the strip between those two gets no ticks.
    static constexpr std::array<std::pair<int, int>, 7> kPar = {
        {{23, 4}, {16, 17}, {17, 18}, {18, 19}, {19, 20}, {20, 21}, {21, 22}}};
    const auto profiler = VelgSymbolikkprofiler(t);
    Fremdrift f(1, 1);
    int k = 0;
    for (const auto& [i, st, lang] : profiler) {
        f.Steg(k++, static_cast<int>(profiler.size()));
        // The row chosen is the first at its station.
        Vegprofil* vp = t.GiVegprofil(i);
        if (!vp || !vp->Beregn()) throw std::runtime_error("SymbolikkGenerator: tverrprofilet har ikke noe beregnet vegprofil");
        for (int side = 0; side < 2; ++side) {
            for (const auto& [a, b] : kPar) {
                // The centre line is asked for with side 0 on both sides of the road.
                const auto pa = vp->GiTemapunkt(a, a == 23 ? 0 : side);
                const auto pb = vp->GiTemapunkt(b, side);
                const auto ka = h.GiKoordinat(st, pa.x);
                const auto kb = h.GiKoordinat(st, pb.x);
                // The profile point's x is the offset and its y the height. The tick is lifted
                // 0.01 above the profile, so it does not lie in the same plane as the surface it
                // marks.
                const Punkt A{ka.x, ka.y, pa.y + 0.01};
                const Punkt B{kb.x, kb.y, pb.y + 0.01};
                // A theme with no width here would give a line of no length.
                if (A == B) continue;
                if (lang) {
                    strek.Tegn(A, B);
                } else if (A.z != B.z) {
                    // Drawn from the higher end to the midpoint, so it shows which way the slope
                    // falls: heights 10.01 and 9.01 give a tick from 10.01 down to 9.51. A level
                    // pair has no higher end and gets no short tick.
                    const Punkt midt{(A.x + B.x) / 2, (A.y + B.y) / 2, (A.z + B.z) / 2};
                    strek.Tegn(A.z > B.z ? A : B, midt);
                }
            }
        }
    }
}

// Works in two passes: the first finds the sections that have a computable road profile, the
// second labels the first, the last and those at a multiple of avstand. The first and last can
// only be told once the whole list is known. The spacing is a divisor and must not be zero;
// SkrivDXF calls this only from 1.0 upwards.
void SkrivPaaskrift(std::ostream& ut, double avstand, const std::string& lag, CrossSectionTable& t,
                    const Horisontalkurvatur& h) {
    const unsigned n = t.GiAntall();
    Fremdrift f(1, 1);
    // The construction's first and last cross-sections are labelled whatever their
    // stations, so that the drawing shows where the road begins and ends.
    std::vector<unsigned> beregnet;
    for (unsigned i = 0; i < n; ++i) {
        f.Steg(static_cast<int>(i), static_cast<int>(n));
        Vegprofil* vp = t.GiVegprofil(i);
        if (!vp) throw std::runtime_error("DXFEksport::SkrivPaaskrift: tverrprofilet har ikke noe vegprofil");
        // A profile that cannot be computed is merely left out, while a section with no profile at
        // all is an error.
        if (vp->Beregn()) beregnet.push_back(i);
    }
    for (std::size_t j = 0; j < beregnet.size(); ++j) {
        const unsigned i = beregnet[j];
        Vegprofil* vp = t.GiVegprofil(i);
        const double st = t.GiProfilnummer(i);
        // A station a rounding error off a multiple of the spacing is that multiple.
        const bool ende = j == 0 || j + 1 == beregnet.size();
        // With a spacing of 20, station 47 rounds to 2 × 20 = 40, which is another station, and is
        // skipped; 39.9999999 also rounds to 40 and is left to SammeStasjon's tolerance.
        if (!ende && !SammeStasjon(st, std::round(st / avstand) * avstand)) continue;
        const auto cl = vp->GiTemapunkt(23, 0);
        const std::string tekst = tkl::FormatNumber(st, 2, false);
        const auto P = h.GiKoordinat(st, cl.x);
        // A second point 10 to the side at the same station gives the direction across the road,
        // which the text follows.
        const auto Q = h.GiKoordinat(st, cl.x - 10.0);
        const double dx = Q.x - P.x;
        const double dy = Q.y - P.y;
        const double len = std::hypot(dx, dy);
        // A bearing in degrees, clockwise from the y axis. It stays 0 if the two points coincide,
        // which also avoids a division by zero.
        double retning = 0.0;
        if (len != 0.0) {
            const double q = dy / len;
            // Rounding can push the ratio just outside -1 to 1, where acos gives NaN, so both ends
            // are caught.
            retning = q > 1.0 ? 0.0 : std::acos(std::max(q, -1.0)) * 180.0 / M_PI;
            // The arc cosine covers only 0 to 180, so directions with falling x are mirrored into
            // the other half.
            if (dx < 0) retning = 360.0 - retning;
        }
        // Turns the bearing into an angle counter-clockwise from the x axis, then folds it into
        // the range above -90 up to and including 90, so the text is not upside down. A side point
        // straight along negative x has bearing 270, which gives -180 and then 0.
        double vinkel = 90.0 - retning;
        while (vinkel <= -90.0) vinkel += 180.0;
        while (vinkel > 90.0) vinkel -= 180.0;
        DXFEksport::SkrivTekst(ut, Punkt{P.x, P.y, cl.y + 0.1}, lag, 2.5, tekst, vinkel);
    }
}

// Writes header, layer table, entities and end in the order a DXF file needs. The entities are the
// lines, then faces, slope ticks and labels as chosen.
void SkrivDXF(std::ostream& ut, Grunnlag g, const Lagdefinisjoner& lag, const DXFValg& valg) {
    Sjekk(g);
    Fremdrift helhet(1, 1);
    if (!g.beregning->ErBeregnet()) throw Beregning::XOK("Parsell::EksporterKonstruksjonDXF");
    std::optional<BeregningsVakt> vakt;
    if (!valg.glatting) {
        // Recomputes without densification. The guard is set right after, and lives to the end of
        // the function, so the curves can be read throughout and are invalidated on every way out.
        g.beregning->BeregnKonstruksjon(false);
        vakt.emplace(*g.beregning);
    }
    // Fetched after the recalculation above, so that the file gets its curves and not the earlier
    // ones.
    const auto& kurver = g.beregning->GiKurver();
    // Besides the themes, the name table holds slots for suffixes and for the symbol and label
    // layers; an empty name turns off what would be drawn on that layer.
    auto navn = [&](int slot) { return DXFEksport::Trimmet(lag.navn[static_cast<std::size_t>(slot)]); };
    const std::string sfx[2] = {navn(Lagdefinisjoner::kSuffiksVenstre), navn(Lagdefinisjoner::kSuffiksHoeyre)};
    const std::string flatesuffiks = navn(Lagdefinisjoner::kSuffiksFlater);

    // Stays set on the stream for the numbers that follow: three decimals and no exponent.
    ut << std::fixed << std::setprecision(3);

    Punkt min{kStart, kStart, kStart}, max{-kStart, -kStart, -kStart};
    for (const auto& k : kurver)
        for (const auto& p : k.punkter) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
        }
    // Without any points the start values are still there, and the header is given null pointers
    // instead of extents.
    const bool utstrekning = min.x != kStart && min.y != kStart && min.z != kStart && max.x != -kStart &&
                             max.y != -kStart && max.z != -kStart;
    DXFEksport::SkrivHode(ut, utstrekning ? &min : nullptr, utstrekning ? &max : nullptr);

    // Layer entries belong between the header and SkrivEntitetStart, so every layer has to be
    // entered before the first entity.
    Lagtabell tabell(ut);
    tabell.Skriv(navn(23), "", 7);
    auto sidesett = [&](const std::string& suffiks) {
        for (const auto& [tema, farge] : kSidesett) tabell.Skriv(navn(tema), suffiks, farge);
    };
    sidesett(sfx[0]);
    if (sfx[1] != sfx[0]) sidesett(sfx[1]);
    // With an empty face suffix the faces share the lines' layers, which are already entered.
    // Otherwise "Skulder" with face suffix "_F" and side suffix "_V" becomes "Skulder_F_V", the
    // same order of parts as SkrivFlate is given below.
    if (valg.flater && !flatesuffiks.empty()) {
        sidesett(flatesuffiks + sfx[0]);
        if (sfx[1] != sfx[0]) sidesett(flatesuffiks + sfx[1]);
    }
    const std::string symbollag = navn(Lagdefinisjoner::kSymbolikk);
    const std::string etikettlag = navn(Lagdefinisjoner::kPaaskrift);
    tabell.Skriv(symbollag, "", 9);
    tabell.Skriv(etikettlag, "", 7);
    DXFEksport::SkrivEntitetStart(ut);

    const bool symboler = valg.symbolikk && !symbollag.empty();
    // A spacing below 1.0 means no labels, which also keeps zero away from the division in
    // SkrivPaaskrift.
    const bool etiketter = valg.etikettavstand >= 1.0 && !etikettlag.empty();
    // The sum of the weights the parts below give their progress sections; a changed weight must
    // be changed in both places.
    const int vekt = 6 + (valg.flater ? 6 : 0) + (symboler ? 3 : 0) + (etiketter ? 1 : 0);
    {
        Fremdrift f(6, vekt);
        int k = 0;
        for (const auto& kurve : kurver) {
            f.Steg(k++, static_cast<int>(kurver.size()));
            const std::string t = navn(kurve.temaindeks);
            // One point makes no line, and an empty layer name leaves the theme out.
            if (kurve.punkter.size() < 2 || t.empty()) continue;
            DXFEksport::SkrivPolylinje(ut, Til(kurve.punkter), kurve.temaindeks == 23 ? t : t + sfx[kurve.side]);
        }
    }
    // Each face spans two neighbouring curves. Per side the centre line is the first inner edge,
    // and each theme from 0 to 22 is in turn the outer edge and then the inner edge of the next.
    if (valg.flater) {
        Fremdrift f(6, vekt);
        static const std::vector<CurvePoint> kIngen;
        for (int side = 0; side < 2; ++side) {
            // Fetched anew for each side, since the first side's loop has replaced the inner edge.
            const Konstruksjonskurve* cl = FinnKurve(kurver, 23, 0);
            std::vector<Punkt> indre = Til(cl ? cl->punkter : kIngen);
            for (int i = 0; i <= 22; ++i) {
                f.Steg(side * 23 + i, 46);
                const Konstruksjonskurve* k = FinnKurve(kurver, i, side);
                std::vector<Punkt> ytre = Til(k ? k->punkter : kIngen);
                const std::string t = navn(i);
                if (!t.empty()) DXFEksport::SkrivFlate(ut, ytre, indre, t + flatesuffiks + sfx[side]);
                // Done even when the theme has no layer name and its face was not written, so that
                // the next face starts at its true inner edge and does not stretch over the strip
                // left out.
                indre = std::move(ytre);
            }
        }
    }
    if (symboler) {
        Fremdrift f(3, vekt);
        SkrivSymbolikk(ut, symbollag, *g.tabell, *g.kurvatur);
    }
    if (etiketter) {
        Fremdrift f(1, vekt);
        SkrivPaaskrift(ut, valg.etikettavstand, etikettlag, *g.tabell, *g.kurvatur);
    }
    DXFEksport::SkrivSlutt(ut);
}

// --- KOF ---------------------------------------------------------------------------

void SkrivKofLinje(std::ostream& ut, const std::string& linjenavn, const std::string& kode,
                   const std::vector<std::optional<KofPunkt>>& punkter) {
    // Code 91 opens a line and 99 closes it; the tail after the line name tells a start from a
    // continuation.
    auto program = [&](int k, const char* hale) {
        tkl::kof::Program(k, "", linjenavn + hale).Write(ut);
        ut << "\n";
    };
    program(91, " (start)");
    bool skrevet = false;
    // A gap is only noted here, and the line is closed and reopened when the next point comes.
    // Points A, none, none, B give start, A, sprang, forts., B, slutt; missing points at the end
    // therefore open no empty piece.
    bool sprang = false;
    for (const auto& p : punkter) {
        if (!p) {
            // Points missing before the first one are no gap.
            if (skrevet) sprang = true;
            continue;
        }
        if (sprang) {
            program(99, " (sprang)");
            program(91, " (forts.)");
            sprang = false;
        }
        tkl::kof::Coordinate(p->navn, kode, p->nord, p->oest, p->hoeyde, std::nullopt, linjenavn).Write(ut);
        ut << "\n";
        skrevet = true;
    }
    program(99, " (slutt)");
}

namespace {

// Writes one theme on one side as a KOF line, going through the whole table each time. Points are
// collected first, with an empty entry where the section lacks the theme, and SkrivKofLinje turns
// those entries into gaps.
void SkrivKurve(std::ostream& ut, const Grunnlag& g, const Lagdefinisjoner& lag, int desimaler, int tema, int side) {
    const std::string linjenavn = std::string(tema == 23 ? "" : side == 0 ? "V_" : "H_") + Vegprofil::TemakodeNavn(tema);
    CrossSectionTable& t = *g.tabell;
    const double start = g.normalprofil->GiStartprofil();
    const double slutt = g.normalprofil->GiSluttprofil();
    std::vector<std::optional<KofPunkt>> punkter;
    const unsigned n = t.GiAntall();
    for (unsigned i = 0; i < n; ++i) {
        const double st = t.GiProfilnummer(i);
        // Both ends of the range are included. Stopping at the first station beyond the end relies
        // on the table being in rising order.
        if (st < start) continue;
        if (st > slutt) break;
        // The order matters: the cross-section is computed before its road profile is fetched, and
        // the profile before its theme points are read. A failure at any step ends the export.
        if (!t.BeregnTverrprofil(i))
            throw Beregning::XError("Parsell::EksporterKonstruksjonKOF::SkrivKurve: Tverrprofil t0");
        Vegprofil* vp = t.GiVegprofil(i);
        if (!vp) throw std::runtime_error("Parsell::EksporterKonstruksjonKOF::SkrivKurve: tverrprofilet har ikke noe vegprofil");
        if (!vp->Beregn()) throw Beregning::XError("Parsell::EksporterKonstruksjonKOF::SkrivKurve: Vegprofil vp0");
        if (!vp->HarTemapunkt(tema, side)) {
            punkter.emplace_back();
            continue;
        }
        const auto q = vp->GiTemapunkt(tema, side);
        const auto p = g.kurvatur->GiKoordinat(st, q.x);
        // KOF takes north before east, hence y before x; the height is the profile point's y.
        punkter.push_back(KofPunkt{tkl::FormatNumber(st, desimaler), p.y, p.x, q.y});
    }
    SkrivKofLinje(ut, linjenavn, lag.navn[static_cast<std::size_t>(tema)], punkter);
}

}  // namespace

// Computes the table and alignment itself and does not ask whether the construction is calculated.
// The output is the centre line, then themes 0 to 22 on side 0 and again on side 1.
void SkrivKOF(std::ostream& ut, Grunnlag g, const Lagdefinisjoner& lag, int desimaler) {
    Sjekk(g);
    Horisontalkurvatur& h = *g.kurvatur;
    // Evaluated from left to right and stopped at the first failure, so the table is computed
    // before its rows are counted, and an alignment with a clothoid is refused before it is
    // computed.
    const bool ok = g.tabell->Beregn() && g.tabell->GiAntall() > 0 && h.GiAntall() > 0 && !h.HarKlotoide() &&
                    h.Beregn() && g.normalprofil->HarUtstrekning();
    if (!ok) throw Beregning::XError("Parsell::EksporterKonstruksjonKOF: Grunnlagsdata er ikke ok.");
    Fremdrift f(1, 1);
    SkrivKurve(ut, g, lag, desimaler, 23, 0);
    for (int side = 0; side < 2; ++side) {
        Fremdrift s(1, 2);
        for (int i = 0; i <= 22; ++i) {
            s.Steg(i, 23);
            SkrivKurve(ut, g, lag, desimaler, i, side);
        }
    }
}

// --- LandXML -----------------------------------------------------------------------

namespace {

// Indexed by theme index, so the order must follow the themes. SkrivLandXML writes these names
// unescaped, so they must hold no characters special to XML.
constexpr std::array<const char*, 24> kLandXMLNavn = {
    "0.1_Midtrabatt",      "0.2_Kantstein",          "0.3_Rekkverksrom",        "0.4_Skulder",
    "1.1_Kjoerebane",      "1.2_Breddeutvid",        "2.1_Skulder",             "2.2_Rekkverksrom",
    "3.1_Kantstein",       "3.2_Rabatt",             "3.3_Rabatt",              "3.4_Kantstein",
    "3.5_Fortau",          "3.6_SkulderFortau",      "3.7_RekkverksromFortau",  "3.8_KantsteinGroeft",
    "4.0_YtterkantOverbygning", "4.1_Groefteskr",    "4.2_Groeftebunn",         "5.1_Fjellskj",
    "5.2_Fjellhylle",      "6.0_Avbrudd",            "6.1_Terrengskj",          "CL"};

// Windows-1252 0x80-0x9F as Unicode; the five unassigned codes keep their value.
constexpr std::array<unsigned, 32> kCp1252 = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

std::string Tall(double x) { return tkl::FormatNumber(x, 3); }

// The plan length of a construction curve between two of its points: the curve
// through them keeps to the alignment, at an offset that changes linearly with the
// station, so it is the alignment's own length on the centre line and, off it, the
// length of the offset curve, summed over short chords (the chords between the
// written points fall short on every arc).
double Kurvelengde(const Horisontalkurvatur& h, const CurvePoint& a, const CurvePoint& b) {
    const double ds = b.profilnummer - a.profilnummer;
    if (a.sideavstand == 0.0 && b.sideavstand == 0.0) return ds;
    // Stations that do not rise, or a NaN, give no stretch of alignment to follow, so the straight
    // distance is used.
    if (!(ds > 0.0)) return std::hypot(b.x - a.x, b.y - a.y);
    constexpr int kDeler = 64;
    double lengde = 0.0;
    hkurv::Point forrige{a.x, a.y};
    for (int i = 1; i <= kDeler; ++i) {
        // The share of the way: from station 100 with offset 2 to station 110 with offset 3, step
        // 32 of 64 gives station 105 and offset 2.5.
        const double t = static_cast<double>(i) / kDeler;
        // The last chord ends in the written point itself, as the first begins in one, so the
        // lengths of successive pieces join without a jump.
        const hkurv::Point q = i == kDeler ? hkurv::Point{b.x, b.y}
                                          : h.GiKoordinat(a.profilnummer + t * ds,
                                                          a.sideavstand + t * (b.sideavstand - a.sideavstand));
        lengde += std::hypot(q.x - forrige.x, q.y - forrige.y);
        forrige = q;
    }
    return lengde;
}

}  // namespace

// The left side, 0, gets a leading minus: theme 4 is "-1.1_Kjoerebane" there and "1.1_Kjoerebane"
// on the right. The centre line is "CL" for either side. A theme outside 0 to 23 throws from at().
std::string LandXMLNavn(int tema, int side) {
    const std::string n = kLandXMLNavn.at(static_cast<std::size_t>(tema));
    return tema == 23 || side == 1 ? n : "-" + n;
}

// Escapes text for a file declared as ISO-8859-1. Input bytes are read as Windows-1252, which
// agrees with that encoding except for 0x80 to 0x9F.
std::string XMLTekst(const std::string& tekst) {
    std::string r;
    r.reserve(tekst.size());
    for (char c : tekst) {
        // Plain char may be signed, and the range tests and the table index below need 0 to 255.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&apos;"; break;
            default:
                // Written as a numeric character reference, as the declared encoding lacks these
                // characters: byte 0x80 becomes reference 8364, the euro sign.
                if (u >= 0x80 && u <= 0x9F) {
                    r += "&#" + std::to_string(kCp1252[u - 0x80]) + ";";
                } else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    // XML 1.0 does not allow the other control characters, even as references.
                    r += '?';
                } else {
                    r += c;
                }
        }
    }
    return r;
}

// Uses the file name with its extension; a path without one, such as a folder ending in a slash,
// falls back to the given name.
std::string LandXMLProsjektnavn(const std::filesystem::path& fil, const std::string& navn) {
    const std::filesystem::path filnavn = fil.filename();
    return filnavn.empty() ? navn : platform::fromUtf8(filnavn.string());
}

void SettTidspunkt(LandXMLInfo& info) {
    // Read once for both fields, so that date and time cannot fall on different sides of midnight.
    const std::time_t naa = std::time(nullptr);
    std::tm lokal{};
    if (!localtime_r(&naa, &lokal)) throw std::runtime_error("could not convert calendar time to local time");
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &lokal);
    info.dato = buf;
    std::strftime(buf, sizeof buf, "%H:%M:%S", &lokal);
    info.tid = buf;
}

// Writes each construction curve as an alignment with plan geometry and a height profile, followed
// by a feature listing the names. Only the curves of the finished calculation are used, so it
// throws when that is not done.
void SkrivLandXML(std::ostream& ut, Grunnlag g, const LandXMLInfo& info) {
    Sjekk(g);
    if (!g.beregning->ErBeregnet()) throw Beregning::XOK("Parsell::EksporterKonstruksjonLandXML");
    Fremdrift f(1, 1);
    ut << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
       << "<LandXML date=\"" << XMLTekst(info.dato) << "\" time=\"" << XMLTekst(info.tid) << "\" version=\"1.0\"\n"
       << "  xmlns=\"http://www.landxml.org/schema/LandXML-1.0\"\n"
       << "  xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
       << "  xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.0 "
          "http://www.landxml.org/schema/LandXML-1.0/LandXML-1.0.xsd\">\n"
       << "  <Units>\n"
       << "    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\"\n"
       << "      temperatureUnit=\"celsius\" pressureUnit=\"mmHG\" angularUnit=\"radians\"\n"
       << "      directionUnit=\"radians\" />\n"
       << "  </Units>\n"
       << "  <Application name=\"" << XMLTekst(info.produkt) << "\" version=\"" << XMLTekst(info.versjon)
       << "\" manufacturer=\"Ebbo Krumlund\" manufacturerURL=\"" << XMLTekst(info.nettadresse) << "\">\n"
       << "    <Author createdBy=\"" << XMLTekst(info.ansvarlig) << "\" />\n"
       << "  </Application>\n"
       << "  <Project name=\"" << XMLTekst(info.prosjektnavn) << "\" />\n"
       << "  <Alignments name=\"Konstruksjon\">\n";

    const auto& kurver = g.beregning->GiKurver();
    // Every line starts at the first cross-section of the construction: its station
    // on the alignment is the start of every line, so that the centre line's stations
    // are the alignment's own.
    double staStart = g.kurvatur->GiStartProfilnummer();
    for (const auto& kurve : kurver)
        if (!kurve.punkter.empty()) {
            staStart = kurve.punkter.front().profilnummer;
            break;
        }
    // Sorted by the signed theme code, side 0 negative and side 1 positive, with the centre line
    // at 0. The name list at the end therefore runs from the left side through "CL" to the right,
    // whatever the order of the curves.
    std::map<int, std::string> trekk;
    int k = 0;
    for (const auto& kurve : kurver) {
        f.Steg(k++, static_cast<int>(kurver.size()));
        const int noekkel = Vegprofil::TemakodeNummer(kurve.temaindeks) * (kurve.side == 0 ? -1 : 1);
        // The centre line has no side, so only the first one with points is written.
        if (kurve.temaindeks == 23 && trekk.count(0)) continue;
        // A line without points has no geometry to give: it is left out.
        if (kurve.punkter.empty()) continue;
        const std::string navn = LandXMLNavn(kurve.temaindeks, kurve.side);
        trekk[kurve.temaindeks == 23 ? 0 : noekkel] = navn;
        // Buffered because the alignment's opening tag carries the length, which is known only
        // after the last point.
        std::ostringstream geo, prof;
        const auto& p = kurve.punkter;
        double lengde = 0.0;
        // LandXML coordinates are north before east, so y is written before x.
        geo << "      <CoordGeom>\n        <IrregularLine>\n"
            << "          <Start>" << Tall(p.front().y) << " " << Tall(p.front().x) << "</Start>\n"
            << "          <End>" << Tall(p.back().y) << " " << Tall(p.back().x) << "</End>\n"
            << "          <PntList2D>";
        prof << "      <Profile>\n        <ProfAlign name=\"" << navn << "\">\n";
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Added before the point's PVI is written, so each height stands at the distance
            // reached there: from 100 with pieces of 10 and 10.05 the stations are 100, 110 and
            // 120.05.
            if (i > 0) lengde += Kurvelengde(*g.kurvatur, p[i - 1], p[i]);
            // The end points already stand in Start and End; a curve of two points gives an empty
            // list.
            if (i > 0 && i + 1 < p.size()) geo << Tall(p[i].y) << " " << Tall(p[i].x) << " ";
            prof << "          <PVI>" << Tall(staStart + lengde) << " " << Tall(p[i].z) << "</PVI>\n";
        }
        geo << "</PntList2D>\n        </IrregularLine>\n      </CoordGeom>\n";
        prof << "        </ProfAlign>\n      </Profile>\n";
        ut << "    <Alignment name=\"" << navn << "\" length=\"" << Tall(lengde) << "\" staStart=\"" << Tall(staStart)
           << "\">\n"
           << geo.str() << prof.str() << "    </Alignment>\n";
    }
    std::string liste;
    for (const auto& [noekkel, navn] : trekk) liste += (liste.empty() ? "" : ",") + navn;
    ut << "    <Feature code=\"RR Stringline Layers\">\n"
       << "      <Feature code=\"RR Stringline Layer\">\n"
       << "        <Property label=\"name\" value=\"Overflate\"/>" << liste << "\n"
       << "        <Property label=\"centerline\" value=\"CL\"/>\n"
       << "      </Feature>\n"
       << "    </Feature>\n"
       << "  </Alignments>\n"
       << "</LandXML>\n";
}

}  // namespace konstruksjon

namespace konstruksjon {

// The function kept in the result refers to p, so p must outlive the Grunnlag.
Grunnlag ProsjektGrunnlag(Parsell& p) {
    return {p.GiKonstruksjonsberegning(), p.GiTverrprofiltabell(), p.GiHorisontalkurvatur(), p.GiNormalprofil(),
            [&p] { return p.GiHvorforIkkeBeregnet(); }};
}

// The reason goes on a line of its own and is left out when there is no function for it or it
// returns nothing.
std::string IkkeBeregnetTekst(const Grunnlag& g) {
    std::string tekst = tkl::LoadStringA(21031);
    if (const std::string hvorfor = g.hvorfor ? g.hvorfor() : std::string(); !hvorfor.empty()) tekst += "\n" + hvorfor;
    return tekst;
}

// The checks come before SkrivFil is called, so a refusal here never touches the target. They hold
// for all three formats, also for KOF, whose writer does not itself ask for a finished
// calculation.
void EksporterTilFil(const std::filesystem::path& fil, Grunnlag g, const Lagdefinisjoner& lag,
                     const EksportAlternativer& valg, int stasjonsdesimaler,
                     const std::function<LandXMLInfo()>& info) {
    Sjekk(g);
    if (g.kurvatur->HarKlotoide()) throw std::runtime_error(tkl::LoadStringA(21025));
    if (!g.beregning->ErBeregnet()) throw std::runtime_error(IkkeBeregnetTekst(g));
    const std::string type = eksport::Filtype(fil);
    if (type == "dxf") {
        const DXFValg d{valg.Etikettavstand(), valg.glatting, valg.symbolikk, valg.flater};
        eksport::SkrivFil(fil, [&](std::ostream& ut) { SkrivDXF(ut, g, lag, d); });
    } else if (type == "kof") {
        eksport::SkrivFil(fil, [&](std::ostream& ut) { SkrivKOF(ut, g, lag, stasjonsdesimaler); });
    } else if (type == "xml") {
        // Fetched before the file is opened, so an error while gathering it comes before any
        // writing. Without a function the fields are left at their defaults.
        const LandXMLInfo i = info ? info() : LandXMLInfo{};
        eksport::SkrivFil(fil, [&](std::ostream& ut) { SkrivLandXML(ut, g, i); });
    } else {
        throw std::runtime_error(tkl::LoadStringA(21022));
    }
}

}  // namespace konstruksjon
