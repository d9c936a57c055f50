// The road data of the sample project that the program ships
// (tests/project/support/Eksempel.h), written by the project alone: it opens with
// every part, computes its quantities and construction and exports them. That the
// shipped file holds these data, with the drawings and windows the program adds, is
// checked by the application's tests.

#include "ground/boundaries/KorrigertLagskille.h"
#include "project/export/KonstruksjonEksport.h"
#include "project/export/Lagdefinisjoner.h"
#include "tests/project/support/Eksempel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

const fs::path& Eksempelfil() { return EksempelUtenTegninger(); }

constexpr double kBueslutt = kEksempelBueslutt;

}  // namespace

TEST(Eksempelprosjekt, OpensWithEveryPart) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    EXPECT_EQ(p.GiAdmInfo().ProsjektNavn, "Eksempelveg");
    Horisontalkurvatur& h = *p.GiHorisontalkurvatur();
    ASSERT_EQ(h.GiAntall(), 3u);
    EXPECT_TRUE(h.Beregn());
    EXPECT_NEAR(h.GiSluttProfilnummer(), 1000.0, 1e-9);
    const auto slutt = h.GiKoordinat(1000.0);
    EXPECT_NEAR(slutt.x, 300 + (1000.0 - kBueslutt), 1e-6);
    EXPECT_NEAR(slutt.y, 700.0, 1e-6);
    EXPECT_EQ(p.GiVertikalkurvatur()->GiAntall(), 4u);
    EXPECT_NEAR(p.GiVertikalkurvatur()->GiHoeyde(0.0), 100.5, 1e-9);
    // Contours and the brook.
    EXPECT_GT(p.GiKart()->GiAntall(), 40u);
    EXPECT_EQ(p.GiLedninger()->Element(0).GiAntall(), 35u);
    EXPECT_EQ(p.GiLedninger()->Element(2).GiAntall(), 11u);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
    // Every 20 m and the two curve points.
    ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 52u);
    auto* t = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(25));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GiProfilnummer(), 500.0);
    EXPECT_NE(t->GiLagskille(0), nullptr);
    const ProfilOmraade o = p.GiLengdeprofilUtstrekning(1 | 4);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 1000.0);
}

// Every cross-section takes its terrain from the contours across the whole width
// asked for, 30 m to each side, with the nearest contour beyond: not only the
// nearest contour beyond each limit, as when the left limit was turned into a width
// twice. The centre height follows the ground the map was
// drawn from within the contour interval.
TEST(Eksempelprosjekt, TheCrossSectionsHaveTerrainAcrossTheWholeWidth) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) {
        auto* t = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(i));
        ASSERT_NE(t, nullptr);
        const double s = t->GiProfilnummer();
        SCOPED_TRACE(s);
        ASSERT_TRUE(t->GiLagskille(0)->Beregn());
        const auto* punkter = t->GiLagskille(0)->GiRegistrertePunkter();
        ASSERT_NE(punkter, nullptr);
        ASSERT_GE(punkter->size(), 4u);
        EXPECT_GE(punkter->back().x - punkter->front().x, 20.0);
        unsigned inne = 0;
        for (const auto& q : *punkter) inne += q.x > -30.0 && q.x < 30.0;
        EXPECT_GE(inne, 3u);
        const Point c = EksempelSenterlinje(s);
        EXPECT_NEAR(t->GiLagskille(0)->GiHoeyde(0.0), EksempelTerreng(c.x, c.y), 0.5);
    }
}

// The terrain line (the centre heights of the cross-sections) widens the
// longitudinal-profile extent: the terrain under the road's lowest point shows.
TEST(Eksempelprosjekt, TheLongitudinalExtentTakesInTheTerrainLine) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    // The centre heights of the cross-sections between two stations.
    auto senter = [&](double fra, double til) {
        ProfilOmraade o{fra, 1e9, til, -1e9};
        for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) {
            auto& t = static_cast<EnkeltTverrprofil&>(p.GiProfilinndeling()->Element(i));
            if (t.GiProfilnummer() < fra || t.GiProfilnummer() > til) continue;
            EXPECT_TRUE(t.GiLagskille(0)->Beregn());
            const double z = t.GiLagskille(0)->GiHoeyde(0.0);
            o.minHoeyde = std::min(o.minHoeyde, z);
            o.maksHoeyde = std::max(o.maksHoeyde, z);
        }
        return o;
    };
    const ProfilOmraade alt = senter(0, 1000);
    // Intervals that end at cross-sections: the terrain line between is straight.
    const ProfilOmraade inne = senter(140, 260);
    const ProfilOmraade start = senter(0, 40);
    // The brook at 800 is the lowest terrain along the road after its start.
    EXPECT_LT(senter(780, 820).minHoeyde, senter(700, 760).minHoeyde - 2.0);
    struct Tilfelle {
        const char* navn;
        ProfilOmraade o;
        ProfilOmraade forventet;
    };
    const int t = Parsell::kTerreng;
    const Tilfelle tilfeller[] = {
        {"terrain alone", p.GiLengdeprofilUtstrekning(t), {0, alt.minHoeyde, 1000, alt.maksHoeyde}},
        {"alignment and terrain", p.GiLengdeprofilUtstrekning(1 | t),
         {0, std::min(alt.minHoeyde, 100.5), 1000, std::max(alt.maksHoeyde, 108.0)}},
        {"interval inside", p.GiLengdeprofilUtstrekning(140, 260, t), {140, inne.minHoeyde, 260, inne.maksHoeyde}},
        {"interval reversed", p.GiLengdeprofilUtstrekning(260, 140, t), {140, inne.minHoeyde, 260, inne.maksHoeyde}},
        {"interval over the start", p.GiLengdeprofilUtstrekning(-100, 40, t),
         {-100, start.minHoeyde, 40, start.maksHoeyde}},
        {"interval past the last section", p.GiLengdeprofilUtstrekning(1100, 1200, t), {0, 0, 0, 0}},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.navn);
        EXPECT_NEAR(c.o.minStasjon, c.forventet.minStasjon, 1e-9);
        EXPECT_NEAR(c.o.maksStasjon, c.forventet.maksStasjon, 1e-9);
        EXPECT_NEAR(c.o.minHoeyde, c.forventet.minHoeyde, 1e-9);
        EXPECT_NEAR(c.o.maksHoeyde, c.forventet.maksHoeyde, 1e-9);
    }
}

TEST(Eksempelprosjekt, ComputesQuantitiesAndConstruction) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const Massebalanse::Mengder& q = p.GiMengder();
    EXPECT_GT(q[0], 0.0);  // fill
    EXPECT_GT(q[2], 0.0);  // soil cut
    const auto& kurver = p.GiKonstruksjon();
    ASSERT_EQ(kurver.size(), 47u);
    EXPECT_EQ(kurver.front().temaindeks, 23);
    EXPECT_EQ(kurver.front().side, 0);
    const Konstruksjonskurve* cl = p.FinnKurve(23, 0);
    ASSERT_NE(cl, nullptr);
    ASSERT_GE(cl->punkter.size(), 11u);
    // The centre line starts at the alignment's start with the vertical alignment's
    // height.
    EXPECT_NEAR(cl->punkter.front().x, 0.0, 1e-6);
    EXPECT_NEAR(cl->punkter.front().y, 0.0, 1e-6);
    EXPECT_NEAR(cl->punkter.front().z, 100.5, 1e-6);
    const Konstruksjonsboks b = p.GiKonstruksjonUtstrekning();
    EXPECT_LT(b.minX, 0.0);
    EXPECT_GT(b.maksX, 400.0);
    EXPECT_GT(b.maksY, 650.0);

    // The totals are the sum of the cross-sections' quantities.
    Massebalanse::Mengder sum;
    for (unsigned i = 0; i < p.GiProfilinndeling()->GiAntall(); ++i) sum += p.GiProfilMengder(i);
    for (std::size_t k = 0; k < Massebalanse::Mengder::kAntall; ++k) EXPECT_NEAR(sum[k], q[k], 1e-6 * (1 + q[k])) << k;

    // A pipe change keeps the construction; a typical-section change drops it.
    p.GiLedninger()->Element(0).SettTrykkledning(false);
    EXPECT_TRUE(p.KonstruksjonBeregnet());
    p.GiNormalprofil()->SettParameterVerdi(0, 0, 500.0, 3.5);
    EXPECT_FALSE(p.KonstruksjonBeregnet());
    EXPECT_TRUE(p.ErBeregnet());
}

namespace {

// The construction of the sample project reaches the exports through the project's
// own calculation, as the File/Export commands hand it on.
TEST(Eksempelprosjekt, ItsConstructionExportsAsDxfAndKof) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    ASSERT_TRUE(p.ErBeregnet());
    const konstruksjon::Grunnlag g{p.GiKonstruksjonsberegning(), p.GiTverrprofiltabell(), p.GiHorisontalkurvatur(),
                                   p.GiNormalprofil()};
    std::ostringstream dxf;
    konstruksjon::SkrivDXF(dxf, g, Lagdefinisjoner::Standarder(), konstruksjon::DXFValg{});
    EXPECT_NE(dxf.str().find("POLYLINE"), std::string::npos);
    EXPECT_NE(dxf.str().rfind("\nEOF"), std::string::npos);
    std::ostringstream kof;
    konstruksjon::SkrivKOF(kof, g, Lagdefinisjoner::Standarder(), 2);
    EXPECT_NE(kof.str().find("(start)"), std::string::npos);
}

}  // namespace
