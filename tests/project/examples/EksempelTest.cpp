// The road data of the sample project that the program ships
// (tests/project/support/Eksempel.h), written by the project alone: it opens with
// every part, computes its quantities and construction and exports them. That the
// shipped file holds these data, with the drawings and windows the program adds, is
// checked by the application's tests.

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
    EXPECT_EQ(p.GiKart()->GiAntall(), 17u);
    EXPECT_EQ(p.GiLedninger()->Element(2).GiAntall(), 5u);
    EXPECT_EQ(p.GiStikkrenner()->GiAntall(), 1u);
    ASSERT_EQ(p.GiProfilinndeling()->GiAntall(), 11u);
    auto* t = dynamic_cast<EnkeltTverrprofil*>(&p.GiProfilinndeling()->Element(5));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GiProfilnummer(), 500.0);
    EXPECT_NE(t->GiLagskille(0), nullptr);
    const ProfilOmraade o = p.GiLengdeprofilUtstrekning(1 | 4);
    EXPECT_EQ(o.minStasjon, 0.0);
    EXPECT_EQ(o.maksStasjon, 1000.0);
    EXPECT_NEAR(o.minHoeyde, 98.6, 1e-9);
}

// The terrain line (the centre heights of the cross-sections, 100 m at station 0 up
// to 106 m at 1000) widens the longitudinal-profile extent: below the alignment's
// lowest height 100.5 the profile must still show the terrain at 100.
TEST(Eksempelprosjekt, TheLongitudinalExtentTakesInTheTerrainLine) {
    Parsell p;
    ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
    struct Tilfelle {
        const char* navn;
        ProfilOmraade o;
        ProfilOmraade forventet;
    };
    const int t = Parsell::kTerreng;
    const Tilfelle tilfeller[] = {
        {"terrain alone", p.GiLengdeprofilUtstrekning(t), {0, 100, 1000, 106}},
        {"alignment and terrain", p.GiLengdeprofilUtstrekning(1 | t), {0, 100, 1000, 108}},
        {"interval inside", p.GiLengdeprofilUtstrekning(150, 250, t), {150, 100.9, 250, 101.5}},
        {"interval reversed", p.GiLengdeprofilUtstrekning(250, 150, t), {150, 100.9, 250, 101.5}},
        {"interval over the start", p.GiLengdeprofilUtstrekning(-100, 50, t), {-100, 100, 50, 100.3}},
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
