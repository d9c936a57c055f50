#pragma once
// The road's construction in one cross-section. From the typical section's parameters
// at the cross-section's station, the centre height of the vertical alignment and the
// cross-section's measured ground surfaces it computes the road surface with its
// named theme points, four pavement boundary lines and the formation level, the
// ditch, the fill and cut slopes, the rock cut with its shelf, the deep-blasting level
// (the construction line), and fifteen pavement layers for the quantities.
//
// It is calculated on demand (Beregning) and drops its result on the change
// messages that touch its station: 200 and 201 at its station, 202 over a station
// range that holds it. Its result flag is set before the calculation runs, so the
// guarded getters work while the profile is being built; a calculation that fails
// drops it again and keeps the cause (Beregning::GiFeilmelding).

#include "cross_section/model/layers/Lag.h"
#include "cross_section/model/profile/Konstruksjonsprofil.h"
#include "cross_section/model/road_profile/CrossSectionBinding.h"
#include "cross_section/model/road_profile/CrossSectionGround.h"
#include "cross_section/model/road_profile/RoadProfileLine.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

// The theme points of a road profile by the elements whose outer end they mark
// (the names of string 4803), so that the construction rules say which point they
// set. Index 23, the centre line, exists once.
namespace temapunkt {
enum Id : int {
    Midtrabatt = 0,
    MidtrabattKantstein = 1,
    MidtrabattRekkverksrom = 2,
    MidtrabattSkulder = 3,
    Kjoerebane = 4,
    Breddeutvidelse = 5,
    Skulder = 6,
    Rekkverksrom = 7,
    FortauKantstein = 8,
    FortauRabatt1 = 9,
    FortauRabatt2 = 10,
    FortauRabattKantstein = 11,
    Fortau = 12,
    FortauSkulder = 13,
    FortauRekkverksrom = 14,
    GroeftKantstein = 15,
    // The outer bottom corner of the pavement.
    Overbygning = 16,
    // The end of the ditch's inner slope or of the fill slope.
    Groefteskraaning = 17,
    // The outer end of the ditch bottom.
    Groeftebunn = 18,
    // The top of the rock face and the outer end of the rock shelf.
    Fjellskjaering = 19,
    Fjellhylle = 20,
    // The break offset on the surface line that is cut there.
    Avbrudd = 21,
    // Where the construction meets the terrain.
    Terrengskjaering = 22,
    Senterlinje = 23,
};
}  // namespace temapunkt

class Ledninger;
class Normalprofil;
class Tverrprofil;
class Vertikalkurvatur;
class Vegprofil;

// The formation level of a road profile: the bottom of the pavement and the slopes.
// Made without registration: it hears no messages of its own and is refilled by
// every calculation of its profile.
class PlanumVeg : public Planum {
public:
    explicit PlanumVeg(Vegprofil* vegprofil);
    // 0 when the profile cannot be calculated; 3 under the pavement (between the
    // theme points 16), 2 in the ditch and slope zone (out to the points 17), else 1.
    int GiSone(double x) const override;
    Vegprofil* GiVegprofil() const { return vegprofil_; }

private:
    Vegprofil* vegprofil_;
};

class Vegprofil : public Konstruksjonsprofil {
public:
    using Point = tkl::geometry::Point;

    // Two lines that had to meet do not: "Ingen skjaering.".
    class XIngenSkjaering : public Beregning::XError {
    public:
        XIngenSkjaering();
    };
    // A ground surface the construction needs is missing or cannot be calculated:
    // "Udefinert lagskille.".
    class XLagskilleUdefinert : public Beregning::XError {
    public:
        XLagskilleUdefinert();
    };

    static constexpr int kAntallTemapunkter = 47;
    static constexpr int kSenterlinje = temapunkt::Senterlinje;
    // The value of a point that is not set.
    static constexpr double kIkkeSatt = 3.4028234663852886e38;
    // The fifteen pavement layers: three parts (0 carriageway, 1 left sidewalk,
    // 2 right sidewalk) of five.
    static constexpr int kAntallDeler = 3;
    static constexpr int kAntallLag = 5;

    Vegprofil(Normalprofil* normalprofil, Vertikalkurvatur* vertikalkurvatur, CrossSectionGround* tverrprofil,
              Ledninger* ledninger);
    ~Vegprofil() override;
    Vegprofil(const Vegprofil&) = delete;
    Vegprofil& operator=(const Vegprofil&) = delete;

    // Binds the profile to its cross-section document (marks it stale): the ground is
    // then the document's registered boundaries.
    void SettTverrprofil(Tverrprofil* tverrprofil);
    // Binds the profile to a bare ground (marks it stale); for tests and benchmarks.
    void SettTverrprofil(CrossSectionGround* grunn);
    void SettResultat(bool resultat) override;

    // Theme points: index 0..23 (23 the centre line), side 0 left or 1 right.
    bool HarTemapunkt(int indeks, int side);
    Point GiTemapunkt(int indeks, int side);

    PlanumVeg& GiPlanum() override;
    // Parameter 76 "Flåsprengning, dybde" at the station.
    double GiFlaasprengningsdybde() override;
    // The construction line when it has points, else the formation level.
    Lagskille& GiKonstruksjonslinje() override;
    // The height range of the surface and the formation level over [a, b]; (max,
    // -max) when the profile cannot be calculated.
    std::pair<double, double> GiUtstrekningY(double a, double b) override;
    // Offsets from the formation level's first and last point, heights from
    // GiUtstrekningY over them.
    TverrprofilOmraade GiOmraade() override;
    // Pavement layer `lag` (0 Dekke .. 4 Forsterkningslag 2) of part `del`.
    AvgrensetLag* GiAvgrensetLag(int del, int lag);
    // Boundary line i (0 the road surface, 1..4 the tops of the lower layers).
    Lagskille* GiOverbygningslinje(int i);

    // The cross-section document, null when unbound or bound to a bare ground.
    Tverrprofil* GiTverrprofil() const;
    // The ground the profile is computed on, null when unbound.
    CrossSectionGround* GiGrunn() const;
    Normalprofil* GiNormalprofil() const;
    Vertikalkurvatur* GiVertikalkurvatur() const;
    Ledninger* GiLedninger() const;
    double GiProfilnummer() const;

    // The thickness of layer row r in zone column c on side s (after a calculation).
    double GiLagtykkelse(int side, int rad, int kolonne) const;

    // Theme names (string 4803), codes and their look-ups.
    static std::string TemakodeNavn(int indeks);
    static int TemakodeIndeks(const std::string& navn);
    static int TemakodeNummer(int indeks);
    static int TemakodeIndeksFraNummer(int kode);
    // Storage position 0..46 of a theme point.
    static int Posisjon(int indeks, int side);

    bool BehandleMelding(const Melding& melding) override;
    bool KomponentFjernet(Komponent* komponent) override;

    // The profile's record, shared by its interface and its calculation. Held in the
    // profile itself: a project holds a road profile for every cross-section.
    struct Data {
        // The lines, layers and theme points the calculation fills (VegprofilData.h).
        // A project holds a road profile for every cross-section, and most are not
        // calculated until the project is, so they are made at the first calculation
        // or the first question for one of them, not with the profile (GiDeler).
        struct Deler;

        explicit Data(Vegprofil* eier);
        // Where the parts are known.
        ~Data();

        // The calculation as a whole: false for missing preconditions and failing layers;
        // throws Beregning::XError for bad parameters and lines that do not meet.
        bool Beregn();

        // The parts, made on first use in the profile's own group (so that their going
        // away is told to its cross-section only) and moved to its station.
        Deler& GiDeler();

        Vegprofil* eier;
        Normalprofil* normalprofil = nullptr;
        Vertikalkurvatur* vertikalkurvatur = nullptr;
        Ledninger* ledninger = nullptr;
        // The ground of the calculation: the document's (through `egenGrunn`) or a bare one.
        CrossSectionGround* tverrprofil = nullptr;
        // Held in place: a profile of every cross-section is bound to its document,
        // which the ground gives (GiTverrprofil).
        std::optional<DocumentGround> egenGrunn;
        double profilnummer = 0.0;
        // Null until first used.
        std::unique_ptr<Deler> deler;
    };

protected:
    bool UtfoerBeregning() override;

private:
    Data data_;
};
