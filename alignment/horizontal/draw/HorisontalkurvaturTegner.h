#pragma once
// HorisontalkurvaturTegner: draws the centre line of a horizontal alignment on a
// world DC: the line itself (always), circle markers at the element joints
// (option 0), station labels at a regular interval (option 1) and labels at the
// main points with the station and the radii on both sides (option 2).
//
// Arcs are sampled with the coarsest chord step that keeps the polyline within
// 0.2 mm of the arc at the surface's scale; an element whose box lies outside the
// visible area costs one point. Clothoids have no point geometry: one is drawn as
// its chord when a single step covers it, and otherwise stops at its start point.
// Labels are left out for an alignment with a clothoid or a failing calculation.
// The labels keep clear of each other and of labels already on the surface: the
// main-point labels are placed first, and a station label that would cover one
// is left out (TWorldDC::SkrivEtikett). Each label is laid out by the way its
// text runs on the surface: a station beside the line reads away from it, and a
// main point's station stands beyond its leader with the radii along the leader,
// also where the line runs east or west and the text reads up or down.
//
// Stored form ("HKTG" 7): the Tegner part ("TGNR"), the centre-line and marker
// pens, the station font, label distance and interval, the main-point font and
// distance, the leader pen and the curvature font. The alignment pointer and the
// station range are not stored. Older versions are read with the defaults of
// what they lack; below 6 option bit 2 did not exist and is opened and set.

#include "core/persistent/ClassDeclaration.h"
#include "core/psl/RoadRange.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <optional>
#include <string>
#include <vector>

class Horisontalkurvatur;

class HorisontalkurvaturTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::HKTG, 7)

    // Option bits.
    static constexpr int kMarkering = 0;
    static constexpr int kProfilnummer = 1;
    static constexpr int kKurvepunkt = 2;

    // At most this many station labels are drawn over the station range; an
    // interval that would give more is replaced by the automatic one.
    static constexpr double kMaksAntallEtiketter = 10000.0;
    // An element is never cut into more chords than this.
    static constexpr double kMaksAntallKorder = 100000.0;
    // The kind of the labels' distances from the line (millimetres on the drawing, to
    // either side), kept alike by their fields and by the reading of a project.
    static constexpr PSL::RoadQuantity kEtikettavstand = PSL::RoadQuantity::PaperOffset;

    explicit HorisontalkurvaturTegner(Horisontalkurvatur* horisontalkurvatur = nullptr, double fra = 0.0,
                                      double til = 0.0);
    HorisontalkurvaturTegner(const HorisontalkurvaturTegner&) = default;
    HorisontalkurvaturTegner& operator=(const HorisontalkurvaturTegner&) = default;

    // The nine settings and the option bits (not the alignment nor the range).
    bool SammeInnstillinger(const HorisontalkurvaturTegner& other) const;

    void Write(Persistent::TOStream& out) const override;
    // All or nothing: a damaged object leaves the drawer as it was.
    void Read(Persistent::TIStream& in) override;

    // Draws over the visible world rectangle; nothing without an alignment or
    // elements. Element errors never leave it.
    virtual void Tegn(TWorldDC& dc, const WorldBox& synlig);

    // The chord step for a length L at curvature k and x scale sx (paper length
    // per terrain length): L / n + 0.000001 with n the least number of chords
    // within 0.2 mm of the arc. A curvature of 0 (or anything that gives no
    // finite step) gives a step beyond L.
    static double Kordesteg(double lengde, double krumning, double sx);
    // The station label spacing by scale denominator (interval 0 or less).
    static double AutomatiskIntervall(double sx);
    // The stations of the labels over [fra, til] with interval b (0 or less, not
    // finite, or one that gives more than kMaksAntallEtiketter labels: the
    // automatic interval of sx).
    static std::vector<double> EtikettProfilnummer(double fra, double til, double b, double sx);
    // The escapement (tenths of a degree) of a text across the centre line with
    // right-hand normal n, running along n, and whether it was turned to stay
    // readable (TWorldDC::Tekstvinkel).
    static int Tekstvinkel(const TWorldDC::Vektor& n, bool& snudd);
    // Station label text: rounded to 2 decimals, shortest form.
    static std::string ProfilnummerTekst(double profilnummer);
    // "R = " and the radius with no decimals, or the infinity sign for |k| < 1e-6.
    static std::u16string RadiusTekst(double krumning);

    Horisontalkurvatur* horisontalkurvatur = nullptr;
    Penn senterlinjePenn;
    Penn markeringPenn;
    Skrift profilnummerSkrift;
    double profilnummerAvstand = 0.0;    // mm on paper
    double profilnummerIntervall = 0.0;  // m; 0 = by scale
    Skrift kurvepunktSkrift;
    double kurvepunktAvstand = 25.0;  // mm on paper
    Penn ledestrekPenn;
    Skrift kurvaturSkrift;
    // Where set, a label of the centre line (station, main point, radius) is
    // written only where it lies wholly inside this box, and a main point's label
    // that would not on its own side of the line (outside the curve) stands on the
    // other where it would: the plan sheet keeps its grid labels free so, and a
    // window keeps its labels off its rulers and in view. Neither stored nor
    // compared.
    std::optional<WorldBox> etikettflate;

private:
    // Whether a text of that many characters in that font, written from p in any
    // direction, stays inside the label box.
    bool Fri(const TWorldDC& dc, const TWorldDC::Punkt& p, std::size_t tegn, const Skrift& skrift) const;
    void TegnSenterlinje(TWorldDC& dc, const WorldBox& synlig);
    void TegnProfilnummer(TWorldDC& dc, const WorldBox& synlig);
    void TegnKurvepunkter(TWorldDC& dc, const WorldBox& synlig);
    void TegnMarkering(TWorldDC& dc, const WorldBox& synlig);
};

// Gives a drawer a label box (HorisontalkurvaturTegner::etikettflate) for as long as
// it lives, and the one it had back after.
class Etikettflate {
public:
    Etikettflate(HorisontalkurvaturTegner& tegner, std::optional<WorldBox> flate)
        : tegner_(tegner), foer_(tegner.etikettflate) {
        tegner_.etikettflate = flate;
    }
    ~Etikettflate() { tegner_.etikettflate = foer_; }
    Etikettflate(const Etikettflate&) = delete;
    Etikettflate& operator=(const Etikettflate&) = delete;

private:
    HorisontalkurvaturTegner& tegner_;
    std::optional<WorldBox> foer_;
};
