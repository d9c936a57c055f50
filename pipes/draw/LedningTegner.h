#pragma once
// LedningTegner: draws one pipe with one set of settings in the plan (view 0), the
// longitudinal profile (view 1) or a cross-section (view 2): the pipe line, its
// manholes and their labels. Option bits: 0 draw manholes (plan and profile), 1 label
// manholes, 2 the label adds the diameter, 3 the label adds the station. A manhole
// label that would cover a label already on the surface is left out.
// Drawing never reports an error: a runtime error ends the drawing of that pipe.

#include "core/persistent/ClassDeclaration.h"
#include "ui/draw/Penn.h"
#include "ui/draw/Tegner.h"
#include "ui/world/TWorldDC.h"

#include <memory>
#include <string>

class Ledning;
class Ledningsknekk;

class LedningTegner : public Tegner {
public:
    TAVO_PERSISTENT(Persistent::tags::LETG, 5)

    explicit LedningTegner(Ledning* ledning = nullptr);

    void Write(Persistent::TOStream& out) const override;
    void Read(Persistent::TIStream& in) override;

    // view: 0 plan, 1 longitudinal profile, 2 cross-section at `profilnummer`.
    virtual void Tegn(TWorldDC& dc, const WorldBox& R, int plan, double profilnummer);
    virtual void TegnLengdeprofilLedning(TWorldDC& dc, const WorldBox& R);
    virtual void TegnLengdeprofilKummer(TWorldDC& dc, const WorldBox& R);
    virtual void TegnPlanLedning(TWorldDC& dc, const WorldBox& R);
    virtual void TegnPlanKummer(TWorldDC& dc, const WorldBox& R);
    virtual void TegnTverrprofilLedning(TWorldDC& dc, const WorldBox& R, double profilnummer);
    virtual void TegnTverrprofilKum(TWorldDC& dc, const WorldBox& R, double profilnummer);
    virtual void SettKontekst(Ledning* ledning) { Kontekst = ledning; }

    // The label of a manhole: its number, " (<diameter> mm)" with the diameter flag
    // and a diameter above 0, ", P=<station>" with the station flag.
    static std::string LagKumtekst(const Ledningsknekk& punkt, bool diameter, bool profilnummer);

    Ledning* Kontekst = nullptr;
    Penn Ledningspenn{platform::PS_DASH, platform::RGB(0, 0, 0), 0};
    Penn Kumpenn{platform::RGB(0, 0, 0), 0};
    Fyll Kumfyll{platform::RGB(255, 255, 255)};
    Skrift Paaskrift{"Arial", 25, platform::RGB(0, 0, 0), 400, false, false, false};
    double PaaskriftAvstand = 10.0;
    int PaaskriftVinkel = 0;
    Penn Ledestrekpenn{platform::RGB(0, 0, 0), 0};

private:
    // The manhole rectangle and label of the profile and the cross-section, at x.
    void TegnProfilKum(TWorldDC& dc, const Ledningsknekk& k, double x, bool alltidRektangel);
};
