#pragma once
// The drawers of single lines across a cross-section, in world coordinates
// (offset, height) on a TWorldDC:
// - SkillelinjeTegner: any boundary polyline with one pen, cut to the view's
//   offset range; with option bit 0 an open line is extended to the view edges
//   along its height function;
// - KorrigertLagskilleTegner: also a cross on every measured point (bit 1);
// - PlanumTegner: the formation level, never extended;
// - KonstruksjonsprofilTegner: a construction profile as its formation level and,
//   with bit 0, its construction line.
// The drawers hold their model objects without owning them; owners set them just
// before each draw. None of them draws text.

#include "core/persistent/ClassDeclaration.h"
#include "cross_section/ui/draw/TegnerStoette.h"

#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <memory>
#include <string>

class Skillelinje;
class KorrigertLagskille;
class Planum;
class Konstruksjonsprofil;

class SkillelinjeTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::SLTG, 1)

    explicit SkillelinjeTegner(Skillelinje* linje = nullptr);
    SkillelinjeTegner(const SkillelinjeTegner&) = default;
    SkillelinjeTegner& operator=(const SkillelinjeTegner&) = default;
    ~SkillelinjeTegner() override = default;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    virtual void Tegn(TWorldDC& dc, const WorldBox& R);
    // The clipped polyline alone, with the pen the caller selected.
    virtual void TegnLinje(TWorldDC& dc, const WorldBox& R);

    void SettSkillelinje(Skillelinje* linje) { linje_ = linje; }
    Skillelinje* GiSkillelinje() const { return linje_; }

    Penn penn{platform::RGB(0, 0, 0), 0};

protected:
    Skillelinje* linje_ = nullptr;
};

class KorrigertLagskilleTegner : public SkillelinjeTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LKTG, 1)

    explicit KorrigertLagskilleTegner(KorrigertLagskille* lagskille = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Tegn(TWorldDC& dc, const WorldBox& R) override;
    // A cross 10 logical units each way on every registered point in the view.
    virtual void TegnPunktmerker(TWorldDC& dc, const WorldBox& R);

    Penn merkepenn{platform::RGB(0, 0, 0), 0};
};

class PlanumTegner : public SkillelinjeTegner {
public:
    TAVO_PERSISTENT(Persistent::tags::SJTG, 1)

    explicit PlanumTegner(Planum* planum = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    void Tegn(TWorldDC& dc, const WorldBox& R) override;
    // Stores the line when it is a formation level, null otherwise.
    virtual void SettPlanum(Skillelinje* linje);
};

class KonstruksjonsprofilTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::KPTG, 2)

    explicit KonstruksjonsprofilTegner(Konstruksjonsprofil* profil = nullptr);
    KonstruksjonsprofilTegner(const KonstruksjonsprofilTegner& other);
    KonstruksjonsprofilTegner& operator=(const KonstruksjonsprofilTegner& other);
    ~KonstruksjonsprofilTegner() override;

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    virtual void Tegn(TWorldDC& dc, const WorldBox& R);
    virtual void SettKonstruksjonsprofil(Konstruksjonsprofil* profil) { profil_ = profil; }

    PlanumTegner& Planumtegner() { return *planumtegner_; }
    SkillelinjeTegner& Konstruksjonslinjetegner() { return *linjetegner_; }
    void SettPlanumtegner(const SkillelinjeTegner& kilde);
    void SettKonstruksjonslinjetegner(const SkillelinjeTegner& kilde);

    // The construction-line drawer of a new drawer: grey, thinnest, dotted.
    static std::unique_ptr<SkillelinjeTegner> StandardKonstruksjonslinjetegner();

private:
    Konstruksjonsprofil* profil_ = nullptr;
    std::unique_ptr<PlanumTegner> planumtegner_;
    std::unique_ptr<SkillelinjeTegner> linjetegner_;
};

// Replaces an owned line drawer by a clone of the source, cast to the class the
// owner holds (Persistent::XType when the source is of another class).
template <class T>
void KopierSkillelinjeTegner(std::unique_ptr<T>& eid, const SkillelinjeTegner& kilde) {
    eid = tegnerstoette::KlonSom<T>(kilde);
}
