#pragma once
// What the tests of the cross-section model share besides the construction profile:
//
//   TestTverrprofilSkaper  the station table's element creator with the behaviour of
//                          the project document's: reading makes a new registered
//                          cross-section with its own construction profile, taken
//                          into the group of the cross-section's components (the
//                          lines the profile made before stay in no group, unlike a
//                          project's, whose profile is made inside the group when
//                          first asked), and reads the stored one into it (channel
//                          paused); a copy is a new cross-section at the same
//                          station; copying values copies the station alone;
//                          writing writes the registered cross-section.
//   TestReferanser         a reference master over one station table, naming what the
//                          table names (TverrprofilReferanser) and nothing else, with
//                          the application's texts for anything unknown.
//   Boundaries with points in one line, PSL text of objects and error texts of steps.

#include "core/calc/Meldingskanal.h"
#include "core/persistent/PersistentReference.h"
#include "core/tables/ElementSkaper.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/references/TverrprofilReferanser.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "ground/boundaries/BordybdeLagskille.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/NivellementLagskille.h"
#include "ground/boundaries/SkraamaalLagskille.h"
#include "ground/boundaries/WaterstangLagskille.h"
#include "tests/cross_section/model/support/TestKonstruksjonsprofil.h"
#include "tests/support/PslText.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace cstest {

// A construction profile that calculates: formation level at 0 and construction line
// at -1 over offsets -20 to 20.
inline std::unique_ptr<Konstruksjonsprofil> StandardProfil(double profilnummer) {
    auto p = std::make_unique<TestKonstruksjonsprofil>(profilnummer, true);
    SettPunkter(p->planum, {{-20, 0}, {20, 0}});
    SettPunkter(p->linje, {{-20, -1}, {20, -1}});
    return p;
}

class TestTverrprofilSkaper : public ElementSkaperT<Tverrprofil> {
public:
    // The parent document of the cross-sections it makes; the profile maker.
    explicit TestTverrprofilSkaper(platform::Document* parent = nullptr,
                                   std::function<std::unique_ptr<Konstruksjonsprofil>(double)> profil = StandardProfil)
        : parent_(parent), profil_(std::move(profil)) {}

    // The construction profile joins the group of the cross-section's components.
    std::unique_ptr<EnkeltTverrprofil> LagNy(double profilnummer) const {
        return std::make_unique<EnkeltTverrprofil>(parent_, profilnummer, profil_(profilnummer), nullptr, nullptr);
    }

    std::unique_ptr<Tverrprofil> Les(Persistent::TIStream& in) override {
        PauseGuard pause(Meldingskanal::Instance());
        std::unique_ptr<EnkeltTverrprofil> t = LagNy(kIngenProfilnummer);
        t->Read(in);
        return t;
    }
    std::unique_ptr<Tverrprofil> Kopier(const Tverrprofil& t) override { return LagNy(t.GiProfilnummer()); }
    std::unique_ptr<Tverrprofil> Ny() override { return LagNy(0.0); }
    bool Tilordne(Tverrprofil& holdt, const Tverrprofil& gitt) override {
        holdt.SettProfilnummer(gitt.GiProfilnummer());
        return true;
    }
    void Skriv(Persistent::TOStream& out, const Tverrprofil& t) override {
        const auto* enkelt = dynamic_cast<const EnkeltTverrprofil*>(&t);
        if (!enkelt) throw std::runtime_error("Ikke et registrert tverrprofil");
        enkelt->Write(out);
    }

private:
    platform::Document* parent_;
    std::function<std::unique_ptr<Konstruksjonsprofil>(double)> profil_;
};

class TestReferanser : public PersistentReference::Master<std::string> {
public:
    explicit TestReferanser(Profilinndeling* tabell = nullptr) : tabell(tabell) {}

    std::string CreateReference(const PersistentReference::Object* o) override {
        if (tabell) {
            if (std::optional<std::string> r = TverrprofilReferanser::LagReferanse(*tabell, o)) return *r;
        }
        throw std::logic_error("Tavo::CreateReference: Unknown object!");
    }
    PersistentReference::Object* Dereference(const std::string& t) override {
        if (tabell) {
            if (PersistentReference::Object* o = TverrprofilReferanser::FinnObjekt(*tabell, t)) return o;
        }
        throw std::logic_error("Tavo::Dereference: Unknown reference!");
    }

    Profilinndeling* tabell;
};

// A boundary of the kind with the given points (offset, height), for the kinds that
// take heights directly: map and levelling (instrument height 0: height = -reading).
inline std::unique_ptr<KartLagskille> KartLinje(std::initializer_list<Punkt> punkter, platform::Document* parent = nullptr) {
    auto b = std::make_unique<KartLagskille>(0, 0.0, parent);
    for (const Punkt& p : punkter) {
        auto punkt = std::make_unique<KartLagskillePunkt>(p.x, p.y);
        unsigned at = 0;
        if (!b->GiTabell()->Tilfoey(punkt, at)) throw std::logic_error("map point refused");
    }
    return b;
}

inline std::string Psl(const Persistent::Class& o) { return testsupport::PslOf(o); }

// The text of the error a step raises, or "(no error)".
inline std::string Feil(const std::function<void()>& steg) {
    try {
        steg();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace cstest
