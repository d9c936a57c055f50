// The quantities window on the computed sample project, worked as a user would:
// tabs by mouse and by Ctrl+Page Up / Page Down, the columns and values of each tab,
// "Akkum." as the running balance, the correction factors edited in their dialog
// (only on the mass-balance tab) and undone, redone and replayed, the cross-section
// commands of the selected row, synchronisation and the refresh on change.
#include "reports/quantities/gui/KorreksjonsfaktorerDlg.h"
#include "reports/quantities/gui/MengdeberegningView.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/TallFormat.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"
#include "project/references/ParsellReferanser.h"
#include "tests/support/FakeApplicationServices.h"
#include "tests/support/PslText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/toolkit/help/RecordingOpener.h"
#include "toolkit/help/HelpApp.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/NumberText.h"
#include "tests/project/support/Eksempel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::ScriptedMessageBoxes;
using Grid = MengdeTableBox;

namespace {

// The sample project's road data, without the drawings of the printing subsystem.
fs::path Eksempelfil() { return projecttest::EksempelUtenTegninger(); }

std::string Fmt(double v, unsigned kind) { return tkl::FormatNumber(v, HentTallFormat(kind)->Desimaler, true, 0); }
std::string M(double v) { return Fmt(v, Mengde); }

// A hub as the application's: messages go to the views of the project.
class Hub : public SyncMaster {
public:
    explicit Hub(Parsell& p) : p_(p) {}
    bool Spoer(SyncInfo& info) override {
        const bool satt = !sperret_;
        sperret_ = true;
        const bool svar = p_.QueryViews(SyncWindow::kSpoersmaal, platform::notifyItem(&info)) != nullptr;
        if (satt) sperret_ = false;
        return svar;
    }
    void Send(SyncInfo& info) override {
        const bool satt = !sperret_;
        sperret_ = true;
        p_.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&info));
        if (satt) sperret_ = false;
    }
    bool Sperret(const SyncInfo&) override { return sperret_; }

private:
    Parsell& p_;
    bool sperret_ = false;
};

// Another window of the project: records the stations it hears, answers with its own.
class AnnetVindu : public SyncWindow, public platform::View {
public:
    explicit AnnetVindu(Parsell& p) { p.AttachView(*this); }
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        return BehandleVisningsmelding(event, item, svar) && svar;
    }
    bool Svar(SyncInfo& info) override {
        auto* s = dynamic_cast<SyncProfilnummer*>(&info);
        if (!s || !svar) return false;
        s->profilnummer = *svar;
        return true;
    }
    void Motta(const SyncInfo& info) override {
        if (auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) hoert.push_back(s->profilnummer);
    }
    std::vector<double> hoert;
    std::optional<double> svar;
};

tkl::owl::TFloatEdit* Felt(QWidget* dlg, int id) {
    return static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, id));
}
// Types into a field with real keys, replacing what it held.
void Skriv(QWidget* dlg, int id, const char* tekst) {
    tkl::owl::TFloatEdit* f = Felt(dlg, id);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Backspace);
    QTest::keyClicks(f, platform::toQt(tekst));
}
void Klikk(QWidget* dlg, int id) {
    QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, id)), Qt::LeftButton);
}

class MengdeberegningViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.Open(Eksempelfil())) << p.GiFeilmelding();
        ASSERT_TRUE(p.ErBeregnet());
        referanser.SettParsell(&p);
        Action::History* historikk = Action::GlobalHistory::Instance();
        historikk->Clear();
        historikk->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        view = std::make_unique<MengdeberegningView>(p);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->Tabell()->setFocus();
        QCoreApplication::processEvents();
        n = static_cast<int>(p.GiProfilinndeling()->GiAntall());
        ASSERT_GE(n, 3);
    }
    void TearDown() override {
        view.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        MeldingskanalImp::Instans().ResetForTests();
    }

    Grid& G() const { return *view->Tabell(); }
    QWidget* Liste() const { return G().GetList(); }
    // A key pressed in the grid; the window is active again first, as after a
    // dialog the user closed.
    void Tast(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        if (!view->isActiveWindow()) {
            view->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        }
        if (!Liste()->hasFocus()) G().setFocus();
        QTest::keyClick(Liste(), static_cast<Qt::Key>(key), mods);
    }
    std::string Celle(int r, int c) const { return G().GetCellText(r, c); }
    bool Paa(int id) { return platform::CommandRouter::Instance().IsEnabled(id, Liste()); }
    std::vector<std::string> Overskrifter() const {
        std::vector<std::string> o;
        for (int c = 0; c < G().GetColumnCount(); ++c)
            o.push_back(G().GetColumn(c)->GetHeading() + " " + G().GetColumn(c)->GetUnitText());
        return o;
    }
    // Clicks a tab of the strip with the mouse.
    void KlikkFane(int i) {
        QTest::mouseClick(view->Faner(), Qt::LeftButton, {}, view->Faner()->tabRect(i).center());
    }

    Parsell p;
    ParsellReferanser referanser;
    PersistentReference::ScopedMaster master{referanser};
    Hub hub{p};
    std::unique_ptr<MengdeberegningView> view;
    ScriptedMessageBoxes bokser;
    // The views the quantities view asks the application to open.
    tavo::test::FakeApplicationServices tjenester;
    std::vector<std::string>& aapnet = tjenester.opened;
    int n = 0;
};

}  // namespace

TEST_F(MengdeberegningViewTest, TabsColumnsAndTheValuesOfEveryTab) {
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Mengder"));
    EXPECT_EQ(view->size(), QSize(560, 400));
    const char* faner[] = {"Teoretiske mengder",
                           "Massebalanse",
                           "Veg, overbygning, masse",
                           "Veg, overbygning, areal",
                           "Fortau, venstre, overbygning, masse",
                           "Fortau, venstre, overbygning, areal",
                           "Fortau, høyre, overbygning, masse",
                           "Fortau, høyre, overbygning, areal"};
    ASSERT_EQ(view->Faner()->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(platform::fromQt(view->Faner()->tabText(i)), faner[i]) << i;
    // One row per cross-section, then the total row.
    ASSERT_EQ(G().GetList()->Count(), n + 1);
    EXPECT_EQ(G().GiAntallRader(), n);
    EXPECT_EQ(Celle(n, 0), "Total");
    EXPECT_EQ(Celle(1, 0), Fmt(p.GiProfilinndeling()->Profilnummer(1), Profilnummer));

    const std::vector<std::string> overbygning = {"Dekke", "Bærelag 1", "Bærelag 2", "Forst.lag 1", "Forst.lag 2"};
    struct Fane {
        std::vector<std::string> overskrifter;
        const char* enhet;
        std::vector<int> indekser;  // into the quantities record; empty for the balance
    };
    const Fane tabeller[8] = {
        {{"Fylling", "Masseuts.", "Jord", "Fjell", "Dypspr.", "Flåspr.", "Flåspr."}, "", {0, 1, 2, 3, 4, 5, 6}},
        {{"Fylling", "Skjæring", "Jord", "Fjell", "Balanse", "Akkum."}, "(m³)", {}},
        {overbygning, "(m³)", {7, 9, 11, 13, 15}},
        {overbygning, "(m²)", {8, 10, 12, 14, 16}},
        {overbygning, "(m³)", {17, 19, 21, 23, 25}},
        {overbygning, "(m²)", {18, 20, 22, 24, 26}},
        {overbygning, "(m³)", {27, 29, 31, 33, 35}},
        {overbygning, "(m²)", {28, 30, 32, 34, 36}},
    };
    const Massebalanse::Mengder q1 = p.GiProfilMengder(1);
    const Massebalanse::Mengder total = p.GiMengder();
    for (int t = 0; t < 8; ++t) {
        view->VelgTabell(t);
        ASSERT_EQ(G().GiTabellType(), t);
        std::vector<std::string> ventet = {"Profilnr. (m)"};
        for (std::size_t i = 0; i < tabeller[t].overskrifter.size(); ++i) {
            std::string enhet = tabeller[t].enhet;
            if (enhet.empty()) enhet = i == 6 ? "(m²)" : "(m³)";
            ventet.push_back(tabeller[t].overskrifter[i] + " " + enhet);
        }
        EXPECT_EQ(Overskrifter(), ventet) << t;
        for (std::size_t i = 0; i < tabeller[t].indekser.size(); ++i) {
            const int c = static_cast<int>(i) + 1;
            EXPECT_EQ(Celle(1, c), M(q1[tabeller[t].indekser[i]])) << t << "," << c;
            EXPECT_EQ(Celle(n, c), M(total[tabeller[t].indekser[i]])) << t << "," << c;
        }
    }
    view->VelgTabell(0);
    G().SetCurrentCell(0, 0);
    modaltest::Bilde(view.get(), "mengdeberegning-teoretiske");
    // The sample project has quantities worth showing.
    EXPECT_GT(total[0], 0.0);
    EXPECT_GT(total[2], 0.0);
}

TEST_F(MengdeberegningViewTest, MassBalanceUnderTheFactorsAndAccumulatedBalance) {
    p.SettKorreksjonsfaktorer({1.25, 0.9, 1.5});
    view->VelgTabell(1);
    const Massebalanse::Korreksjonsfaktorer k = p.GiKorreksjonsfaktorer();
    double akkumulert = 0.0;
    for (int r = 0; r < n; ++r) {
        const Massebalanse::Mengder q = p.GiProfilMengder(static_cast<unsigned>(r));
        const double fylling = q[0] * 1.25, jord = q[2] * 0.9, fjell = 0.5 * q[4] + 1.5 * q[3];
        EXPECT_EQ(Celle(r, 1), M(fylling)) << r;
        EXPECT_EQ(Celle(r, 2), M(fjell + jord)) << r;
        EXPECT_EQ(Celle(r, 3), M(jord)) << r;
        EXPECT_EQ(Celle(r, 4), M(fjell)) << r;
        const double balanse = fjell + jord - fylling;
        EXPECT_EQ(Celle(r, 5), M(balanse)) << r;
        akkumulert += balanse;
        EXPECT_EQ(Celle(r, 6), M(akkumulert)) << r;
    }
    const Massebalanse::Balanse t = Massebalanse::BeregnBalanse(p.GiMengder(), k);
    EXPECT_EQ(Celle(n, 5), M(t.balanse));
    EXPECT_EQ(Celle(n, 6), M(t.balanse));
    EXPECT_NEAR(t.balanse, akkumulert, 1e-6 * (1 + std::fabs(akkumulert)));
}

TEST_F(MengdeberegningViewTest, ARowWithoutValuesShowsDashesAndLeavesTheRunningBalance) {
    view->VelgTabell(1);
    // A new cross-section between the first two has no terrain: it cannot be computed.
    const double x = (p.GiProfilinndeling()->Profilnummer(0) + p.GiProfilinndeling()->Profilnummer(1)) / 2;
    auto t = p.GiTverrprofilSkaper().Ny();
    t->SettProfilnummer(x);
    unsigned at = 1;
    ASSERT_TRUE(p.GiProfilinndeling()->Tilfoey(t, at));
    QCoreApplication::processEvents();
    // The refresh on change built the rows again.
    ASSERT_EQ(G().GetList()->Count(), n + 2);
    EXPECT_EQ(Celle(1, 0), Fmt(x, Profilnummer));
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(Celle(1, c), "-") << c;
    EXPECT_NE(Celle(0, 6), "-");
    // "Akkum." of the row after it: rows 0 and 2 only.
    const Massebalanse::Korreksjonsfaktorer& k = p.GiKorreksjonsfaktorer();
    const double b0 = Massebalanse::BeregnBalanse(p.GiProfilMengder(0), k).balanse;
    const double b2 = Massebalanse::BeregnBalanse(p.GiProfilMengder(2), k).balanse;
    EXPECT_EQ(Celle(2, 6), M(b0 + b2));
}

// The headings "Jord", "Fjell" say nothing without "(m³)" or "(m²)" under them:
// clicks on the header, on any tab, leave the units' line where it is.
TEST_F(MengdeberegningViewTest, TheUnitsLineStaysThroughClicksOnTheHeader) {
    tkl::owl::TableHeader* header = G().GetHeader();
    ASSERT_TRUE(G().ShowsUnits());
    const int hoeyde = header->height();
    const QFontMetrics fm(G().GetFont());
    EXPECT_GE(hoeyde, 2 * fm.height());
    for (int fane : {0, 3, 0}) {
        KlikkFane(fane);
        for (int klikk = 0; klikk < 2; ++klikk) {
            QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() / 3, header->height() / 2));
            EXPECT_TRUE(G().ShowsUnits()) << "tab " << fane << ", click " << klikk;
            EXPECT_EQ(header->height(), hoeyde) << "tab " << fane << ", click " << klikk;
        }
    }
    EXPECT_EQ(G().GetList()->geometry().top(), hoeyde);
}

TEST_F(MengdeberegningViewTest, TabsByMouseAndByCtrlPageKeysKeepTheRow) {
    G().SetCurrentCell(2, 3);
    // Ctrl+Page Down walks to the last tab; a step beyond it is ignored.
    for (int t = 1; t < 8; ++t) {
        Tast(Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(G().GiTabellType(), t);
        EXPECT_EQ(view->Faner()->currentIndex(), t);
        EXPECT_EQ(G().GetCurrentRow(), 2) << t;
    }
    Tast(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(G().GiTabellType(), 7);
    EXPECT_EQ(G().GetColumnCount(), 6);
    for (int t = 6; t >= 0; --t) {
        Tast(Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(G().GiTabellType(), t);
    }
    Tast(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(G().GiTabellType(), 0);
    EXPECT_EQ(G().GetColumnCount(), 8);
    // Without Ctrl, Page Down moves the row, not the tab.
    Tast(Qt::Key_PageDown);
    EXPECT_EQ(G().GiTabellType(), 0);
    EXPECT_GT(G().GetCurrentRow(), 2);
    G().SetCurrentCell(2, 7);

    // From tab 0 (8 columns) to tab 2 (6 columns) by the mouse: the row stays, the
    // current column comes inside the new columns.
    KlikkFane(2);
    EXPECT_EQ(G().GiTabellType(), 2);
    EXPECT_EQ(G().GetColumnCount(), 6);
    EXPECT_EQ(G().GetCurrentRow(), 2);
    EXPECT_EQ(G().GetCurrentColumn(), 5);
    // The strip hands its focus to the grid.
    view->Faner()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(Liste()->hasFocus());
    KlikkFane(1);
    EXPECT_EQ(G().GiTabellType(), 1);
    EXPECT_EQ(Overskrifter().back(), "Akkum. (m³)");

    const fs::path bilde = modaltest::Bilde(view.get(), "mengdeberegning-massebalanse");
    EXPECT_TRUE(fs::exists(bilde));
}

TEST_F(MengdeberegningViewTest, FactorsOnlyOnTheMassBalanceTabUndoneRedoneAndReplayed) {
    G().SetCurrentCell(0, 0);
    for (int t = 0; t < 8; ++t) {
        view->VelgTabell(t);
        EXPECT_EQ(Paa(Grid::CM_KORREKSJONSFAKTORER), t == 1) << t;
    }
    // Ctrl+K on another tab opens nothing.
    view->VelgTabell(0);
    bool vist = false;
    modaltest::VedNesteModal([&](QWidget* dlg) {
        vist = true;
        static_cast<QDialog*>(dlg)->reject();
    });
    Tast(Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(vist);
    // The script waits for a dialog that never came: it goes.
    for (QObject* barn : qApp->children())
        if (auto* script = dynamic_cast<modaltest::NesteModal*>(barn)) delete script;

    view->VelgTabell(1);
    const std::string foer = Celle(n, 1);
    // On the mass-balance tab: the dialog shows the factors; Avbryt changes nothing.
    std::vector<std::string> felter;
    std::string avbryt;
    modaltest::VedNesteModal([&](QWidget* dlg) {
        for (int id : {1001, 1002, 1003}) felter.push_back(platform::fromQt(Felt(dlg, id)->text()));
        avbryt = platform::fromQt(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, 2))->text());
        modaltest::Bilde(dlg, "korreksjonsfaktorer");
        Skriv(dlg, 1001, "2");
        Klikk(dlg, 2);
    });
    Tast(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(felter, (std::vector<std::string>{"1.10", "1.00", "1.40"}));
    EXPECT_EQ(avbryt, "Avbryt");
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.1, 1.0, 1.4));
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);

    // Refused values keep the dialog open; then a good set is taken.
    std::vector<bool> aapenEtter;
    modaltest::VedNesteModal([&](QWidget* dlg) {
        for (const char* galt : {"0", "-1,5", "abc", "inf", "nan"}) {
            Skriv(dlg, 1002, galt);
            Klikk(dlg, 1);
            aapenEtter.push_back(dlg->isVisible());
        }
        Skriv(dlg, 1001, "1,25");
        Skriv(dlg, 1002, "0.95");
        Skriv(dlg, 1003, "1.6");
        Klikk(dlg, 1);
    });
    Tast(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(aapenEtter, std::vector<bool>(5, true));
    // Each refused once, in the words of the factor's range or of a number.
    ASSERT_EQ(bokser.Shown().size(), 5u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Faktoren 0 er utenfor det en parsell kan holde (faktorer fra 0.001 til 1000).");
    EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(bokser.Shown()[4].text, "«Jord» må være et tall.");
    const Massebalanse::Korreksjonsfaktorer ny(1.25, 0.95, 1.6);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), ny);
    // The grid follows the change notification.
    EXPECT_EQ(Celle(n, 1), M(p.GiMengder()[0] * 1.25));
    EXPECT_NE(Celle(n, 1), foer);

    Action::History* historikk = Action::GlobalHistory::Instance();
    ASSERT_EQ(historikk->Position(), 1u);
    EXPECT_EQ(historikk->UndoDescriptions().at(0), "endring av korreksjonsfaktorer til (1.25, 0.95, 1.60)");
    historikk->Undo();
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.1, 1.0, 1.4));
    EXPECT_EQ(Celle(n, 1), foer);
    historikk->Redo();
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), ny);
    EXPECT_EQ(Celle(n, 1), M(p.GiMengder()[0] * 1.25));

    // The saved history replays on the project as it was opened.
    const std::string tekst = testsupport::PslOf(*historikk);
    Parsell frisk;
    ASSERT_TRUE(frisk.Open(Eksempelfil()));
    referanser.SettParsell(&frisk);
    Action::History tilbake;
    testsupport::ReadPslInto(tilbake, tekst);
    ASSERT_EQ(tilbake.Position(), 1u);
    for (std::size_t i = 0; i < tilbake.Position(); ++i) tilbake.At(i).Do();
    EXPECT_EQ(frisk.GiKorreksjonsfaktorer(), ny);
    referanser.SettParsell(&p);
}

TEST_F(MengdeberegningViewTest, CrossSectionCommandsOfTheSelectedRowAndTheShortcutMenu) {
    AnnetVindu annet(p);
    G().SetCurrentCell(n, 0);
    EXPECT_FALSE(Paa(Grid::CM_VISTVERRPROFIL));
    EXPECT_FALSE(Paa(Grid::CM_VISTVERRPROFILDATA));
    Tast(Qt::Key_Return);
    EXPECT_TRUE(aapnet.empty());
    // Moving to a cross-section row announces its station.
    Tast(Qt::Key_Up);
    const double x = p.GiProfilinndeling()->Profilnummer(static_cast<unsigned>(n - 1));
    ASSERT_FALSE(annet.hoert.empty());
    EXPECT_DOUBLE_EQ(annet.hoert.back(), x);
    EXPECT_TRUE(Paa(Grid::CM_VISTVERRPROFIL));
    annet.hoert.clear();
    Tast(Qt::Key_Return);
    Tast(Qt::Key_P, Qt::ControlModifier);
    Tast(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(aapnet, (std::vector<std::string>{"class GrafiskProfilView", "class GrafiskProfilView",
                                                "class ProfilDataView"}));
    // Each new window is told the station.
    EXPECT_EQ(annet.hoert, std::vector<double>(3, x));

    // Alt+F10 shows the shortcut menu at the current cell.
    Tast(Qt::Key_F10, Qt::AltModifier);
    auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    EXPECT_EQ(meny->actions().size(), 5);
    meny->close();
}

TEST_F(MengdeberegningViewTest, ShortcutMenuItemsFollowTheTabAndTheRow) {
    view->VelgTabell(0);
    G().SetCurrentCell(n, 0);
    QMenu* meny = G().ShowContextMenu(QPoint(0, 0));
    ASSERT_NE(meny, nullptr);
    std::vector<std::string> tekster;
    std::vector<bool> paa;
    for (QAction* a : meny->actions()) {
        tekster.push_back(a->isSeparator() ? "-" : platform::fromQt(a->text()));
        paa.push_back(a->isEnabled());
    }
    meny->close();
    EXPECT_EQ(tekster, (std::vector<std::string>{"Vis tverr&profil\tCtrl+P", "Vis tverrprofil&data\tCtrl+D",
                                                 "Vis ko&stnader", "-", "&Korreksjonsfaktorer...\tCtrl+K"}));
    EXPECT_EQ(paa, (std::vector<bool>{false, false, true, true, false}));
    view->VelgTabell(1);
    G().SetCurrentCell(0, 0);
    meny = G().ShowContextMenu(QPoint(0, 0));
    ASSERT_NE(meny, nullptr);
    paa.clear();
    for (QAction* a : meny->actions()) paa.push_back(a->isEnabled());
    meny->close();
    EXPECT_EQ(paa, (std::vector<bool>{true, true, true, true, true}));

    // Its "Korreksjonsfaktorer..." clicked with the mouse opens the dialog.
    Tast(Qt::Key_F10, Qt::AltModifier);
    meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    QAction* faktorer = meny->actions().back();
    QString tittel;
    modaltest::VedNesteModal([&](QWidget* dlg) {
        tittel = dlg->windowTitle();
        Klikk(dlg, 2);
    });
    QTest::mouseClick(meny, Qt::LeftButton, {}, meny->actionGeometry(faktorer).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(tittel, QStringLiteral("Korreksjonsfaktorer"));

    // Its "Vis kostnader" clicked with the mouse opens the cost view, from any row.
    G().SetCurrentCell(n, 0);
    Tast(Qt::Key_F10, Qt::AltModifier);
    meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(meny, nullptr);
    QAction* kostnader = meny->actions().at(2);
    aapnet.clear();
    QTest::mouseClick(meny, Qt::LeftButton, {}, meny->actionGeometry(kostnader).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(aapnet, (std::vector<std::string>{"class KostnaderView"}));
}

TEST_F(MengdeberegningViewTest, F1ShowsTheHelpOfTheQuantities) {
    tavo::test::RecordingOpener opener;
    const fs::path mappe = tavo::test::homeDir() / "mengdehjelp";
    fs::create_directories(mappe / "tavo.help");
    tavo::test::writeFile(mappe / "tavo.help" / "141.html", "<html></html>");
    tkl::HelpApp hjelp((mappe / "tavo.chm").string());
    Tast(Qt::Key_F1);
    ASSERT_EQ(opener.calls.size(), 1u);
    EXPECT_EQ(opener.calls[0].file.filename(), "141.html");
}

TEST_F(MengdeberegningViewTest, FollowsAnnouncedStationsAndAnswersWithItsRow) {
    AnnetVindu annet(p);
    const Profilinndeling& tabell = *p.GiProfilinndeling();
    // The nearest cross-section's row is selected.
    const double x2 = tabell.Profilnummer(2), x3 = tabell.Profilnummer(3);
    SyncProfilnummer melding(x2 + 0.4 * (x3 - x2));
    melding.sender = &annet;
    hub.Send(melding);
    EXPECT_EQ(G().GetCurrentRow(), 2);
    SyncProfilnummer senere(x3 - 0.1 * (x3 - x2));
    senere.sender = &annet;
    hub.Send(senere);
    EXPECT_EQ(G().GetCurrentRow(), 3);
    // Asked, it gives the selected cross-section's station.
    SyncProfilnummer spurt;
    spurt.sender = &annet;
    EXPECT_TRUE(view->VedSpoersmaal(spurt));
    EXPECT_DOUBLE_EQ(spurt.profilnummer, x3);
    // ... and nothing on the total row.
    G().SetCurrentCell(n, 0);
    EXPECT_FALSE(view->Svar(spurt));
    // A new view asks the others where they are once it is shown.
    annet.svar = tabell.Profilnummer(1);
    MengdeberegningView ny(p);
    ny.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(ny.Tabell()->GetCurrentRow(), 1);
}

TEST(MengdeberegningViewUtenProfiler, OneTotalRowWhenTheProjectHasNoCrossSections) {
    Parsell p;
    ASSERT_TRUE(p.Open());
    MengdeberegningView view(p);
    view.show();
    QCoreApplication::processEvents();
    MengdeTableBox& g = *view.Tabell();
    ASSERT_EQ(g.GetList()->Count(), 1);
    EXPECT_EQ(g.GetCellText(0, 0), "Total");
    const std::string c1 = g.GetCellText(0, 1);
    EXPECT_TRUE(c1 == "-" || c1 == M(0.0)) << c1;
    // A closed project shows nothing.
    ASSERT_TRUE(p.Close());
    EXPECT_EQ(g.GetCellText(0, 0), "");
    p.NotifyViews(Parsell::kDataEndret);
    EXPECT_EQ(g.GetList()->Count(), 1);
}
