#pragma once
// A registered cross-section at station 100 with every layer kind for the drawer
// tests and pictures: terrain falling from 101.5 at -30 to 98 at 30, the bottom of
// a mass replacement 1 to 2 m below it, rock rising towards the right;
// its road profile from the road of the road-profile tests (level at 100, a 3.5 m
// carriageway) with a median and its kerbs; one pipe right of the centre line.

#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "pipes/model/Ledning.h"
#include "pipes/model/Ledninger.h"
#include "pipes/model/Ledningsknekk.h"
#include "tests/cross_section/model/road_profile/RoadFixture.h"
#include "tests/cross_section/model/support/TverrprofilTestStoette.h"

#include <memory>

namespace cstest {

using namespace vegparameter;

class SectionTest : public roadtest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        p.Sett(MidtrabattBredde, 1.0);  // a median with kerbs: reveal 0.15, height 0.25, width 0.15, chamfer 0.03
        p.Sett(MidtrabattKantsteinVis, 0.15);
        p.Sett(MidtrabattKantsteinHoeyde, 0.25);
        p.Sett(MidtrabattKantsteinBredde, 0.15);
        p.Sett(MidtrabattKantsteinAvfasing, 0.03);
        ledninger.SettHorisontalkurvatur(&p.horisontal);
        auto ledning = std::make_unique<Ledning>(&ledninger, "V1", "Vannledning", false);
        Ledningsknekk a;
        a.SettProfilnummer(50);
        a.SettAvstand(5);
        a.SettRoerhoeydePaafoelgende(97.0);
        a.SettDimensjon(600);
        Ledningsknekk b = a;
        b.SettProfilnummer(150);
        b.SettRoerhoeydeForegaaende(97.0);
        for (const Ledningsknekk& k : {a, b}) {
            auto q = std::make_unique<Ledningsknekk>(k);
            unsigned at = 0;
            if (!ledning->Tilfoey(q, at)) throw std::logic_error("pipe point refused");
        }
        unsigned at = 0;
        if (!ledninger.Tilfoey(ledning, at)) throw std::logic_error("pipe refused");

        // The typical section takes its construction extent from the stations of the
        // project's cross-sections.
        p.LeggTilProfil(100, roadtest::Flat(99.0));
        auto vp = std::make_unique<Vegprofil>(&p.normalprofil, &p.vertikal, nullptr, &ledninger);
        vegprofil = vp.get();
        snitt = std::make_unique<EnkeltTverrprofil>(nullptr, 100.0, std::move(vp), nullptr, nullptr);
        vegprofil->SettTverrprofil(snitt.get());
        snitt->SettLagskille(
            0, KartLinje({{-200, 103}, {-30, 101.5}, {-10, 100.5}, {0, 99.5}, {12, 98.5}, {30, 98}, {200, 97}}).release());
        snitt->SettLagskille(1, KartLinje({{-200, 100.5}, {-12, 98.8}, {-4, 98.0}, {30, 96.5}, {200, 95.5}}).release());
        snitt->SettLagskille(2, KartLinje({{-200, 92}, {-30, 94.5}, {5, 96.0}, {30, 96.0}, {200, 95.0}}).release());
    }
    void TearDown() override {
        snitt.reset();
        RoadTest::TearDown();
    }

    Ledninger ledninger;
    Vegprofil* vegprofil = nullptr;
    std::unique_ptr<EnkeltTverrprofil> snitt;
};

}  // namespace cstest
