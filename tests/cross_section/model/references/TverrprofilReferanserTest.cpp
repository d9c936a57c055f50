// The references of the station table, its cross-sections and the point tables of
// their measured boundaries: made, resolved, and every resolving error.

#include "tests/cross_section/model/commands/KommandoStoette.h"

using namespace cstest;
using namespace TverrprofilReferanser;

class TverrprofilReferanserTest : public KommandoTest {};

TEST_F(TverrprofilReferanserTest, ObjectsAndTheirReferences) {
    struct Tilfelle {
        std::string referanse;
        PersistentReference::Object* objekt;
    };
    const auto dokument = [&](double s, int n) {
        return dynamic_cast<PersistentReference::Object*>(Ved(s).GiLagskille(n)->GiDokument());
    };
    const std::vector<Tilfelle> tilfeller{
        {"PRIN", &tabell},
        {"LTPR#0", &tabell.Element(0)},
        {"LTPR#2", &tabell.Element(2)},
        {"KALD#100#0", dokument(100, 0)},
        {"NILD#100#1", dokument(100, 1)},
        {"BDLD#100#2", dokument(100, 2)},
        {"SKLD#120.5#0", dokument(120.5, 0)},
        {"WALD#120.5#2", dokument(120.5, 2)},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.referanse);
        ASSERT_NE(c.objekt, nullptr);
        EXPECT_EQ(LagReferanse(tabell, c.objekt), c.referanse);
        EXPECT_EQ(FinnObjekt(tabell, c.referanse), c.objekt);
    }
    // Other objects and texts are not the table's.
    Profilinndeling annen(nullptr, &skaper);
    EXPECT_EQ(LagReferanse(tabell, &annen), std::nullopt);
    auto fri = skaper.LagNy(300);
    EXPECT_EQ(LagReferanse(tabell, fri.get()), std::nullopt);
    EXPECT_EQ(LagReferanse(tabell, nullptr), std::nullopt);
    EXPECT_EQ(FinnObjekt(tabell, "LDNR"), nullptr);
    EXPECT_EQ(FinnObjekt(tabell, "PRINX"), nullptr);
}

TEST_F(TverrprofilReferanserTest, StationsKeepFifteenDigits) {
    std::unique_ptr<Tverrprofil> t = skaper.LagNy(1234.567);
    unsigned at = 0;
    ASSERT_TRUE(tabell.Tilfoey(t, at));
    Ved(1234.567).SettHoeyde(0, "3");
    auto* punkter = dynamic_cast<PersistentReference::Object*>(Ved(1234.567).GiLagskille(0)->GiDokument());
    EXPECT_EQ(LagReferanse(tabell, punkter), "KALD#1234.567#0");
    EXPECT_EQ(FinnObjekt(tabell, "KALD#1234.567#0"), punkter);
    // Within the station tolerance.
    EXPECT_EQ(FinnObjekt(tabell, "KALD#1234.5671#0"), punkter);
}

TEST_F(TverrprofilReferanserTest, ResolvingErrors) {
    const std::vector<std::pair<std::string, std::string>> tilfeller{
        {"LTPR#x", "FinnElement: Korrupt referanse!"},
        {"LTPR#", "FinnElement: Korrupt referanse!"},
        {"LTPR", "FinnElement: Korrupt referanse!"},
        {"LTPR#-1", "FinnElement: Korrupt referanse!"},
        {"LTPR#99", "FinnElement: Ukjent referanse!"},
        {"LTPR#3", "FinnElement: Ukjent referanse!"},
        {"KALD#abc#0", "FinnLagskilleData: Korrupt referanse!"},
        {"KALD#100", "FinnLagskilleData: Korrupt referanse!"},
        {"KALD#100#", "FinnLagskilleData: Korrupt referanse!"},
        {"KALD#100#-1", "FinnLagskilleData: Korrupt referanse!"},
        {"KALD#55#0", "FinnLagskilleData: Ukjent tverrprofil!"},
        {"NILD#100#0", "FinnLagskilleData: Ukjent lagskille!"},  // the terrain is map-taken
        {"KALD#100#7", "FinnLagskilleData: Ukjent lagskille!"},
        {"KALD#150#0", "FinnLagskilleData: Ukjent lagskille!"},  // nothing registered there
        {"WALD#120.5#1", "FinnLagskilleData: Ukjent lagskille!"},
    };
    for (const auto& [referanse, feil] : tilfeller) {
        SCOPED_TRACE(referanse);
        EXPECT_EQ(Feil([&] { FinnObjekt(tabell, referanse); }), feil);
        EXPECT_THROW(FinnObjekt(tabell, referanse), std::logic_error);
    }
}
