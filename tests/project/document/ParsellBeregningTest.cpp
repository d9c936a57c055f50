// The project calculation after an edit computes again only the cross-sections the
// edit can reach, and comes out the same to the bit as a calculation of everything;
// the cross-sections it cannot compute are named, with why.

#include "ground/boundaries/KartLagskille.h"
#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "tests/project/support/Eksempel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

struct Resultat {
    Massebalanse::Mengder mengder;
    std::vector<Konstruksjonskurve> kurver;
};

Resultat Les(Parsell& p) {
    const Massebalanse::Mengder mengder = p.GiMengder();
    EXPECT_TRUE(p.ErBeregnet());
    return {mengder, p.GiKonstruksjon()};
}

// Equal to the bit, not only by value.
void ForventLik(const Resultat& a, const Resultat& b) {
    EXPECT_EQ(0, std::memcmp(a.mengder.verdier.data(), b.mengder.verdier.data(), sizeof(a.mengder.verdier)));
    ASSERT_EQ(a.kurver.size(), b.kurver.size());
    for (std::size_t c = 0; c < a.kurver.size(); ++c) {
        const auto& x = a.kurver[c];
        const auto& y = b.kurver[c];
        EXPECT_EQ(x.temaindeks, y.temaindeks);
        EXPECT_EQ(x.side, y.side);
        ASSERT_EQ(x.punkter.size(), y.punkter.size()) << "curve " << c;
        EXPECT_EQ(0, std::memcmp(x.punkter.data(), y.punkter.data(), x.punkter.size() * sizeof(CurvePoint)))
            << "curve " << c;
    }
}

struct Endring {
    const char* navn;
    std::function<void(Parsell&)> gjoer;
    // The most cross-sections the calculation after it may compute (of 52).
    unsigned hoeyst;
};

class ParsellBeregningTest : public ::testing::TestWithParam<Endring> {};

void HevTerrengpunkt(Parsell& p, unsigned tverrprofil, unsigned punkt, double dh) {
    auto& t = dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(tverrprofil));
    auto* kart = dynamic_cast<KartLagskille*>(t.GiLagskille(kTerreng));
    ASSERT_NE(kart, nullptr);
    KartLagskille::Tabell& tabell = *kart->GiTabell();
    KartLagskillePunkt q = tabell.Element(punkt);
    q.y += dh;
    ASSERT_TRUE(tabell.Endre(q, punkt));
}

void HevVinkelpunkt(Parsell& p, unsigned i, double dh) {
    Vertikalkurvatur& v = *p.GiVertikalkurvatur();
    Vinkelpunkt vp = v.Element(i);
    vp.SettPunkt(Point(vp.GiPunkt().x, vp.GiPunkt().y + dh));
    ASSERT_TRUE(v.Endre(vp, i));
}

}  // namespace

TEST_P(ParsellBeregningTest, AnEditComputesWhatItReachesAndTheResultIsThatOfAWholeCalculation) {
    Parsell p;
    ASSERT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
    ASSERT_EQ(52u, p.GiProfilinndeling()->GiAntall());
    Les(p);
    ASSERT_EQ(52u, p.GiKonstruksjonsberegning()->GiAntallBeregnet());

    // Two rounds: the second edit builds on what the first one kept.
    for (int runde = 0; runde < 2; ++runde) {
        GetParam().gjoer(p);
        const Resultat etterEndring = Les(p);
        EXPECT_LE(p.GiKonstruksjonsberegning()->GiAntallBeregnet(), GetParam().hoeyst) << "round " << runde;

        // Everything computed again from scratch.
        p.GiKonstruksjonsberegning()->Ugyldiggjoer();
        p.SettResultat(false);
        const Resultat helt = Les(p);
        EXPECT_EQ(p.GiProfilinndeling()->GiAntall(), p.GiKonstruksjonsberegning()->GiAntallBeregnet());
        ForventLik(etterEndring, helt);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parsell, ParsellBeregningTest,
    ::testing::Values(
        // One terrain point of the cross-section at 500 (and the curves' stretch from 480).
        Endring{"TerrainPointOfOneCrossSection", [](Parsell& p) { HevTerrengpunkt(p, 25, 1, 0.3); }, 1},
        // The VPI at 620 m: with four VPIs, the stretch it changes is the whole road.
        Endring{"VpiRaised", [](Parsell& p) { HevVinkelpunkt(p, 2, 0.4); }, 52},
        // A typical-section value at 700 m: from the value before it to the end.
        Endring{"TypicalSectionValueAtAStation",
                [](Parsell& p) { p.GiNormalprofil()->SettParameterVerdi(0, 1, 700.0, 3.6); }, 52},
        // The horizontal alignment moves every point of the construction.
        Endring{"AlignmentMoved",
                [](Parsell& p) {
                    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
                    h.BeregnKoordinater(hkurv::Point(5, 5), hkurv::Vector(0, 1));
                },
                52},
        // A new cross-section at 550 m, then at 570 m (read from a ".prv" text): the rows
        // behind it move, and the import computes them all.
        Endring{"CrossSectionAdded",
                [](Parsell& p) {
                    static double s = 550.0;
                    std::istringstream prv(std::to_string(s) + " 2 2 103.4\n-20 104.2\n-10 103.8\n10 103.1\n20 102.7\n");
                    s += 20.0;
                    p.ImporterLagskiller(prv, 0);
                },
                54}),
    [](const auto& info) { return std::string(info.param.navn); });

// A part the project does not rest on going away (a window's part, a part made to be
// looked at and dropped) leaves the project computed, with what it computed.
TEST(ParsellKonstruksjonTest, APartGoingAwayThatTheProjectDoesNotRestOnLeavesItComputed) {
    struct Del : Komponent {
        Del() : Komponent(true, true) {}
        ~Del() override { Avregistrer(); }
    };
    Parsell p;
    ASSERT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
    const Resultat foer = Les(p);
    { Del borte; }
    EXPECT_TRUE(p.ErBeregnet());
    ForventLik(foer, Les(p));
    EXPECT_EQ(52u, p.GiKonstruksjonsberegning()->GiAntallBeregnet());
}

// The project holds the curves its calculation built, not a copy of them; a DXF
// export without smoothing, which builds curves of its own through the same
// calculation, leaves the project's curves as they were, and the next calculation
// holds the calculation's curves again.
TEST(ParsellKonstruksjonTest, TheProjectHoldsTheCalculatedCurvesThemselvesAndAnExportWithoutSmoothingKeepsThem) {
    Parsell p;
    ASSERT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
    const Resultat foer = Les(p);
    ConstructionCalculation& beregning = *p.GiKonstruksjonsberegning();
    EXPECT_EQ(&p.GiKonstruksjon(), &beregning.GiKurver());
    const Konstruksjonskurve* senterlinje = p.FinnKurve(23, 0);
    ASSERT_NE(senterlinje, nullptr);
    // The alignment's arc densifies the curves between the cross-sections.
    ASSERT_GT(senterlinje->punkter.size(), p.GiProfilinndeling()->GiAntall());

    konstruksjon::DXFValg valg;
    valg.glatting = false;
    std::ostringstream dxf;
    konstruksjon::SkrivDXF(dxf,
                           {&beregning, p.GiTverrprofiltabell(), p.GiHorisontalkurvatur(), p.GiNormalprofil()},
                           Lagdefinisjoner::Standarder(), valg);
    ASSERT_FALSE(dxf.str().empty());
    // The export's curves, one point a cross-section, are the calculation's own.
    ASSERT_FALSE(beregning.GiKurver().empty());
    EXPECT_EQ(beregning.GiKurver()[0].punkter.size(), p.GiProfilinndeling()->GiAntall());
    EXPECT_NE(&p.GiKonstruksjon(), &beregning.GiKurver());
    ForventLik(Les(p), foer);
    EXPECT_EQ(p.FinnKurve(23, 0), senterlinje);

    p.SettResultat(false);
    ForventLik(Les(p), foer);
    EXPECT_EQ(&p.GiKonstruksjon(), &beregning.GiKurver());
}

namespace {

using Uberegnet = Parsell::UberegnetTverrprofil;

}  // namespace

// Readable in a failure: the station and the causes.
void PrintTo(const Parsell::UberegnetTverrprofil& u, std::ostream* ut) {
    *ut << "{" << u.stasjon << ", " << u.hindringer << "}";
}

namespace {

void FjernTerreng(Parsell& p, unsigned i) {
    dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(i)).SettLagskille(kTerreng, nullptr);
}

double Stasjon(Parsell& p, unsigned i) { return p.GiProfilinndeling()->Profilnummer(i); }

// As the generation leaves a cross-section the map's lines tell nothing of.
void UtenforKartet(Parsell& p, unsigned i) {
    FjernTerreng(p, i);
    dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(i)).SettUtenforKartet(kTerreng, true);
}

// Every cross-section from `fra` on, with the causes `hindringer`.
std::vector<Uberegnet> Fra(Parsell& p, unsigned fra, unsigned hindringer) {
    std::vector<Uberegnet> alle;
    for (unsigned i = fra; i < p.GiProfilinndeling()->GiAntall(); ++i) alle.push_back({Stasjon(p, i), hindringer});
    return alle;
}

struct Prosjekt {
    const char* navn;
    std::function<void(Parsell&)> gjoer;
    // Every cross-section that cannot be computed, and those of the extent.
    std::function<std::vector<Uberegnet>(Parsell&)> alle;
    std::function<std::vector<Uberegnet>(Parsell&)> iUtstrekning;
    // How the project explains those of the extent.
    std::string forklaring;
};

}  // namespace

// The project's one answer to which cross-sections cannot be computed and why, over
// small changes to the sample road: the answer names those whose calculation fails,
// with each thing they lack, and says it in words with where to mend it.
TEST(ParsellUberegnedeTest, TheProjectNamesTheCrossSectionsThatCannotBeComputedAndWhy) {
    const auto ingen = [](Parsell&) { return std::vector<Uberegnet>(); };
    const Prosjekt prosjekter[] = {
        {"AllComputed", [](Parsell&) {}, ingen, ingen, ""},
        {"NoTerrainAtTwo",
         [](Parsell& p) {
             FjernTerreng(p, 3);
             FjernTerreng(p, 10);
         },
         [](Parsell& p) {
             return std::vector<Uberegnet>{{Stasjon(p, 3), Parsell::kUtenTerreng}, {Stasjon(p, 10), Parsell::kUtenTerreng}};
         },
         [](Parsell& p) {
             return std::vector<Uberegnet>{{Stasjon(p, 3), Parsell::kUtenTerreng}, {Stasjon(p, 10), Parsell::kUtenTerreng}};
         },
         "2 av 52 tverrprofiler kan ikke beregnes (profil 60.00, 200.00): de har ikke terreng. Se Verkt\xF8y | Opprett "
         "tverrprofiler."},
        {"NoTerrainAtSeven",
         [](Parsell& p) {
             for (unsigned i = 0; i < 7; ++i) FjernTerreng(p, i);
         },
         [](Parsell& p) {
             std::vector<Uberegnet> v = Fra(p, 0, Parsell::kUtenTerreng);
             v.resize(7);
             return v;
         },
         [](Parsell& p) {
             std::vector<Uberegnet> v = Fra(p, 0, Parsell::kUtenTerreng);
             v.resize(7);
             return v;
         },
         "7 av 52 tverrprofiler kan ikke beregnes (profil 0.00, 20.00, 40.00, 60.00, 80.00 og 2 til): de har ikke "
         "terreng. Se Verkt\xF8y | Opprett tverrprofiler."},
        // Outside the map is said of those the generation found there, before those
        // without terrain for want of it; a finding on one that has terrain is nothing.
        {"OutsideTheMapAtTwoAndNoTerrainAtOne",
         [](Parsell& p) {
             UtenforKartet(p, 3);
             UtenforKartet(p, 10);
             FjernTerreng(p, 5);
             dynamic_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(7)).SettUtenforKartet(kTerreng, true);
         },
         [](Parsell& p) {
             return std::vector<Uberegnet>{{Stasjon(p, 3), Parsell::kUtenforKartet},
                                           {Stasjon(p, 5), Parsell::kUtenTerreng},
                                           {Stasjon(p, 10), Parsell::kUtenforKartet}};
         },
         [](Parsell& p) {
             return std::vector<Uberegnet>{{Stasjon(p, 3), Parsell::kUtenforKartet},
                                           {Stasjon(p, 5), Parsell::kUtenTerreng},
                                           {Stasjon(p, 10), Parsell::kUtenforKartet}};
         },
         "2 av 52 tverrprofiler kan ikke beregnes (profil 60.00, 200.00): de ligger utenfor kartet: ingen kartlinje "
         "gir terrenget innenfor profilbredden. Se Fil | Import | Kart.\n1 av 52 tverrprofiler kan ikke beregnes "
         "(profil 100.00): de har ikke terreng. Se Verkt\xF8y | Opprett tverrprofiler."},
        {"NoVpis", [](Parsell& p) { ASSERT_TRUE(p.GiVertikalkurvatur()->Toem()); },
         [](Parsell& p) { return Fra(p, 0, Parsell::kIngenVertikalkurvatur); },
         [](Parsell& p) { return Fra(p, 0, Parsell::kIngenVertikalkurvatur); },
         "Ingen av de 52 tverrprofilene kan beregnes: prosjektet har ingen vertikalkurvatur. Se Vis | "
         "Vertikalkurvatur."},
        {"NoVpisAndNoTerrainAtOne",
         [](Parsell& p) {
             ASSERT_TRUE(p.GiVertikalkurvatur()->Toem());
             FjernTerreng(p, 1);
         },
         [](Parsell& p) {
             std::vector<Uberegnet> v = Fra(p, 0, Parsell::kIngenVertikalkurvatur);
             v[1].hindringer |= Parsell::kUtenTerreng;
             return v;
         },
         [](Parsell& p) {
             std::vector<Uberegnet> v = Fra(p, 0, Parsell::kIngenVertikalkurvatur);
             v[1].hindringer |= Parsell::kUtenTerreng;
             return v;
         },
         "1 av 52 tverrprofiler kan ikke beregnes (profil 20.00): de har ikke terreng. Se Verkt\xF8y | Opprett "
         "tverrprofiler.\nIngen av de 52 tverrprofilene kan beregnes: prosjektet har ingen vertikalkurvatur. Se Vis | "
         "Vertikalkurvatur."},
        // The VPIs cover only the road's first half: the alignment goes on beyond
        // the last one at its grade, so every cross-section still has a height.
        {"VpisCoverPartOfTheRoad",
         [](Parsell& p) {
             Vertikalkurvatur& v = *p.GiVertikalkurvatur();
             while (v.GiAntall() > 2) ASSERT_TRUE(v.Slett(v.GiAntall() - 1));
         },
         ingen, ingen, ""},
        {"TypicalSectionEndsAt500",
         [](Parsell& p) {
             p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
             p.GiNormalprofil()->SettUtstrekning(0.0, 500.0);
         },
         [](Parsell& p) {
             unsigned i = 0;
             while (Stasjon(p, i) <= 500.0) ++i;
             return Fra(p, i, Parsell::kUtenforNormalprofil);
         },
         ingen, ""},
    };
    for (const Prosjekt& t : prosjekter) {
        SCOPED_TRACE(t.navn);
        Parsell p;
        ASSERT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
        ASSERT_EQ(52u, p.GiProfilinndeling()->GiAntall());
        t.gjoer(p);
        EXPECT_EQ(p.GiUberegnedeTverrprofiler(), t.alle(p));
        const std::vector<Uberegnet> iUtstrekning = t.iUtstrekning(p);
        EXPECT_EQ(p.GiUberegnedeTverrprofiler(true), iUtstrekning);
        EXPECT_EQ(p.GiHvorforIkkeBeregnet(), t.forklaring);
        // The quantities leave out just those, and the construction is there only
        // when there are none.
        std::vector<double> uten;
        for (const Uberegnet& u : iUtstrekning) uten.push_back(u.stasjon);
        EXPECT_EQ(p.GiProfilerUtenMengder(), uten);
        p.GiMengder();
        EXPECT_EQ(p.ErBeregnet(), iUtstrekning.empty());
    }
}

// The construction export's refusal of a project that is not computed names, after
// its first sentence, the cross-sections that stop it and what to do about them.
TEST(ParsellUberegnedeTest, TheConstructionExportSaysWhichCrossSectionsStopItAndWhy) {
    Parsell p;
    ASSERT_TRUE(p.Open(EksempelUtenTegninger())) << p.GiFeilmelding();
    for (unsigned i = 0; i < 7; ++i) FjernTerreng(p, i);
    const fs::path mappe = tavo::test::freshDir("uberegnet");
    try {
        konstruksjon::EksporterTilFil(mappe / "a.dxf", konstruksjon::ProsjektGrunnlag(p), Lagdefinisjoner::Standarder(),
                                      EksportAlternativer(), 2, {});
        ADD_FAILURE() << "exported";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Fullstendige og korrekte parselldata foreligger ikke.\n7 av 52 tverrprofiler kan ikke beregnes "
                  "(profil 0.00, 20.00, 40.00, 60.00, 80.00 og 2 til): de har ikke terreng. Se Verkt\xF8y | Opprett "
                  "tverrprofiler.");
    }
    EXPECT_FALSE(fs::exists(mappe / "a.dxf"));
}
