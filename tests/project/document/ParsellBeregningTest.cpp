// The project calculation after an edit computes again only the cross-sections the
// edit can reach, and comes out the same to the bit as a calculation of everything.

#include "ground/boundaries/KartLagskille.h"
#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "tests/project/support/Eksempel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace projecttest;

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
