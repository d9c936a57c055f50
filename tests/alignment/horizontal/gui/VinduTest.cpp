// The horizontal-alignment window through a small subclass, its properties dialog
// (6901) and the drawer's settings dialog (6800), and the drawer rendered for real.
#include "alignment/horizontal/gui/HKTegnerDlg.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "alignment/horizontal/gui/HorisontalkurvaturVindu.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "platform/gui/QtDC.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/platform/gui/GoldenImage.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "tests/ui/window/TestSyncHub.h"
#include "toolkit/controls/FloatEdit.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/window/VisningsValg.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace aligntest;
using GrafiskVindu::Punkt;
using GrafiskVindu::FasteVisningsValg;
using GrafiskVindu::InstallerValg;

namespace {

// End of an arc of length l that leaves s heading along +y and bends to the right. The centre is
// (s.x + r, s.y) and the angle turned is l / r, so r must not be zero. From (0, 100) with r = 500
// and l = 100 the angle is 0.2 and the end is about (9.97, 199.33).
Point ArcEnd(Point s, double r, double l) { return {s.x + r - r * std::cos(l / r), s.y + r * std::sin(l / r)}; }

// Straight, right-hand arc, straight, each 100 long, so the station ranges are 0-100, 100-200 and
// 200-300. The tests below rely on these limits and on the start at (0, 0).
void Chain(Horisontalkurvatur& h) {
    Add(h, Straight({0, 0}, {0, 100}, 0, 100));
    const Point e = ArcEnd({0, 100}, 500, 100);
    Add(h, Arc({0, 100}, e, 100, 200, 500));
    const double th = 100.0 / 500.0;
    // The heading after the arc is th clockwise from +y, hence (sin th, cos th) and not the usual
    // cosine first. This keeps the last straight tangent to the arc and ends it near (29.83,
    // 297.34).
    Add(h, Straight(e, {e.x + 100 * std::sin(th), e.y + 100 * std::cos(th)}, 200, 300));
}

// The window over one alignment, attached to it as a view.
class TestHKVindu : public HorisontalkurvaturVindu {
public:
    explicit TestHKVindu(Horisontalkurvatur* hk) : hk_(hk) {
        // A null alignment is allowed and is simply not attached. Without the attachment the
        // window would miss the stations the tests send through hk.NotifyViews.
        if (hk) hk->AttachView(*this);
        // The clock is fixed at 0, so time read through it never advances during a test.
        SettMaleklokke([] { return std::int64_t{0}; });
    }
    Horisontalkurvatur* GiHorisontalkurvatur() const override { return hk_; }

private:
    Horisontalkurvatur* hk_;
};

// Delivers to the alignment's views as well.
class Hub : public TestSyncHub {
public:
    explicit Hub(Horisontalkurvatur& hk) : hk_(hk) {}
    // The first answer wins: the alignment's views are asked only when the base hub got none. The
    // views get a pointer to the caller's own info, so an answer written there reaches the caller.
    bool Spoer(SyncInfo& info) override {
        if (TestSyncHub::Spoer(info)) return true;
        return hk_.QueryViews(SyncWindow::kSpoersmaal, platform::notifyItem(&info)) != nullptr;
    }
    // Unlike a query, a broadcast does not stop at the first receiver; it goes to the base hub's
    // receivers and then to the alignment's views.
    void Send(SyncInfo& info) override {
        TestSyncHub::Send(info);
        hk_.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&info));
    }

private:
    Horisontalkurvatur& hk_;
};

class VinduTest : public ::testing::Test {
protected:
    void SetUp() override {
        valg.animasjon = false;
        InstallerValg(&valg);
        Chain(hk);
    }
    // The options are installed by address and valg is a member of the fixture, so they must be
    // uninstalled here, before the fixture is destroyed.
    void TearDown() override { InstallerValg(nullptr); }

    FasteVisningsValg valg;
    Horisontalkurvatur hk;
};

}  // namespace

TEST_F(VinduTest, DefaultsAndSeededScales) {
    TestHKVindu w(&hk);
    const HorisontalkurvaturVinduEgenskaper& e = w.GiHKEgenskaper();
    EXPECT_EQ(e.maalestokk, XYMaalestokk(0.001, 0.001));
    EXPECT_TRUE(e.rutenettPaa);
    EXPECT_TRUE(e.linjalerPaa);
    EXPECT_EQ(e.tegner.senterlinjePenn, Penn(platform::RGB(0, 0, 0), 5));
    EXPECT_EQ(e.tegner.intervallFra, 50);
    EXPECT_EQ(e.tegner.intervallTil, 100);
    EXPECT_EQ(e.rutenett.GiStrekGenerator(0), RutenettGenerator(1, 25, 25));
    EXPECT_EQ(e.rutenett.GiStrekTegner(0).GiPenn(), Penn(platform::PS_DOT, platform::RGB(192, 192, 192), 0));
    // Only bits 0 and 3 are required; the mask leaves the other options free.
    EXPECT_EQ(e.rutenett.alternativer & 0b1001u, 0b1001u);
    // Largest scale first: 0.01 is 1:100 and 0.0001 is 1:10000. The size is asserted before the
    // loop because the loop indexes the first five entries.
    const double expected[] = {0.01, 0.002, 0.001, 0.0002, 0.0001};
    ASSERT_GE(w.GiMaalestokkCache().Antall(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.GiMaalestokkCache().Gi(i).x.verdi, expected[i]);
    // The content box is the alignment's.
    const WorldBox b = w.GiInnholdsomfang();
    EXPECT_EQ(b.x0, 0);
    EXPECT_EQ(b.y0, 0);
    EXPECT_NEAR(b.x1, hk.Element(2).endPoint().x, 1e-9);
    TestHKVindu none(nullptr);
    EXPECT_EQ(none.GiInnholdsomfang(), WorldBox{});
    w.SentrerPaaStart();
    EXPECT_EQ(w.GiSenter(), (Punkt{0, 0}));
}

TEST_F(VinduTest, FollowsStationsClampedAndUndoable) {
    Hub hub(hk);
    TestHKVindu w(&hk);
    w.resize(600, 400);
    w.show();
    QApplication::processEvents();
    // A centre away from the alignment, so that going back to it cannot be confused with a
    // followed station.
    w.SettSenter(Punkt{7, 7}, true, false);
    SyncProfilnummer s(50);
    hk.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&s));
    EXPECT_TRUE(Near(Point(w.GiSenter()), {0, 50}, 1e-9));
    // "Gå tilbake" undoes the move.
    w.CmGaaTilbake();
    EXPECT_TRUE(Near(Point(w.GiSenter()), {7, 7}, 1e-9));
    // Stations outside 0-300 are clamped to the nearest end: 1e6 gives the end of the last
    // element, and -20 below gives the start.
    SyncProfilnummer beyond(1e6);
    hk.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&beyond));
    EXPECT_TRUE(Near(Point(w.GiSenter()), hk.Element(2).endPoint(), 1e-6));
    SyncProfilnummer before(-20);
    hk.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&before));
    EXPECT_TRUE(Near(Point(w.GiSenter()), {0, 0}, 1e-9));
    // It never answers a query.
    SyncProfilnummer q;
    EXPECT_FALSE(w.Svar(q));
    // With a clothoid it does not follow.
    Add(hk, Clothoid(hk.Element(2).endPoint(), {500, 500}, 300, 400, 0, 500, 223.6));
    // Read after the clothoid is added, so only the broadcast is judged. Station 150 lies on the
    // arc, not on the clothoid: one clothoid anywhere stops the following for the whole alignment.
    const Punkt c = w.GiSenter();
    SyncProfilnummer s2(150);
    hk.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&s2));
    EXPECT_EQ(w.GiSenter(), c);
}

TEST_F(VinduTest, MarkeringTogglesTheMarkersWithACheckMark) {
    TestHKVindu w(&hk);
    w.show();
    QApplication::processEvents();
    platform::CommandRouter& router = platform::CommandRouter::Instance();
    platform::CommandEnabler ce(HorisontalkurvaturVindu::CM_MARKERING);
    ASSERT_TRUE(router.RouteEnabler(ce, w.viewport()));
    EXPECT_EQ(ce.Checked(), std::optional<bool>(true));
    EXPECT_TRUE(router.Route(HorisontalkurvaturVindu::CM_MARKERING, w.viewport()));
    EXPECT_EQ(w.GiTegner().alternativer & 1u, 0u);
    // A fresh enabler is needed, since ce still holds the check mark from before the command.
    platform::CommandEnabler ce2(HorisontalkurvaturVindu::CM_MARKERING);
    router.RouteEnabler(ce2, w.viewport());
    EXPECT_EQ(ce2.Checked(), std::optional<bool>(false));
    const platform::ActionEntry& m = w.Handlinger().Get(HorisontalkurvaturVindu::CM_MARKERING);
    EXPECT_EQ(m.text, "M&arkering");
    EXPECT_EQ(m.keys.front(), QKeySequence(Qt::CTRL | Qt::Key_A));
    // Document changes repaint; other events are not the window's.
    for (int e : {110, 112, 114, 115}) EXPECT_TRUE(w.Notify(e, 0)) << e;
    EXPECT_FALSE(w.Notify(111, 0));
}

TEST_F(VinduTest, DrawerDialogDefaultsEnablingAndTransfer) {
    HorisontalkurvaturTegner t;
    HKTegnerDlg dlg(t, nullptr);
    dlg.show();
    QApplication::processEvents();
    auto box = [&](int id) { return static_cast<QCheckBox*>(tkl::owl::GetDlgItem(&dlg, id)); };
    EXPECT_TRUE(box(101)->isChecked());
    EXPECT_FALSE(box(128)->isChecked());
    EXPECT_TRUE(box(132)->isChecked());
    EXPECT_EQ(dlg.Spinn(130)->GetValue(), 0);
    EXPECT_EQ(dlg.Spinn(134)->GetValue(), 25);
    EXPECT_EQ(dlg.Spinn(131)->GetValue(), 0);
    for (int id : {129, 1003, 130, 1002, 1004, 131, 1005})
        EXPECT_FALSE(tkl::owl::GetDlgItem(&dlg, id)->isEnabled()) << id;
    for (int id : {133, 1009, 115, 1006, 134, 1008, 1007, 114, 105})
        EXPECT_TRUE(tkl::owl::GetDlgItem(&dlg, id)->isEnabled()) << id;
    modaltest::Bilde(&dlg, "hk_drawer_dialog");
    // The spin arrows stop at -100 and 100 mm.
    dlg.Spinn(134)->SetValue(99);
    // From 99 the first step reaches 100 and the second must leave it there. Field 130 below does
    // the same downwards from -99, although it is disabled.
    dlg.Spinn(134)->UpDown()->DeltaPos(1);
    dlg.Spinn(134)->UpDown()->DeltaPos(1);
    EXPECT_EQ(dlg.Spinn(134)->GetValue(), 100);
    dlg.Spinn(130)->SetValue(-99);
    dlg.Spinn(130)->UpDown()->DeltaPos(-1);
    dlg.Spinn(130)->UpDown()->DeltaPos(-1);
    EXPECT_EQ(dlg.Spinn(130)->GetValue(), -100);
    // Disabled values are still taken; the bits follow the boxes.
    dlg.Spinn(131)->setText(QStringLiteral("12,4"));
    box(101)->click();
    EXPECT_FALSE(tkl::owl::GetDlgItem(&dlg, 105)->isEnabled());
    box(132)->click();
    EXPECT_FALSE(tkl::owl::GetDlgItem(&dlg, 114)->isEnabled());
    // Control 1 is the standard OK button and 2, used further down, is Cancel. The drawer t is
    // checked only after this click.
    static_cast<QPushButton*>(tkl::owl::GetDlgItem(&dlg, 1))->click();
    // The text "12,4" has a decimal comma and ends up as the whole number 12.
    EXPECT_EQ(t.profilnummerIntervall, 12);
    EXPECT_EQ(t.profilnummerAvstand, -100);
    EXPECT_EQ(t.kurvepunktAvstand, 100);
    // Zero because boxes 101 and 132 were clicked off and 128 was never ticked.
    EXPECT_EQ(t.alternativer, 0u);
    // Cancel changes nothing.
    HorisontalkurvaturTegner u;
    HKTegnerDlg avbryt(u, nullptr);
    avbryt.show();
    avbryt.Spinn(134)->SetValue(3);
    static_cast<QPushButton*>(tkl::owl::GetDlgItem(&avbryt, 2))->click();
    EXPECT_EQ(u.kurvepunktAvstand, 25);
}

TEST_F(VinduTest, PropertiesDialogOpensTheDrawerDialog) {
    TestHKVindu w(&hk);
    w.resize(600, 400);
    w.show();
    QApplication::processEvents();
    // The script must be registered before the command is routed, because the modal dialog holds
    // up the call until it is closed. For the same reason the inner script is set before button
    // 106 opens the drawer's dialog.
    modaltest::VedNesteModal([](QWidget* props) {
        EXPECT_EQ(props->windowTitle(), platform::toQt("Egenskaper for horisontalkurvatur"));
        modaltest::Bilde(props, "hk_properties_dialog");
        modaltest::VedNesteModal([](QWidget* drawer) {
            EXPECT_EQ(drawer->windowTitle(), platform::toQt("Tegnealternativer for horisontalkurvatur"));
            static_cast<QCheckBox*>(tkl::owl::GetDlgItem(drawer, 128))->click();
            static_cast<QPushButton*>(tkl::owl::GetDlgItem(drawer, 1))->click();
        });
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(props, 106))->click();
        static_cast<QPushButton*>(tkl::owl::GetDlgItem(props, 1))->click();
    });
    platform::CommandRouter::Instance().Route(GrafiskVindu::CM_EGENSKAPER, w.viewport());
    // Box 128 sets bit 2. The bit reaches the window's drawer only after both dialogs have been
    // closed with OK.
    EXPECT_TRUE(w.GiTegner().alternativer & 2u);
}

TEST_F(VinduTest, ScreenshotsAtTwoScales) {
    TestHKVindu w(&hk);
    w.GiTegner().SettAlternativ(1, true);
    w.GiTegner().SettIntervall(0, 300);
    w.resize(640, 480);
    w.show();
    QApplication::processEvents();
    w.SettSenter(Punkt{40, 150}, true, false);
    w.viewport()->repaint();
    modaltest::Bilde(&w, "hk_window_1000");
    // From 1:1000 to 1:500, so the same centre is shown at twice the size.
    w.SettMaalestokk(XYMaalestokk(0.002, 0.002), false);
    w.viewport()->repaint();
    const auto f = modaltest::Bilde(&w, "hk_window_500");
    EXPECT_TRUE(std::filesystem::exists(f));
}

TEST_F(VinduTest, GoldenImageOfASmallAlignment) {
    QImage img(500, 500, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        platform::QtDC kilde(img);
        // Logical units of 0.1 mm with y growing upwards, so the logical y of a pixel below the
        // top edge is negative.
        kilde.SetMapMode(platform::MM_LOMETRIC);
        // World (40, 150) in the middle of the image.
        platform::Point mid{250, 250};
        kilde.DPtoLP(std::span<platform::Point>(&mid, 1));
        TWorldDC dc(kilde);
        dc.SettMaalestokk(XYMaalestokk(0.001, 0.001));
        // At 1:1000 a millimetre on paper is one metre, so mid / 10 is the distance in metres from
        // the image's corner to its middle. If mid were (661, -661), the origin would be (-26.1,
        // 216.1), which puts (40, 150) in the middle.
        dc.origo = {40 - mid.x / 10.0, 150 - mid.y / 10.0};
        HorisontalkurvaturTegner t(&hk, 0, 300);
        t.SettAlternativ(1, true);
        // Twice the middle is the opposite corner, so the area drawn is the whole image.
        t.Tegn(dc, dc.RektangelTilVerden(platform::Rect{0, 0, mid.x * 2, mid.y * 2}));
    }
    EXPECT_TRUE(tavo::test::MatchesGolden(img, "alignment/golden", "hk-small-1000"));
}

namespace {

// A window that only records the stations it hears.
class Recorder : public SyncWindow, public platform::View {
public:
    explicit Recorder(platform::Document& d) : doc_(d) { d.AttachView(*this); }
    // Detaches so that the document keeps no pointer to a dead view; the document must therefore
    // outlive the recorder.
    ~Recorder() override { doc_.DetachView(*this); }
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        // True only if the event was a synchronisation message and the answer to it was also true.
        return BehandleVisningsmelding(event, item, svar) && svar;
    }
    void Motta(const SyncInfo& info) override {
        // Other kinds of synchronisation fail the cast and are ignored.
        if (auto* p = dynamic_cast<const SyncProfilnummer*>(&info)) heard.push_back(p->profilnummer);
    }
    std::vector<double> heard;

private:
    platform::Document& doc_;
};

}  // namespace

TEST_F(VinduTest, TableWindowAndRecorderFollowOneAnother) {
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    registry.Registrer(&hk, "HKRV");
    Hub hub(hk);
    Recorder recorder(hub.prosjekt);
    TestHKVindu w(&hk);
    w.resize(400, 300);
    w.show();
    HorisontalkurvaturDataView table(hk);
    table.show();
    QApplication::processEvents();
    // The table's current cell moves the window and is heard by the recorder.
    table.SetCurrentCell(1, 2);
    EXPECT_TRUE(Near(Point(w.GiSenter()), hk.Element(1).endPoint(), 1e-6));
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_EQ(recorder.heard.back(), 200);
    table.SetCurrentCell(0, 1);
    EXPECT_TRUE(Near(Point(w.GiSenter()), {0, 0}, 1e-9));
    // A station from elsewhere reaches both.
    SyncWindow elsewhere;
    SyncProfilnummer s(250);
    elsewhere.SendSync(s);
    // Station 250 lies within 200-300, hence row 2. The table can only select the element, while
    // the window moves to the exact point.
    EXPECT_EQ(table.GetCurrentRow(), 2);
    EXPECT_TRUE(Near(Point(w.GiSenter()), Point(hk.GiKoordinat(250, 0)), 1e-6));
    // A new window asks and gets the table's station (the window never answers).
    TestHKVindu second(&hk);
    second.resize(300, 200);
    second.show();
    QApplication::processEvents();
    // The answer comes from the table's current cell, so the new window lands on station 200,
    // where row 2 starts, and not on the 250 last broadcast.
    second.Synkroniser();
    ASSERT_EQ(table.GetCurrentColumn(), 1);  // Start: the from-station of row 2
    EXPECT_TRUE(Near(Point(second.GiSenter()), hk.Element(2).startPoint(), 1e-6));
    // The history is global and outlives the local registry and windows, so nothing recorded here
    // may be left for later tests.
    Action::GlobalHistory::Instance()->Clear();
}
