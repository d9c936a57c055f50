// The references of the station table, its cross-sections and the point tables of
// their measured boundaries: made, resolved, and every resolving error.

#include "tests/cross_section/model/commands/KommandoStoette.h"

#include "core/numformat/TallFormat.h"
#include "ground/boundaries/commands/PunktHandling.h"

using namespace cstest;
using namespace TverrprofilReferanser;

namespace {

// Adds nothing to KommandoTest; the tests below take the station table, the section factory and
// the command history from that fixture.
class TverrprofilReferanserTest : public KommandoTest {};

// The station format of the day, for one scope.
class Stasjonsformat {
public:
    // The copy of the current format is taken in the initializer list, before the body installs
    // the new one, so the destructor can put the old one back. Only the number of decimals
    // changes; the width is carried over.
    explicit Stasjonsformat(int desimaler) : gammel_(*HentTallFormat(Profilnummer)) {
        TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, {gammel_.Bredde, desimaler});
    }
    ~Stasjonsformat() { TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, gammel_); }

private:
    TallFormat gammel_;
};

}  // namespace

TEST_F(TverrprofilReferanserTest, ObjectsAndTheirReferences) {
    struct Tilfelle {
        std::string referanse;
        PersistentReference::Object* objekt;
    };
    // Gives null when the document is not a persistent object, which the ASSERT_NE in the loop
    // catches. The boundary itself must exist, since it is dereferenced unchecked.
    const auto dokument = [&](double s, int n) {
        return dynamic_cast<PersistentReference::Object*>(Ved(s).GiLagskille(n)->GiDokument());
    };
    // The prefix follows the kind of boundary data and not its index alone: index 0 is KALD at
    // station 100 but SKLD at 120.5, and index 2 is BDLD at the one and WALD at the other.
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
    // A table made with the same factory still gets no reference, and neither does a section that
    // was never added to the table.
    EXPECT_EQ(LagReferanse(tabell, &annen), std::nullopt);
    auto fri = skaper.LagNy(300);
    EXPECT_EQ(LagReferanse(tabell, fri.get()), std::nullopt);
    EXPECT_EQ(LagReferanse(tabell, nullptr), std::nullopt);
    // An unknown prefix gives null instead of an exception, and PRIN has to match as a whole.
    // Errors are thrown only for texts with a known prefix, as ResolvingErrors shows.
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
    // Korrupt stands for a part that is missing, not a number or negative; Ukjent for a
    // well-formed reference that finds nothing. Row 2 resolves in the first test, so LTPR#3 is the
    // first row past the end.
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
        // Resolved a second time because the comparison above sees only the message, not the
        // exception type.
        EXPECT_THROW(FinnObjekt(tabell, referanse), std::logic_error);
    }
}

// Sections at 10.000 and 10.004 made at three station decimals lie within one
// another's tolerance once the format has two: a reference names the section at its
// own station, and a point edit through it changes that section alone.
TEST_F(TverrprofilReferanserTest, ASectionWithinTheToleranceOfAnotherKeepsItsReferences) {
    {
        // Lives only in this block, so the original format is back before the two-decimal one is
        // installed and saves it in turn.
        Stasjonsformat tre(3);
        for (double s : {10.0, 10.004}) {
            auto t = skaper.LagNy(s);
            t->SettLagskille(0, KartLinje({{-5, 1}, {5, 1}}, t.get()).release());
            LeggTilTverrprofil(tabell, skaper, std::move(t));
        }
    }
    Stasjonsformat to(2);
    // Exact comparison: the stations keep their full value although two decimals would show both
    // as 10.00.
    ASSERT_EQ(tabell.Profilnummer(0), 10.0);
    ASSERT_EQ(tabell.Profilnummer(1), 10.004);
    // Looks the table up anew on each call and returns the live object, so edits made by commands
    // are seen. The reference casts throw on a wrong type.
    const auto kart = [&](unsigned rad) -> TabellT<KartLagskillePunkt>& {
        auto& t = dynamic_cast<EnkeltTverrprofil&>(tabell.Element(rad));
        return *dynamic_cast<KartLagskille&>(*t.GiLagskille(0)).GiTabell();
    };
    const auto avstander = [&](unsigned rad) {
        std::vector<double> v;
        for (unsigned i = 0; i < kart(rad).GiAntall(); ++i) v.push_back(kart(rad).Element(i).Avstand());
        return v;
    };
    struct Tilfelle {
        std::string referanse;
        unsigned rad;
    };
    // 10.003 lies 0.003 from row 0 but 0.001 from row 1, so row 1 wins; 9.995 lies 0.005 from row
    // 0 and 0.009 from row 1, so row 0 does.
    for (const Tilfelle& c : {Tilfelle{"KALD#10#0", 0}, Tilfelle{"KALD#10.004#0", 1},
                              // No section stands there: the nearest within the tolerance.
                              Tilfelle{"KALD#10.003#0", 1}, Tilfelle{"KALD#9.995#0", 0}}) {
        SCOPED_TRACE(c.referanse);
        EXPECT_EQ(FinnObjekt(tabell, c.referanse), dynamic_cast<PersistentReference::Object*>(&kart(c.rad)));
    }
    EXPECT_EQ(LagReferanse(tabell, &kart(1)), "KALD#10.004#0");

    // The new point has offset 2 and must end up between -5 and 5 in row 1. Row 0 is read after
    // execute, undo and redo alike, since a step that resolved to the neighbouring section would
    // show there.
    PunktHandling::TilfoeyKartpunkt kommando(kart(1), KartLagskillePunkt(2, 3), 0);
    historie.Execute(kommando);
    EXPECT_EQ(avstander(0), (std::vector<double>{-5, 5}));
    EXPECT_EQ(avstander(1), (std::vector<double>{-5, 2, 5}));
    historie.Undo();
    EXPECT_EQ(avstander(0), (std::vector<double>{-5, 5}));
    EXPECT_EQ(avstander(1), (std::vector<double>{-5, 5}));
    historie.Redo();
    EXPECT_EQ(avstander(0), (std::vector<double>{-5, 5}));
    EXPECT_EQ(avstander(1), (std::vector<double>{-5, 2, 5}));
}
