#pragma once
// KonstruksjonTegner: draws the constructed road in plan: the construction lines the
// project computes through the same theme point of every cross-section, each with a
// pen chosen by its theme point, and the slope hatching ("symbolikk"), long and short
// strokes across the slopes and the carriageway at regular stations.
//
// Option bits: 0 draw the hatching; 1 draw lines of theme points without an entry,
// with the standard pen; 2 draw each shown entry with its own pen (clear: with the
// standard pen).
//
// Stored as "KOTG" 5: the Tegner part, the entries (theme code number, pen, shown),
// the standard and hatching pens and the hatching interval. Versions 1 to 4 are
// read (1 without entries, 2 and 3 keyed by theme name); reading is all or nothing.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/model/road_profile/SlopeTickWalk.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

class Parsell;

class KonstruksjonTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::KOTG, 5)

    enum Valg { kSymbolikk = 0, kUspesifiserte = 1, kEgnePenner = 2 };
    static constexpr double kStandardIntervall = 10.0;
    // The smallest interval the hatching walk uses.
    static constexpr double kMinsteIntervall = 0.01;

    // The settings of one theme point's construction lines.
    struct Post {
        Penn penn;
        bool vises = true;
        bool operator==(const Post&) const = default;
    };
    // Theme-point index (0 to 23) to its entry.
    using Tabell = std::map<int, Post>;

    // Bits 0, 1 and 2, no entries, grey standard and hatching pens, interval 10 m.
    explicit KonstruksjonTegner(Parsell* parsell = nullptr);
    KonstruksjonTegner(const KonstruksjonTegner&) = default;
    KonstruksjonTegner& operator=(const KonstruksjonTegner&) = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void SettParsell(Parsell* parsell) { parsell_ = parsell; }
    Parsell* GiParsell() const { return parsell_; }

    // The construction lines and the hatching over the visible world box. Errors of
    // the hatching walk leave what was drawn and pass to the caller.
    void Tegn(TWorldDC& dc, const WorldBox& R);

    // The pen of a construction line of the theme point, or null when it is not drawn.
    const Penn* VelgPenn(int temaindeks) const;

    void SettPenn(int indeks, const Penn& penn, bool vises) { tabell_[indeks] = Post{penn, vises}; }
    void FjernPenn(int indeks) { tabell_.erase(indeks); }
    const Post* FinnPost(int indeks) const;
    Tabell& GiTabell() { return tabell_; }
    const Tabell& GiTabell() const { return tabell_; }
    Penn& GiStandardpenn() { return standardpenn_; }
    const Penn& GiStandardpenn() const { return standardpenn_; }
    Penn& GiSymbolpenn() { return symbolpenn_; }
    const Penn& GiSymbolpenn() const { return symbolpenn_; }
    double GiIntervall() const { return intervall_; }
    void SettIntervall(double intervall) { intervall_ = intervall; }

    // A cross-section met by the hatching walk has no computed road profile.
    class XVegprofil : public std::runtime_error {
    public:
        XVegprofil();
    };

    // A walk station of the hatching has no cross-section nearest to it.
    class XIngenTverrprofil : public std::runtime_error {
    public:
        XIngenTverrprofil();
    };

    // The hatching walk over the cross-sections, apart from the project so that it
    // can be followed on its own: the one walk the construction's export takes too.
    using Gang = SlopeTickWalk;
    // Walks from station s to e by the interval (at least kMinsteIntervall), as
    // WalkSlopeTicks does. std::runtime_error "ForTverrprofilIntervaller" when a walk
    // station has no cross-section.
    static void Gaa(Gang& gang, double s, double e, double intervall);

    // The stroke between two theme points P and Q (plan position and height): a long
    // stroke is P-Q, a short one runs from the higher point to the middle of P-Q.
    // Nothing when P and Q coincide, and no short stroke when they are level.
    struct Strek {
        TWorldDC::Punkt fra;
        TWorldDC::Punkt til;
    };
    static std::optional<Strek> LagStrek(const TWorldDC::Punkt& P, double hP, const TWorldDC::Punkt& Q, double hQ,
                                         bool lang);

private:
    void TegnLinjer(TWorldDC& dc, const WorldBox& R);
    void TegnSymbolikk(TWorldDC& dc, const WorldBox& R);

    Parsell* parsell_ = nullptr;
    Tabell tabell_;
    Penn standardpenn_;
    Penn symbolpenn_;
    double intervall_ = kStandardIntervall;
};
