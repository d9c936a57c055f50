#pragma once
// The small project of the command tests: a station table over the test element
// creator, with a reference master, and these cross-sections:
//   100    map terrain (-10, 3) (0, 2.5) (10, 2); levelled mass-replacement bottom
//          (single height 1.25); drill-depth rock top (single height -1)
//   120.5  slope-measured terrain (centre 5, one row each side); water-level-rod rock
//          top (centre 1, one row on the right)
//   150    nothing registered
// and a history whose clock moves a second per command, so that none merge. Replay
// writes the history, reads it back and does its done commands again on a fresh
// project built the same way.

#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

#include "core/action/History.h"
#include "core/psl/TIStream_PSL.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cstest {

inline void LeggTilTverrprofil(Profilinndeling& tabell, TestTverrprofilSkaper& skaper,
                               std::unique_ptr<EnkeltTverrprofil> t) {
    std::unique_ptr<Tverrprofil> p = std::move(t);
    unsigned at = 0;
    if (!tabell.Tilfoey(p, at)) throw std::logic_error("cross-section refused");
    (void)skaper;
}

template <class Tabell, class Punkt>
void LeggPunkt(Tabell& tabell, Punkt punkt, unsigned posisjon) {
    auto p = std::make_unique<Punkt>(punkt);
    if (!tabell.Tilfoey(p, posisjon)) throw std::logic_error("point refused");
}

inline void Bygg(Profilinndeling& tabell, TestTverrprofilSkaper& skaper) {
    auto a = skaper.LagNy(100.0);
    a->SettLagskille(0, KartLinje({{-10, 3}, {0, 2.5}, {10, 2}}, a.get()).release());
    a->SettLagskille(1, a->OpprettLagskille(1, kNivellement).release());
    a->GiLagskille(1)->SettVerdiISenter(1.25);
    a->SettLagskille(2, a->OpprettLagskille(2, kBordybde).release());
    a->GiLagskille(2)->SettVerdiISenter(-1.0);
    LeggTilTverrprofil(tabell, skaper, std::move(a));

    auto b = skaper.LagNy(120.5);
    auto s = b->OpprettLagskille(0, kSkraamaal);
    s->SettVerdiISenter(5.0);
    auto* skraa = dynamic_cast<SkraamaalLagskille*>(s.get());
    LeggPunkt(*skraa->GiTabell(), SkraamaalLagskillePunkt(4, -0.1), 0);
    LeggPunkt(*skraa->GiTabell(), SkraamaalLagskillePunkt(3, 0.05), 2);
    b->SettLagskille(0, s.release());
    auto w = b->OpprettLagskille(2, kWaterstang);
    w->SettVerdiISenter(1.0);
    auto* stang = dynamic_cast<WaterstangLagskille*>(w.get());
    LeggPunkt(*stang->GiTabell(), WaterstangLagskillePunkt(2, -0.5), 1);
    b->SettLagskille(2, w.release());
    LeggTilTverrprofil(tabell, skaper, std::move(b));

    LeggTilTverrprofil(tabell, skaper, skaper.LagNy(150.0));
}

class KommandoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bygg(tabell, skaper);
        historie.SetTickSource([this] { return naa += 1000; });
    }

    EnkeltTverrprofil& Ved(double s) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(tabell.FinnTverrprofil(s));
        if (!t) throw std::logic_error("no cross-section there");
        return *t;
    }

    std::string Tilstand() const { return Psl(tabell); }

    // The history written and read back, its done commands done again on a fresh
    // project; the fresh project's state.
    std::string Replay() {
        const std::string tekst = Psl(historie);
        TestTverrprofilSkaper friskSkaper;
        Profilinndeling frisk(nullptr, &friskSkaper);
        Bygg(frisk, friskSkaper);
        referanser.tabell = &frisk;
        Action::History lest;
        testsupport::ReadPslInto(lest, tekst);
        EXPECT_EQ(Psl(lest), tekst);
        for (std::size_t i = 0; i < lest.Position(); ++i) lest.At(i).Do();
        referanser.tabell = &tabell;
        return Psl(frisk);
    }

    // A command written to a PSL stream and read back through the class registry.
    static std::unique_ptr<Action::Command> GjennomStroem(const Action::Command& c) {
        const std::string tekst = Psl(c);
        std::istringstream inn(tekst);
        PSL::TIStream_PSL psl(inn);
        std::unique_ptr<Action::Command> tilbake = Persistent::ReadObjectAs<Action::Command>(psl);
        EXPECT_EQ(Psl(*tilbake), tekst);
        return tilbake;
    }

    std::uint32_t naa = 0;
    TestTverrprofilSkaper skaper;
    Profilinndeling tabell{nullptr, &skaper};
    TestReferanser referanser{&tabell};
    PersistentReference::ScopedMaster master{referanser};
    Action::History historie;
};

}  // namespace cstest
