// The shipped sample opened with its three drawings, as the user gets it: its plan
// drawing, stored before the plan fitted its scale and with the old default scale,
// prints its whole centre line on one A4 sheet at the largest standard scale it
// fits, and its title block gives that scale.

#include "alignment/horizontal/document/Horisontalkurvatur.h"
#include "platform/RecordingPrinter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "printing/plan/HorisontalplanUtskrift.h"
#include "project/document/Parsell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

TEST(EksempelPlan, TheShippedSamplesPlanShowsTheWholeCentreLine) {
    // The project's drawings of every kind, as the program makes them, for this test.
    struct Jobbtyper {
        Jobbtyper() {
            InstallerTverrprofilUtskrift();
            InstallerHorisontalplanUtskrift();
        }
        ~Jobbtyper() {
            AvinstallerHorisontalplanUtskrift();
            AvinstallerTverrprofilUtskrift();
        }
    } jobbtyper;
    Parsell p;
    ASSERT_TRUE(p.Open(std::filesystem::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl")) << p.GiFeilmelding();
    auto* jobb = dynamic_cast<HorisontalplanUtskrift*>(dynamic_cast<UtskriftBatch&>(p.GiTegninger()).GiJobb(2));
    ASSERT_NE(jobb, nullptr);
    HorisontalplanUtskriftTegner& t = jobb->GiPlanTegner();
    EXPECT_TRUE(((t.alternativer >> HorisontalplanUtskriftTegner::kTilpasset) & 1u) != 0);
    auto printer = std::make_unique<platform::RecordingPrinter>();
    platform::RecordingPrinter* opptak = printer.get();
    jobb->ErstattSkriver(std::make_unique<Skriver>(std::move(printer)));
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    ASSERT_EQ(opptak->Documents().size(), 1u);

    const double nevner = 1.0 / t.maalestokk.x.verdi;
    EXPECT_EQ(nevner, 5000.0);
    EXPECT_EQ(jobb->GiInfo().GiHorisontalMaalestokk(), "1: 5000");
    const Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    const hkurv::Box linje = h.GiOmraade(h.GiStartProfilnummer(), h.GiSluttProfilnummer());
    platform::RecordingDC rec;
    rec.SetMapMode(platform::MM_LOMETRIC);
    TWorldDC w(rec);
    const WorldBox vindu = t.Plasser(w, t.GiTegneflate(), jobb->GiSidestart(1), jobb->GiSideslutt(1));
    EXPECT_LE(vindu.x0, linje.minX);
    EXPECT_LE(vindu.y0, linje.minY);
    EXPECT_GE(vindu.x1, linje.maxX);
    EXPECT_GE(vindu.y1, linje.maxY);
    // At 1:2000 it would not fit.
    EXPECT_TRUE(vindu.Width() * 0.4 < linje.maxX - linje.minX || vindu.Height() * 0.4 < linje.maxY - linje.minY);
}
