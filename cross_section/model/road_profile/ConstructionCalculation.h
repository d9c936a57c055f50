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

#include <cstdint>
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
    static constexpr int kAntallKurver = 47;

    ConstructionCalculation(CrossSectionTable& tabell, Horisontalkurvatur& kurvatur, Normalprofil& normalprofil)
        : tabell_(tabell), kurvatur_(kurvatur), normalprofil_(normalprofil) {}

    // Rebuilds the curve list; Beregning::XError "Parsell::BeregnKonstruksjon:
    // Grunnlagsdata er ikke ok." when the base data are missing, and the errors of a
    // cross-section or road profile that does not calculate. A failure leaves the
    // list empty.
    void BeregnKonstruksjon(bool fortett);

    // Drops both results (a change message reached the project).
    void Ugyldiggjoer();

    // Whether the last project calculation built the construction.
    bool ErKonstruksjonFerdig() const { return konstruksjonFerdig_; }
    bool ErMengderFerdig() const { return mengderFerdig_; }
    // Calculates when needed; true when both the calculation and the construction succeeded.
    bool ErBeregnet();

    const Massebalanse::Mengder& GiMengder() const { return mengder_; }
    const std::vector<Konstruksjonskurve>& GiKurver() const { return kurver_; }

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
    CrossSectionTable& tabell_;
    Horisontalkurvatur& kurvatur_;
    Normalprofil& normalprofil_;
    Massebalanse::Mengder mengder_;
    std::vector<Konstruksjonskurve> kurver_;
    bool mengderFerdig_ = false;
    bool konstruksjonFerdig_ = false;
};
