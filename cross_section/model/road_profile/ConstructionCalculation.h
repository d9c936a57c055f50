#pragma once
// The construction calculation of a project: the quantities of the cross-sections in
// the typical section's construction extent summed, then the construction curves
// built, one for the centre line and one for each theme index on each side, through
// the theme points of every road profile in the extent, densified where the
// horizontal alignment curves.
//
// The project document owns one and runs it from its own calculation; exports call
// BeregnKonstruksjon directly. It works on the station table through
// CrossSectionTable, so it needs no window and no project file.

#include "core/calc/Beregning.h"
#include "cross_section/model/road_profile/Massebalanse.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CrossSectionTable;
class Horisontalkurvatur;
class Normalprofil;

// A point of a construction curve: plan coordinates and height, and where it stands
// on the horizontal alignment (station and lateral offset), so that a writer can give
// the curve's true stations and lengths rather than those of its chords.
struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double profilnummer = 0.0;
    double sideavstand = 0.0;
};

struct Konstruksjonskurve {
    std::int32_t temaindeks = 0;  // 0..22, 23 the centre line
    std::int32_t side = 0;        // 0 left, 1 right (0 for the centre line)
    std::vector<CurvePoint> punkter; // in station order
};

class ConstructionCalculation : public Beregning {
public:
    // The angular step of the densification: 3 degrees.
    static constexpr double kVinkeltoleranse = 0.05235987755982988;
    // The most steps a stretch between two cross-sections is densified into: far more
    // than a bend of any real stretch needs, few enough that a cross-section far
    // beyond the road gives a construction that is computed and drawn quickly.
    static constexpr double kMaksFortetting = 16384;
    // The step of the densification over a stretch of length L where the alignment
    // bends by curvature K: L halved until the direction turns by no more than
    // kVinkeltoleranse over a step, into no more than kMaksFortetting steps.
    static double Steglengde(double L, double K) {
        double steg = L;
        while (steg > kVinkeltoleranse / K && L / steg < kMaksFortetting) steg /= 2;
        return steg;
    }
    static constexpr int kAntallKurver = 47;

    ConstructionCalculation(CrossSectionTable& tabell, Horisontalkurvatur& kurvatur, Normalprofil& normalprofil)
        : tabell_(tabell), kurvatur_(kurvatur), normalprofil_(normalprofil) {}

    // Rebuilds the curve list; Beregning::XError "Parsell::BeregnKonstruksjon:
    // Grunnlagsdata er ikke ok." when the base data are missing, and the errors of a
    // cross-section or road profile that does not calculate. A failure leaves the
    // list empty.
    void BeregnKonstruksjon(bool fortett);

    // Drops both results and what was kept of every cross-section: the next run
    // computes them all.
    void Ugyldiggjoer();
    // Drops both results but keeps what was computed of each cross-section: the next
    // run computes again only the cross-sections at stations marked changed since
    // (MerkEndret), those whose place in the table or whose neighbours changed, and
    // the stretches of the construction curves that lead to them.
    void UgyldiggjoerResultat();
    // The cross-sections at stations in [fra, til], ends included, changed.
    void MerkEndret(double fra, double til);

    // Whether the last project calculation built the construction.
    bool ErKonstruksjonFerdig() const { return konstruksjonFerdig_; }
    bool ErMengderFerdig() const { return mengderFerdig_; }
    // Calculates when needed; true when both the calculation and the construction succeeded.
    bool ErBeregnet();

    const Massebalanse::Mengder& GiMengder() const { return mengder_; }
    // How many cross-sections the last run computed the quantities of (the others
    // were unchanged since the run before).
    unsigned GiAntallBeregnet() const { return antallBeregnet_; }
    const std::vector<Konstruksjonskurve>& GiKurver() const { return *kurver_; }
    // The same list, held by whoever keeps the result of a run (the project) without
    // a copy of its own. A run that follows leaves a list that is held elsewhere as
    // it is: it builds its own list aside, or copies the list before writing over a
    // stretch of it.
    std::shared_ptr<const std::vector<Konstruksjonskurve>> DelKurver() const { return kurver_; }

    // The context of one run and one curve of it.
    struct Kontekst {
        bool fortett = true;
        double vinkeltoleranse = kVinkeltoleranse;
        CrossSectionTable* tabell = nullptr;
        Horisontalkurvatur* kurvatur = nullptr;
        Normalprofil* normalprofil = nullptr;
    };
    // Fills the curve's points (theme index and side set, points empty). One progress
    // step per cross-section of the enclosing section.
    static void BeregnKurve(const Kontekst& kontekst, Konstruksjonskurve& kurve);

protected:
    // The project's calculation: quantities, then construction. False when the station
    // table or the alignment does not calculate; a failed construction is dropped and
    // only leaves the construction missing.
    bool UtfoerBeregning() override;

private:
    // What a run keeps of one cross-section of the table (by row): what its results
    // depend on besides its own data, its quantities, and where its stretch of points
    // (the point at its station and those densified towards the next one) stands in
    // every curve.
    struct Rad {
        const Vegprofil* vegprofil = nullptr;
        double profilnummer = 0.0;
        double forrige = 0.0;
        double neste = 0.0;
        bool harForrige = false;
        bool harNeste = false;
        double fra = 0.0;
        double til = 0.0;
        bool mengderGyldig = false;
        bool kurveGyldig = false;
        Massebalanse::Mengder mengder;
        std::size_t start = 0;
        std::size_t antall = 0;
    };
    // Drops what is kept of the rows whose cross-section or neighbours changed; true
    // when no row changed its place or its neighbours (so that every stretch of points
    // keeps its length).
    void SjekkRader(unsigned n, double fra, double til);
    bool ErEndret(double profilnummer) const;
    // The construction curves, with the stretches of unchanged cross-sections kept
    // where the curves can be kept as they are.
    void BeregnKurverInkrementelt();
    // Computes the stretch of row i of every curve: written over the points from its
    // start when `paaPlass`, else appended. Returns the number of points.
    std::size_t BeregnStrekning(unsigned i, bool paaPlass);
    // The curve list to build anew (emptied) or, with `behold`, to write over in
    // place; a list held elsewhere is left to its holder.
    std::vector<Konstruksjonskurve>& EgneKurver(bool behold);

    CrossSectionTable& tabell_;
    Horisontalkurvatur& kurvatur_;
    Normalprofil& normalprofil_;
    Massebalanse::Mengder mengder_;
    // Never null.
    std::shared_ptr<std::vector<Konstruksjonskurve>> kurver_ = std::make_shared<std::vector<Konstruksjonskurve>>();
    bool mengderFerdig_ = false;
    bool konstruksjonFerdig_ = false;
    std::vector<Rad> rader_;
    // Changed station ranges since the last run; everything when altEndret_.
    std::vector<std::pair<double, double>> endret_;
    bool altEndret_ = true;
    // kurver_ holds the densified curves of the rows as rader_ places them.
    bool kurverFraRader_ = false;
    std::vector<double> stasjoner_;
    unsigned antallBeregnet_ = 0;
};
