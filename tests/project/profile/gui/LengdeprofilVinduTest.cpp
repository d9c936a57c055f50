// The longitudinal-profile window on a small project, with real mouse events:
// the new-window defaults and first view (also of a new, empty project), the
// toggles and their enablers, editing only while the alignment is shown, the
// project's notifications, stations received inside and outside the construction
// extent, a project that is not open, and the dialogs 1902 and 1901 with the
// drawer dialogs behind their buttons.

#include "project/profile/gui/LengdeprofilTegnerDlg.h"
#include "project/profile/gui/LengdeprofilVindu.h"
#include "tests/project/profile/ProfileTestSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "alignment/vertical/gui/VertikalkurvaturTegnerDlg.h"
#include "core/action/History.h"
#include "core/services/ReferanseRegister.h"
#include "pipes/gui/LedningTegnerDlg.h"
#include "pipes/gui/StikkrenneTegnerDlg.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <cmath>

using namespace profiletest;
using Punkt = tkl::linear_algebra::Point;

namespace {

// Each test gets an open but empty project and builds its window with Aapne, after which Vis and
// Klient turn stations and heights into mouse positions. The order of the members matters: they
// are destroyed from the last to the first, so the window goes before the project, and the scoped
// master before the registry it is bound to.
class LengdeprofilVinduTest : public ::testing::Test {
protected:
    void SetUp() override {
        Action::GlobalHistory::Instance()->Clear();
        // Each reading is 10000 above the one before, so no two actions get the same time or
        // nearly so, however fast the test runs. The counter is static and runs on from test to
        // test; only differences between readings mean anything.
        Action::GlobalHistory::Instance()->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        ASSERT_TRUE(p.Open());
    }
    // The window is destroyed while its project and registry still exist. The history and its tick
    // source are shared by the whole process, so both are reset here to keep one test's actions
    // out of the next.
    void TearDown() override {
        vindu.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
    }
    // The project is filled before the view is built, because the view picks its first centre from
    // what the project then holds. Pass false to open on a project without cross-sections, VPIs or
    // culverts. A failed ASSERT here ends only this helper, and the calling test goes on.
    void Aapne(bool fyll = true) {
        if (fyll) FyllProsjekt(p);
        registry.Registrer(p.GiVertikalkurvatur(), "VKRV");
        vindu = std::make_unique<LengdeprofilView>(p);
        vindu->resize(800, 500);
        vindu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vindu.get()));
        QCoreApplication::processEvents();
    }
    // Sets a known scale and centre so that points near (s, z) lie inside the viewport. Pending
    // events are run before returning, so a following Klient converts with the settled view.
    void Vis(double s, double z) {
        vindu->SettMaalestokk(XYMaalestokk(0.002, 0.01), false);
        vindu->SettSenter(Punkt(s, z), true, false);
        QCoreApplication::processEvents();
    }
    // The result holds only for the view as it is now; after a pan, a zoom or a new centre the
    // position must be asked for again.
    QPoint Klient(double s, double z) const { return vindu->VerdenTilKlient(Punkt(s, z)); }
    // Asks the window afresh on each call, so the answer reflects the project and the option bits
    // at that moment. Checked() is optional: a command that sets no check mark gives no value,
    // which the tests read as unchecked with value_or(false).
    platform::CommandEnabler Enabler(int id) {
        platform::CommandEnabler ce(id);
        vindu->ProcessEnabler(ce);
        return ce;
    }
    unsigned Bits() { return vindu->GiProfilTegner().alternativer; }

    Parsell p;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    platform::ScriptedMessageBoxes boxes;
    std::unique_ptr<LengdeprofilView> vindu;
};

}  // namespace

TEST_F(LengdeprofilVinduTest, NewWindowDefaultsTitleAndFirstViewOnTheFirstVpi) {
    Aapne();
    EXPECT_EQ(platform::fromQt(vindu->windowTitle()), "Lengdeprofil");
    EXPECT_EQ(vindu->Hjelpekontekst(), 137);
    auto& e = vindu->GiLengdeprofilEgenskaper();
    // Along is 1:1000 and up is 1:200, so heights are exaggerated five times.
    EXPECT_EQ(e.maalestokk.x.verdi, 0.001);
    EXPECT_EQ(e.maalestokk.y.verdi, 0.005);
    EXPECT_TRUE(e.rutenettPaa);
    EXPECT_TRUE(e.linjalerPaa);
    const VertikalkurvaturTegner& vk = e.tegner.GiVertikalkurvaturTegner();
    EXPECT_TRUE(vk.alternativer & 1u);
    EXPECT_EQ(vk.GiOppsett().penn[0], Penn(platform::PS_SOLID, platform::RGB(0, 0, 0), 5));
    EXPECT_EQ(vk.GiOppsett().penn[4], Penn(platform::PS_DOT, platform::RGB(128, 128, 128), 0));
    // The addresses are compared, not the contents: the alignment editor must work on the very
    // drawer held in the window's properties, or a change made through one would not show in the
    // other.
    EXPECT_EQ(&vindu->GiTegner(), &e.tegner.GiVertikalkurvaturTegner());
    EXPECT_EQ(vindu->GiVertikalkurvatur(), p.GiVertikalkurvatur());
    // The first VPI at (0, 101).
    EXPECT_NEAR(vindu->GiSenter().x, 0.0, 1e-9);
    // 101 is the height of the VPI, while the terrain at station 0 lies at 100, so this tells
    // which of the two the view was centred on.
    EXPECT_NEAR(vindu->GiSenter().y, 101.0, 1e-9);
    modaltest::Bilde(vindu.get(), "lengdeprofil-vindu");
}

TEST_F(LengdeprofilVinduTest, ANewProjectGetsAUsableFirstView) {
    Aapne(false);
    // With nothing to fit, a scale worked out from an extent of zero size could become infinite,
    // NaN or zero. The checks rule out each of these for both axes.
    const XYMaalestokk m = vindu->GiMaalestokk();
    EXPECT_TRUE(std::isfinite(m.x.verdi) && m.x.verdi > 0) << m.x.verdi;
    EXPECT_TRUE(std::isfinite(m.y.verdi) && m.y.verdi > 0) << m.y.verdi;
    EXPECT_TRUE(std::isfinite(vindu->GiSenter().x) && std::isfinite(vindu->GiSenter().y));
    const WorldBox b = vindu->GiInnholdsomfang();
    EXPECT_GT(b.Width(), 0.0);
    EXPECT_GT(b.Height(), 0.0);
}

TEST(LengdeprofilOmfang, EmptyInvertedOrFlatExtentsGiveUsableBoxes) {
    struct Case {
        ProfilOmraade o;
        WorldBox b;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{{0, 0, 0, 0}, {0, 0, 1000, 100}}, Case{{10, 5, 0, 1}, {0, 0, 1000, 100}},
                          Case{{0, 100, 200, 100}, {0, 90, 200, 110}}, Case{{50, 90, 50, 95}, {-450, 90, 550, 95}},
                          Case{{0, -inf, 10, 5}, {0, 0, 1000, 100}}, Case{{0, 90, 200, 110}, {0, 90, 200, 110}}})
        EXPECT_EQ(LengdeprofilTegner::Innholdsomfang(c.o), c.b);
}

TEST_F(LengdeprofilVinduTest, TogglesAndTheirEnablers) {
    Aapne();
    // Culverts exist: 1903 on and checked with bit 2; the standard pipes have no
    // points: 1902 off and unchecked although bit 1 is set.
    EXPECT_TRUE(Enabler(LengdeprofilVindu::CM_STIKKRENNER).Enabled());
    EXPECT_TRUE(Enabler(LengdeprofilVindu::CM_STIKKRENNER).Checked().value_or(false));
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_LEDNINGER).Enabled());
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_LEDNINGER).Checked().value_or(false));
    // Each command is paired with the bit it must flip. If the bits start at the drawer's default
    // 0x1f, the loop takes them through 0x1e, 0x1a, 0x12 and 0x10.
    const struct {
        int id;
        int bit;
    } brytere[] = {{LengdeprofilVindu::CM_VERTIKALKURVATUR, 0}, {LengdeprofilVindu::CM_STIKKRENNER, 2},
                   {LengdeprofilVindu::CM_GRUNNFORHOLD, 3}, {LengdeprofilVindu::CM_LEDNINGER, 1}};
    for (const auto& b : brytere) {
        const unsigned foer = Bits();
        EXPECT_TRUE(vindu->ProcessCommand(b.id)) << b.id;
        // Comparing the whole word with one bit flipped also catches a command that disturbs
        // another part's bit. The pipes command flips its bit even though its enabler is off,
        // since ProcessCommand is called directly.
        EXPECT_EQ(Bits(), foer ^ (1u << b.bit)) << b.id;
    }
    // The alignment hidden: 1720 off.
    EXPECT_FALSE(Bits() & 1u);
    EXPECT_FALSE(Enabler(VertikalkurvaturVindu::CM_PAASKRIFT).Enabled());
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_VERTIKALKURVATUR).Checked().value_or(false));
    vindu->ProcessCommand(LengdeprofilVindu::CM_VERTIKALKURVATUR);
    EXPECT_TRUE(Enabler(VertikalkurvaturVindu::CM_PAASKRIFT).Enabled());
    // The keys of menu 1900.
    const unsigned foer = Bits();
    vindu->setFocus();
    QTest::keyClick(vindu.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Bits(), foer ^ 8u);
    QTest::keyClick(vindu.get(), Qt::Key_T, Qt::ControlModifier);
    // Measured from the bits before both keys: Ctrl+G flipped 8 and Ctrl+T flips 1, together 9.
    EXPECT_EQ(Bits(), foer ^ 9u);
    // A project without culverts: 1903 off and unchecked.
    p.GiStikkrenner()->Toem();
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_STIKKRENNER).Enabled());
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_STIKKRENNER).Checked().value_or(false));
}

TEST_F(LengdeprofilVinduTest, ShortcutMenu1900) {
    Aapne();
    // The menu is owned here and goes at the end of the test body, before TearDown destroys the
    // window it was built with.
    std::unique_ptr<QMenu> meny(vindu->Handlinger().BuildMenu(LengdeprofilVindu::Menyoppsett(), vindu.get()));
    ASSERT_NE(meny, nullptr);
    std::vector<std::string> tekster;
    // The menu is flattened to one string per entry: "-" for a separator, and a submenu's entries
    // in brackets, each ended by a semicolon. One comparison then covers texts, key hints, order
    // and nesting.
    for (QAction* a : meny->actions()) {
        std::string t = a->isSeparator() ? "-" : platform::fromQt(a->text());
        if (a->menu()) {
            t += " [";
            for (QAction* b : a->menu()->actions()) t += platform::fromQt(b->text()) + ";";
            t += "]";
        }
        tekster.push_back(t);
    }
    EXPECT_EQ(tekster,
              (std::vector<std::string>{
                  "Tilføy &vinkelpunkt",
                  "Re&digering [&Slett vinkelpunkt;&Endre vinkelpunkt...;Endre &radius...;Endre s&tigning...;"
                  "Endre &kurvepunkt...;&Høydeforskyvning...;]",
                  "-", "Zoom &inn\tCtrl+I", "Zoom &ut\tCtrl+U", "Zoom &helt ut\tCtrl+H", "Se&ntrer",
                  "Gå tilbake\tTilbaketast", "-", "Ver&tikalkurvatur\tCtrl+T", "På&skrift",
                  "&Grunnforhold\tCtrl+G", "&Ledninger\tCtrl+L", "Sti&kkrenner\tCtrl+K", "&Rutenett\tCtrl+R", "-",
                  "&Egenskaper...\tCtrl+E"}));
    // Ctrl+0 (the digit) is the centre dialog; Ctrl+A marks nothing here.
    bool senter = false;
    // The handler must be in place before the key is sent, because a modal dialog holds the caller
    // until it is closed. It cancels the dialog so that keyClick can return; if no dialog opens,
    // senter stays false.
    modaltest::VedNesteModal([&senter](QWidget* w) {
        senter = dynamic_cast<GrafiskVindu::SenterDlg*>(w) != nullptr;
        static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    vindu->setFocus();
    QTest::keyClick(vindu.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(senter);
    const unsigned vk = vindu->GiTegner().alternativer;
    QTest::keyClick(vindu.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(vindu->GiTegner().alternativer, vk);
}

TEST_F(LengdeprofilVinduTest, CtrlClickAddsAVpiOnlyWhileTheAlignmentIsShown) {
    Aapne();
    Vis(40, 100);
    const unsigned n = p.GiVertikalkurvatur()->GiAntall();
    // The line between the VPIs at 101 and 103 has height 102 at station 40, so this click at 99
    // is beside the alignment and not on it.
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, Qt::ControlModifier, Klient(40, 99));
    ASSERT_EQ(p.GiVertikalkurvatur()->GiAntall(), n + 1);
    // Index 1 shows that the VPI was placed by station, between those at 0 and 80. The tolerance
    // is wide because a click falls on a whole pixel.
    EXPECT_NEAR(p.GiVertikalkurvatur()->Element(1).x, 40.0, 0.5);
    // Hidden: the press pans; no VPI, no handles.
    vindu->ProcessCommand(LengdeprofilVindu::CM_VERTIKALKURVATUR);
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, Qt::ControlModifier, Klient(60, 99));
    EXPECT_EQ(p.GiVertikalkurvatur()->GiAntall(), n + 1);
    // Read after the VPI was added, since the new point can change the line's height at station 20
    // and the clicks below must hit the line. The same point is clicked hidden and shown, so only
    // visibility explains the different outcomes.
    const double z = p.GiVertikalkurvatur()->GiHoeyde(20.0);
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, {}, Klient(20, z));
    EXPECT_TRUE(vindu->GiGripebokser().empty());
    // Shown again: a click on the alignment shows its handles.
    vindu->ProcessCommand(LengdeprofilVindu::CM_VERTIKALKURVATUR);
    QTest::mouseClick(vindu->viewport(), Qt::LeftButton, {}, Klient(20, z));
    EXPECT_FALSE(vindu->GiGripebokser().empty());
    // The project's notification of a new VPI removes them.
    vindu->Notify(Parsell::kVinkelpunktTilfoeyd, {});
    // Runs whatever the notification may have posted before the handles are looked at.
    QCoreApplication::processEvents();
    EXPECT_TRUE(vindu->GiGripebokser().empty());
}

// The construction extent is 20..60 and the terrain covers 0..80. At station 40 the alignment is
// at 102 and the terrain at 100, so the height reached shows which of the two was followed.
TEST_F(LengdeprofilVinduTest, StationsInsideTheExtentGoToTheAlignmentOutsideToTheTerrain) {
    Aapne();
    p.GiNormalprofil()->SettUtstrekningsmodus(UtstrekningAvgrenset);
    p.GiNormalprofil()->SettUtstrekning(20, 60);
    // Starts away from the expected points in both directions, so a centre that stays put cannot
    // pass.
    Vis(0, 50);
    vindu->Motta(SyncProfilnummer(40));
    QTest::qWait(0);
    // The centre can move in an animation; a reading taken before it ends would give a point on
    // the way.
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    EXPECT_NEAR(vindu->GiSenter().x, 40.0, 1e-6);
    EXPECT_NEAR(vindu->GiSenter().y, p.GiVertikalkurvatur()->GiHoeyde(40), 1e-6);
    // Outside: the terrain's height (100), clamped to the terrain's ends.
    vindu->Motta(SyncProfilnummer(70));
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    EXPECT_NEAR(vindu->GiSenter().x, 70.0, 1e-6);
    EXPECT_NEAR(vindu->GiSenter().y, 100.0, 1e-6);
    vindu->Motta(SyncProfilnummer(500));
    QTRY_VERIFY(!vindu->AnimasjonPaagaar());
    // Only the height is taken from the terrain's end. The station itself is kept at 500, far
    // beyond the last cross-section at 80.
    EXPECT_NEAR(vindu->GiSenter().x, 500.0, 1e-6);
    EXPECT_NEAR(vindu->GiSenter().y, 100.0, 1e-6);
    // Other kinds of message are ignored.
    vindu->Motta(SyncInfo());
    EXPECT_NEAR(vindu->GiSenter().x, 500.0, 1e-6);
}

TEST_F(LengdeprofilVinduTest, AProjectThatIsNotOpenShowsTheGridAndIgnoresStations) {
    Aapne();
    const Punkt foer = vindu->GiSenter();
    p.Close();
    // repaint() paints at once instead of queuing, so drawing with the closed project is done
    // before the next line.
    vindu->viewport()->repaint();
    vindu->Motta(SyncProfilnummer(40));
    EXPECT_EQ(vindu->GiSenter().x, foer.x);
    EXPECT_EQ(vindu->GiSenter().y, foer.y);
    // The window gives a null alignment once the project is closed, so callers must check the
    // pointer before using it.
    EXPECT_EQ(vindu->GiVertikalkurvatur(), nullptr);
    EXPECT_FALSE(Enabler(LengdeprofilVindu::CM_STIKKRENNER).Enabled());
}

// The dialogs are nested, and each handler is set just before the command that opens its dialog,
// because that command returns only when the dialog has closed. The flags and the list are filled
// by reference along the way and checked after the outermost dialog is gone.
TEST_F(LengdeprofilVinduTest, PropertiesDialogOpensTheDrawerDialogAndItsSubDialogs) {
    Aapne();
    std::vector<std::string> aapnet;
    bool pipesPaa = false;
    bool pennerAv = false;
    // 6230 -> 1902; its 1001 -> 1901; there 104 -> 3000, 117 -> 5001 and 115 -> 6500;
    // OK all the way.
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d1902 = dynamic_cast<LengdeprofilVinduEgenskaperDlg*>(w);
        aapnet.push_back(d1902 ? "1902" : "?");
        if (!d1902) return;
        modaltest::VedNesteModal([&](QWidget* w2) {
            auto* d1901 = dynamic_cast<LengdeprofilTegnerDlg*>(w2);
            aapnet.push_back(d1901 ? "1901" : "?");
            if (!d1901) return;
            // The pipes button is expected to be usable here although the window's own pipes
            // toggle is disabled for this project, whose standard pipes have no points.
            pipesPaa = d1901->Kontroll(LengdeprofilTegnerDlg::kLedningerDlg)->isEnabled();
            auto* gf = static_cast<QCheckBox*>(d1901->Kontroll(LengdeprofilTegnerDlg::kGrunnforhold));
            // click() sends the clicked signal as a user's press does, which setChecked() would
            // not, so the code that enables or disables the pen controls runs either way it is
            // connected.
            gf->click();
            pennerAv = !d1901->Kontroll(LengdeprofilTegnerDlg::kFjellPenn)->isEnabled() &&
                       !d1901->Kontroll(LengdeprofilTegnerDlg::kMasseTekst)->isEnabled();
            modaltest::VedNesteModal([&](QWidget* w3) {
                aapnet.push_back(dynamic_cast<VertikalkurvaturTegnerDlg*>(w3) ? "3000" : "?");
                static_cast<StandardDialog*>(w3)->EvCommand(StandardDialog::IDOK);
            });
            d1901->EvCommand(LengdeprofilTegnerDlg::kVertikalkurvaturDlg);
            modaltest::VedNesteModal([&](QWidget* w3) {
                auto* d5001 = dynamic_cast<LedningerTegnerDlg*>(w3);
                aapnet.push_back(d5001 ? "5001" : "?");
                // Pipes of unlisted categories no longer drawn.
                if (d5001) static_cast<QCheckBox*>(d5001->Kontroll(106))->setChecked(false);
                static_cast<StandardDialog*>(w3)->EvCommand(StandardDialog::IDOK);
            });
            d1901->EvCommand(LengdeprofilTegnerDlg::kLedningerDlg);
            modaltest::VedNesteModal([&](QWidget* w3) {
                auto* d6500 = dynamic_cast<StikkrenneTegnerDlg*>(w3);
                aapnet.push_back(d6500 ? "6500" : "?");
                if (d6500) d6500->Paaskrift()->setChecked(false);
                static_cast<StandardDialog*>(w3)->EvCommand(StandardDialog::IDOK);
            });
            d1901->EvCommand(LengdeprofilTegnerDlg::kStikkrenneDlg);
            modaltest::Bilde(d1901, "lengdeprofil-tegnealternativer");
            d1901->EvCommand(StandardDialog::IDOK);
        });
        modaltest::Bilde(d1902, "lengdeprofil-egenskaper");
        // Returns only after 1901 and the three dialogs under it have closed, so the OK that
        // follows confirms 1902 with their changes already in it.
        d1902->EvCommand(LengdeprofilVinduEgenskaperDlg::kLengdeprofil);
        d1902->EvCommand(StandardDialog::IDOK);
    });
    vindu->ProcessCommand(GrafiskVindu::CM_EGENSKAPER);
    EXPECT_EQ(aapnet, (std::vector<std::string>{"1902", "1901", "3000", "5001", "6500"}));
    EXPECT_TRUE(pipesPaa);
    EXPECT_TRUE(pennerAv);
    // Both OKs carried the working copies back.
    EXPECT_FALSE(Bits() & (1u << LengdeprofilTegner::kGrunnforhold));
    EXPECT_FALSE(vindu->GiProfilTegner().GiStikkrenneTegner().alternativer & 1u);
    EXPECT_FALSE(vindu->GiProfilTegner().GiLedningerTegner().alternativer & 1u);
    // Copying the drawer out to the dialogs and back must keep its project pointer, since a drawer
    // without a project draws nothing.
    EXPECT_EQ(vindu->GiProfilTegner().GiModell(), &p);
}

TEST_F(LengdeprofilVinduTest, AvbrytIn1901KeepsTheDrawer) {
    Aapne();
    LengdeprofilTegner& t = vindu->GiProfilTegner();
    const unsigned foer = t.alternativer;
    auto dlg = LengdeprofilTegnerDlg::Opprett(t, vindu.get());
    modaltest::VedNesteModal([&](QWidget*) {
        // Changes the alignment box in the dialog before cancelling, so the unchanged bits
        // afterwards show that the dialog edits its own copy and writes to the drawer only on OK.
        static_cast<QCheckBox*>(dlg->Kontroll(LengdeprofilTegnerDlg::kVertikalkurvatur))->click();
        dlg->EvCommand(StandardDialog::IDCANCEL);
    });
    dlg->Execute();
    EXPECT_EQ(t.alternativer, foer);
}

// A closed window may be deleted after its project (the shell closes the windows
// and deletes them later): the view lets go of the project when it goes.
TEST(LengdeprofilViewLevetid, AViewOutlivingItsProjectShowsTheGridAndLeavesQuietly) {
    // Both objects are held by pointers so that the project can be destroyed first, the reverse of
    // the order in the fixture.
    auto p = std::make_unique<Parsell>();
    ASSERT_TRUE(p->Open());
    auto vindu = std::make_unique<LengdeprofilView>(*p);
    vindu->resize(400, 300);
    vindu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vindu.get()));
    p.reset();
    // The view must hold null rather than a stale pointer once the project is gone; the repaint
    // and the station message below then take the same paths as with no project.
    EXPECT_EQ(vindu->GiParsell(), nullptr);
    EXPECT_EQ(vindu->GiVertikalkurvatur(), nullptr);
    vindu->viewport()->repaint();
    vindu->Motta(SyncProfilnummer(10));
    // The view's destructor runs with its project already deleted, so it must not reach back to
    // the project to sign off.
    vindu.reset();
}
