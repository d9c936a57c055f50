// The graphic cross-section window offscreen: opened on a section it draws it with
// no error text; its commands toggle the drawer options with their enablers;
// "Sentrer CL" centres the reference point; a section without terrain shows the
// error text; a received point without height moves along the offset only.

#include "cross_section/ui/drawers/VegprofilTegner.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "tests/cross_section/ui/drawers/SectionFixture.h"
#include "tests/support/TestEnvironment.h"

#include "platform/gui/CommandRouter.h"

#include <QImage>
#include <QPixmap>

using namespace cstest;

namespace {

void Lagre(QWidget& w, const std::string& navn) {
    w.grab().save(QString::fromStdString((tavo::test::artifactDir() / (navn + ".png")).string()));
}

bool Avkrysset(platform::CommandTarget& t, int id, bool* aktiv = nullptr) {
    platform::CommandEnabler e(id);
    t.ProcessEnabler(e);
    if (aktiv) *aktiv = e.Enabled();
    return e.Checked().value_or(false);
}

}  // namespace

TEST_F(SectionTest, ViewOpensOnASectionAndDrawsIt) {
    TverrprofilView v(*snitt);
    v.resize(600, 350);
    v.show();
    v.GiEgenskaper().maalestokk = XYMaalestokk(0.005, 0.005);
    v.ProcessCommand(TverrprofilVindu::CM_SENTRERCL);
    Lagre(v, "tverrprofilview");
    EXPECT_FALSE(v.visteFeil);
    EXPECT_EQ(v.Tegner().GiTverrprofil(), snitt.get());
    // The reference point: the formation level at the centre line.
    const auto ref = v.GiReferansepunkt();
    EXPECT_NEAR(ref.y, vegprofil->GiPlanum().GiHoeyde(0.0), 1e-9);
    EXPECT_NEAR(v.GiSenter().x, 0.0, 1e-9);
    EXPECT_NEAR(v.GiSenter().y, ref.y, 1e-9);
}

TEST_F(SectionTest, CommandsToggleTheDrawerWithTheirEnablers) {
    TverrprofilView v(*snitt);
    VegprofilTegner* veg = v.GiVegprofilTegner();
    ASSERT_NE(veg, nullptr);

    bool aktiv = false;
    EXPECT_TRUE(Avkrysset(v, TverrprofilVindu::CM_OVERBYGNING, &aktiv));
    EXPECT_TRUE(aktiv);
    v.ProcessCommand(TverrprofilVindu::CM_OVERBYGNING);
    EXPECT_FALSE(Avkrysset(v, TverrprofilVindu::CM_OVERBYGNING));

    // The section's road profile holds a pipe: "Ledninger" is enabled.
    EXPECT_FALSE(Avkrysset(v, TverrprofilVindu::CM_LEDNINGER, &aktiv));
    EXPECT_TRUE(aktiv);
    v.ProcessCommand(TverrprofilVindu::CM_LEDNINGER);
    EXPECT_TRUE((veg->alternativer >> 3) & 1u);

    // Markers are on by default; the command clears all three, then sets all three.
    EXPECT_TRUE(Avkrysset(v, TverrprofilVindu::CM_MARKERING));
    v.ProcessCommand(TverrprofilVindu::CM_MARKERING);
    EXPECT_FALSE(Avkrysset(v, TverrprofilVindu::CM_MARKERING));
    for (int type : {kLuft, kMasseutskiftning, kJord})
        EXPECT_FALSE((v.Tegner().GiLagTegner(type)->Nedretegner().alternativer >> 1) & 1u);
    v.ProcessCommand(TverrprofilVindu::CM_MARKERING);
    EXPECT_TRUE(Avkrysset(v, TverrprofilVindu::CM_MARKERING));

    // Ctrl+1: framing, without a menu entry.
    v.ProcessCommand(TverrprofilVindu::CM_RAMMER);
    EXPECT_TRUE((v.Tegner().alternativer >> 4) & 1u);

    EXPECT_FALSE(Avkrysset(v, TverrprofilVindu::CM_FLAASPRENGNING));
    v.ProcessCommand(TverrprofilVindu::CM_FLAASPRENGNING);
    EXPECT_TRUE(Avkrysset(v, TverrprofilVindu::CM_FLAASPRENGNING));

    EXPECT_TRUE(Avkrysset(v, TverrprofilVindu::CM_HOEYDEJUSTERING));
    v.ProcessCommand(TverrprofilVindu::CM_HOEYDEJUSTERING);
    EXPECT_FALSE(Avkrysset(v, TverrprofilVindu::CM_HOEYDEJUSTERING));

    v.resize(600, 350);
    v.show();
    v.GiEgenskaper().maalestokk = XYMaalestokk(0.005, 0.005);
    v.ProcessCommand(TverrprofilVindu::CM_SENTRERCL);
    Lagre(v, "tverrprofilview_toggled");
}

TEST_F(SectionTest, SectionWithoutTerrainShowsTheErrorText) {
    EnkeltTverrprofil tom(nullptr, 100.0, nullptr, nullptr, nullptr);
    TverrprofilView v(tom);
    v.resize(600, 350);
    v.show();
    Lagre(v, "tverrprofilview_feil");
    EXPECT_TRUE(v.visteFeil);
    EXPECT_EQ(v.Feiltekst().substr(0, 20), "Feil/Udefinerte data");
}

TEST_F(SectionTest, ReceivedPointWithoutHeightMovesAlongTheOffsetOnly) {
    TverrprofilView v(*snitt);
    v.SettSenter({1.0, 99.0}, true, false);
    v.Motta(SyncTverrprofilPunkt(100.0, 4.0, 3.4028234663852886e38));
    EXPECT_EQ(v.GiSenter().x, 4.0);
    EXPECT_EQ(v.GiSenter().y, 99.0);
    v.Motta(SyncTverrprofilPunkt(100.0, 5.0, 98.0));
    EXPECT_EQ(v.GiSenter().y, 98.0);
    // A received point is not sent back; the next own move is.
    EXPECT_TRUE(v.sendeflagg);
}
