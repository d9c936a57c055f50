// The graphic cross-section window offscreen: opened on a section it draws it with
// no error text; its commands toggle the drawer options with their enablers;
// "Sentrer CL" centres the reference point; a section without terrain shows the
// error text; a received point without height moves along the offset only.

#include "core/calc/Beregning.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/ui/draw/VegprofilTegner.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "tests/cross_section/ui/draw/SectionFixture.h"
#include "tests/support/TestEnvironment.h"

#include "platform/gui/CommandRouter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <initializer_list>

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

namespace {

// A cross-section whose calculation a model's error fails, named with the function
// that refused as the model's texts are.
class FeilendeTverrprofil : public EnkeltTverrprofil {
public:
    using EnkeltTverrprofil::EnkeltTverrprofil;

protected:
    bool UtfoerBeregning() override { throw Beregning::XError("Tverrflate::TilfoeyTrapes: Ugyldig geometri."); }
};

}  // namespace

// The error text gives the model's words after its own, without the function's name.
TEST_F(SectionTest, TheErrorTextGivesTheModelsWordsWithoutTheFunctionsName) {
    auto vp = std::make_unique<Vegprofil>(&p.normalprofil, &p.vertikal, nullptr, &ledninger);
    Vegprofil& veg = *vp;
    FeilendeTverrprofil feil(nullptr, 100.0, std::move(vp), nullptr, nullptr);
    veg.SettTverrprofil(&feil);
    TverrprofilView v(feil);
    v.resize(600, 350);
    v.show();
    Lagre(v, "tverrprofilview_modellfeil");
    EXPECT_TRUE(v.visteFeil);
    EXPECT_EQ(v.Feiltekst(), "Feil/Udefinerte data: Ugyldig geometri.");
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

namespace {

// A hub over a list of windows: a query goes to the others until one answers, a
// message to all the others; nothing is sent while a message is delivered.
class ListeHub : public SyncMaster {
public:
    bool Spoer(SyncInfo& info) override {
        Sperr s(sperret_);
        for (TverrprofilVindu* w : vinduer)
            if (w != info.sender && w->VedSpoersmaal(info)) return true;
        return false;
    }
    void Send(SyncInfo& info) override {
        ++sendt;
        Sperr s(sperret_);
        for (TverrprofilVindu* w : vinduer)
            if (w != info.sender) w->VedKringkasting(info);
    }
    bool Sperret(const SyncInfo&) override { return sperret_; }
    std::vector<TverrprofilVindu*> vinduer;
    int sendt = 0;

private:
    struct Sperr {
        explicit Sperr(bool& b) : b_(b), foer_(b) { b_ = true; }
        ~Sperr() { b_ = foer_; }
        bool& b_;
        bool foer_;
    };
    bool sperret_ = false;
};

// The windows shown side by side under the hub. Once the event loop has run, the new
// windows have taken over where the others stand (until then they send nothing):
// from then on they lead.
void VisSammen(ListeHub& hub, std::initializer_list<TverrprofilView*> vinduer) {
    for (TverrprofilView* v : vinduer) {
        hub.vinduer.push_back(v);
        v->resize(600, 350);
        v->show();
    }
    QCoreApplication::processEvents();
}

std::unique_ptr<EnkeltTverrprofil> Terrengsnitt(double hoeyde) {
    auto t = std::make_unique<EnkeltTverrprofil>(nullptr, 100.0, nullptr, nullptr, nullptr);
    t->SettLagskille(0, KartLinje({{-50, hoeyde}, {50, hoeyde}}).release());
    return t;
}

}  // namespace

TEST_F(SectionTest, TwoWindowsFollowEachOtherWithoutEcho) {
    ListeHub hub;
    TverrprofilView a(*snitt), b(*snitt);
    VisSammen(hub, {&a, &b});
    hub.sendt = 0;
    a.SettSenter({3.0, 99.0}, true, false);
    // The window that follows glides there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b.AnimasjonPaagaar(); }));
    EXPECT_EQ(b.GiSenter().x, 3.0);
    EXPECT_EQ(b.GiSenter().y, 99.0);
    EXPECT_EQ(hub.sendt, 1);  // b did not send the received point back
    EXPECT_TRUE(b.sendeflagg);
    b.SettSenter({-2.0, 98.0}, true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a.AnimasjonPaagaar(); }));
    EXPECT_EQ(a.GiSenter().x, -2.0);
    EXPECT_EQ(hub.sendt, 2);
    // A new window asks the others where they are.
    TverrprofilView c(*snitt);
    hub.vinduer.push_back(&c);
    c.Synkroniser();
    EXPECT_EQ(c.GiSenter().x, -2.0);
}

// Stepping to another cross-section while the window has no room to fit it in
// leaves the view as it was; the user's next move is still sent to the other
// windows.
TEST_F(SectionTest, ASectionWithNothingToFitDoesNotSwallowTheNextMove) {
    ListeHub hub;
    EnkeltTverrprofil tom(nullptr, 110.0, nullptr, nullptr, nullptr);
    TverrprofilView a(*snitt), b(*snitt);
    VisSammen(hub, {&a, &b});
    // Opened on its content, as the program opens it.
    a.TilpassVedAapning();
    ASSERT_TRUE(a.FoelgerAapningsomfang());
    a.resize(0, 0);
    a.SettTverrprofil(tom);
    hub.sendt = 0;
    a.SettSenter({3.0, 99.0}, true, false);
    EXPECT_EQ(hub.sendt, 1);
}

TEST(TverrprofilView, HeightAdjustmentFollowsTheNextSection) {
    auto lav = Terrengsnitt(99.5);
    auto hoey = Terrengsnitt(101.5);
    for (bool justering : {true, false}) {
        SCOPED_TRACE(justering);
        TverrprofilView v(*lav);
        v.resize(600, 350);
        v.show();
        v.GiTverrprofilEgenskaper().hoeydejustering = justering;
        v.SettSenter({1.0, 100.0}, true, false);  // 0.5 m above the centre line
        v.SettTverrprofil(*hoey);
        EXPECT_EQ(v.GiSenter().x, 1.0);
        EXPECT_DOUBLE_EQ(v.GiSenter().y, justering ? 102.0 : 100.0);
        v.SettTverrprofil(*lav);
    }
}

TEST(TverrprofilView, ChangeOfTheSectionRepaintsAndFollows) {
    auto t = Terrengsnitt(99.5);
    TverrprofilView v(*t);
    v.resize(600, 350);
    v.show();
    v.SettSenter({0.0, 100.0}, true, false);
    v.Historie().Toem();  // consecutive pans merge: start the go-back history here
    // The terrain replaced by one 1 m higher: the document tells its views (135).
    t->SettLagskille(0, KartLinje({{-50, 100.5}, {50, 100.5}}).release());
    EXPECT_DOUBLE_EQ(v.GiSenter().y, 101.0);
    // The move is a pan that "Gå tilbake" undoes.
    v.ProcessCommand(GrafiskVindu::CM_GAATILBAKE);
    EXPECT_DOUBLE_EQ(v.GiSenter().y, 100.0);
}

#include "ui/presets/Oppsett.h"

TEST(TverrprofilView, StandardPresetWithoutARoadProfileDrawerIsNotTaken) {
    auto t = Terrengsnitt(99.5);
    TverrprofilVinduEgenskaper fremmed;
    fremmed.hoeydejustering = false;
    fremmed.tegner.SettKonstruksjonsprofilTegner(KonstruksjonsprofilTegner());
    Oppsett::LagreStandard(fremmed);
    {
        TverrprofilView v(*t);
        EXPECT_TRUE(v.GiTverrprofilEgenskaper().hoeydejustering);
        EXPECT_NE(v.GiVegprofilTegner(), nullptr);
    }
    TverrprofilVinduEgenskaper gyldig;
    gyldig.hoeydejustering = false;
    Oppsett::LagreStandard(gyldig);
    {
        TverrprofilView v(*t);
        EXPECT_FALSE(v.GiTverrprofilEgenskaper().hoeydejustering);
    }
    // Leave no standard preset for the other tests.
    Oppsett::LagreStandard(TverrprofilVinduEgenskaper());
}

#include "cross_section/ui/gui/ProfilView.h"
#include "platform/MessageBox.h"

// A standard preset whose offset from the reference point is outside its kind's range
// (the offset across the centre line beyond 10 km) leaves a new window, and the kept
// properties of a new viewer, on the built-in standard view, not on any part of the
// preset, and is said once; the same preset in range is taken.
TEST(TverrprofilView, StandardPresetWithAnOffsetOutsideItsRangeIsSaidOnceAndNotTaken) {
    platform::ScriptedMessageBoxes bokser;
    auto t = Terrengsnitt(99.5);
    TverrprofilVinduEgenskaper preset;
    preset.hoeydejustering = false;
    preset.forskyvning = {1e15, 0.5};
    Oppsett::LagreStandard(preset);
    for (int gang = 0; gang < 2; ++gang) {
        SCOPED_TRACE(gang == 0 ? "first window" : "next window");
        TverrprofilView v(*t);
        EXPECT_TRUE(v.GiTverrprofilEgenskaper().hoeydejustering) << "a part of the preset was taken";
        EXPECT_EQ(v.GiTverrprofilEgenskaper().forskyvning.x, 0.0);
        TverrprofilVinduEgenskaper kept;
        GrafiskProfilView::SettStandardEgenskaper(kept);
        EXPECT_TRUE(kept.hoeydejustering) << "a part of the preset was taken";
        EXPECT_EQ(kept.forskyvning.x, 0.0);
    }
    ASSERT_EQ(bokser.Shown().size(), 1u) << "said once";
    const std::string& melding = bokser.Shown()[0].text;
    EXPECT_EQ(melding.rfind("Det oppsto en feil ved gjenoppretting av standardoppsettet", 0), 0u) << melding;
    EXPECT_NE(melding.find("\nStandardoppsettet har avstanden 1e+15, som er utenfor det en parsell kan holde "
                           "(avstander fra -10000 til 10000)."),
              std::string::npos)
        << melding;
    // In range, it is the window's.
    preset.forskyvning = {2.5, 0.5};
    Oppsett::LagreStandard(preset);
    bokser.Clear();
    {
        TverrprofilView v(*t);
        EXPECT_FALSE(v.GiTverrprofilEgenskaper().hoeydejustering);
        EXPECT_EQ(v.GiTverrprofilEgenskaper().forskyvning.x, 2.5);
    }
    EXPECT_TRUE(bokser.Shown().empty());
    Oppsett::LagreStandard(TverrprofilVinduEgenskaper());
}
