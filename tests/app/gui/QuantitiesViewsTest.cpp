// The quantities and cost views in the running program on the sample project: "Vis/
// Mengder" opens the quantities window, the correction factors changed there are
// undone and redone from the Edit menu, the selected row's cross-section window
// opens through the view factory on that station, and a window arrangement brings
// the cost view back (it has no menu command of its own).
#include "app/gui/Arrangement.h"
#include "app/gui/Visninger.h"
#include "ui/gui/services/Visningsregister.h"
#include "reports/quantities/gui/KostnaderView.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/NumberText.h"

#include <QAbstractButton>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A stand-in for the cross-section window: it follows the stations it is told.
struct Profilvindu : QWidget, platform::View, SyncWindow {
    // Attaching to the project is what makes its notifications reach Notify below.
    explicit Profilvindu(Parsell& p) { p.AttachView(*this); }
    bool Notify(int event, platform::NotifyItem item) override {
        // True comes back only when the message was a view message and the answer to it was yes;
        // an unhandled one leaves `svar` false.
        bool svar = false;
        return BehandleVisningsmelding(event, item, svar) && svar;
    }
    void Motta(const SyncInfo& info) override {
        // The cast gives null for any other kind of sync message, so those are passed over and
        // leave no trace in `hoert`.
        if (auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) hoert.push_back(s->profilnummer);
    }
    // Station numbers in the order they arrived; back() is the latest one.
    std::vector<double> hoert;
};

class QuantitiesViewsTest : public TavoFixture {
protected:
    // The views are registered before a test body runs, so a test can put its own factory in place
    // of one of them before it starts the program.
    void SetUp() override {
        TavoFixture::SetUp();
        RegistrerProgrammetsVisninger();
    }
    // The path is quoted so that a blank in it does not split the argument. A failed ASSERT here
    // leaves this helper only, not the test that called it.
    void StartMedEksempel() {
        const fs::path eksempel = Eksempel();
        Start("\"" + eksempel.string() + "\"");
        ASSERT_NE(app_->GiParsell(), nullptr);
        ASSERT_EQ(app_->GiParsell()->GetDocPath(), eksempel);
        // The sample opens with its main windows; these tests start from none.
        Frame()->Klient()->closeAllSubWindows();
        // Closed windows are deleted through posted events, which a plain processEvents() need not
        // deliver. Sending them here empties the window list before the tests count from zero.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Creation order makes the index tell when a window was opened: the newest is last, and
    // activating another one does not move it. A subwindow of another type stays in the list as
    // null, so it still counts in size().
    std::vector<ArrangertVindu*> Vinduer() {
        std::vector<ArrangertVindu*> v;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            v.push_back(dynamic_cast<ArrangertVindu*>(b));
        return v;
    }
    // A key in the quantities grid, with the window active as the user leaves it.
    void Tast(MengdeberegningView& v, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Focus takes effect only in the active window, so the frame is activated first. The key
        // then goes to the list inside the table, not to the table itself.
        QApplication::setActiveWindow(Frame());
        v.Tabell()->setFocus();
        QTest::keyClick(v.Tabell()->GetList(), static_cast<Qt::Key>(key), mods);
    }
    platform::ScriptedMessageBoxes bokser;
};

}  // namespace

TEST_F(QuantitiesViewsTest, VisMengderOpensTheQuantitiesWindowAndTheFactorsUndoFromTheEditMenu) {
    StartMedEksempel();
    QAction* mengder = Punkt(Meny("&Vis"), "&Mengder");
    ASSERT_NE(mengder, nullptr);
    // The enabled state of a command is refreshed on update, so it is brought up to date before
    // isEnabled() is read.
    platform::CommandRouter::Instance().UpdateAll();
    ASSERT_TRUE(mengder->isEnabled());
    mengder->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Vinduer().size(), 1u);
    ArrangertVindu* vindu = Vinduer()[0];
    EXPECT_EQ(vindu->Klassenavn(), "class MengdeberegningView");
    EXPECT_FALSE(vindu->windowIcon().isNull());
    auto* view = dynamic_cast<MengdeberegningView*>(vindu->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Mengder"));
    // Painted in the frame once the event loop ran: values, not blanks.
    Frame()->resize(900, 600);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    modaltest::Bilde(Frame(), "mengder-i-rammen");
    EXPECT_FALSE(view->Tabell()->GetCellText(0, 1).empty());
    // Again: the same window comes forward.
    mengder->trigger();
    EXPECT_EQ(Vinduer().size(), 1u);

    // The factors through the dialog, on the mass-balance tab.
    Parsell& p = *app_->GiParsell();
    Tast(*view, Qt::Key_PageDown, Qt::ControlModifier);
    ASSERT_EQ(view->Tabell()->GiTabellType(), 1);
    // The script is set up before the key is sent: Ctrl+K opens a modal dialog, and Tast does not
    // return until that dialog is closed.
    modaltest::VedNesteModal([](QWidget* dlg) {
        auto* fylling = static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, 1001));
        fylling->selectAll();
        // Typed with a decimal comma, and expected back as 1.3. The other two factors are left
        // alone and keep 1.0 and 1.4.
        QTest::keyClicks(fylling, QStringLiteral("1,3"));
        QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, 1)), Qt::LeftButton);
    });
    Tast(*view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.3, 1.0, 1.4));
    EXPECT_TRUE(p.IsDirty());
    auto& router = platform::CommandRouter::Instance();
    // One undo must take back the whole dialog: the first factor goes from 1.3 to 1.1, and the
    // redo below brings 1.3 back.
    ASSERT_TRUE(router.Route(Tavo::CM_ANGRE, Frame()));
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.1, 1.0, 1.4));
    ASSERT_TRUE(router.Route(Tavo::CM_GJOEROM, Frame()));
    EXPECT_EQ(p.GiKorreksjonsfaktorer(), Massebalanse::Korreksjonsfaktorer(1.3, 1.0, 1.4));
    // Rows count from 0, so the index equal to the row count is the line after the last data row,
    // the total. It is read after the redo, so the grid must have followed the factor back to 1.3.
    const std::string total = view->Tabell()->GetCellText(view->Tabell()->GiAntallRader(), 1);
    EXPECT_EQ(total, tkl::FormatNumber(p.GiMengder()[0] * 1.3, HentTallFormat(Mengde)->Desimaler, true, 0));
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

TEST_F(QuantitiesViewsTest, TheSelectedRowOpensItsCrossSectionWindowThroughTheFactory) {
    std::vector<Profilvindu*> laget;
    // Registered before the start, because the sample opens a cross-section window of its own
    // through this same factory.
    RegistrerVisning("class GrafiskProfilView", [&](platform::Document& p) -> QWidget* {
        laget.push_back(new Profilvindu(static_cast<Parsell&>(p)));
        return laget.back();
    });
    StartMedEksempel();
    laget.clear();  // the sample's own cross-section window, closed again
    ArrangertVindu* vindu = app_->VisVisning(MengdeberegningView::kKlasse);
    ASSERT_NE(vindu, nullptr);
    auto* view = static_cast<MengdeberegningView*>(vindu->widget());
    // Grid row 2 stands for station index 2, which the expected Profilnummer(2) below relies on.
    view->Tabell()->SetCurrentCell(2, 0);
    Tast(*view, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(laget.size(), 1u);
    const auto v = Vinduer();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1]->Klassenavn(), "class GrafiskProfilView");
    ASSERT_FALSE(laget[0]->hoert.empty());
    // The last station heard is compared, so earlier sync messages to the new window do not
    // matter.
    EXPECT_DOUBLE_EQ(laget[0]->hoert.back(), app_->GiParsell()->GiProfilinndeling()->Profilnummer(2));
    // Ctrl+D opens the cross-section data window beside it.
    Tast(*view, Qt::Key_D, Qt::ControlModifier);
    const auto w = Vinduer();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[2]->Klassenavn(), "class ProfilDataView");
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// "Vis/Kostnader" sits beside "Mengder" and opens the cost view by its keys (Alt+V,
// S); the quantities view's shortcut menu brings the open one forward, or opens one.
TEST_F(QuantitiesViewsTest, TheViewMenuAndTheQuantitiesShortcutMenuOpenTheCostView) {
    StartMedEksempel();
    QMenu* vis = Meny("&Vis");
    // Sent by hand since the menu is not popped up here; whatever is tied to its opening runs
    // before the items are read.
    emit vis->aboutToShow();
    const QList<QAction*> punkter = vis->actions();
    const auto mengder = std::find_if(punkter.begin(), punkter.end(),
                                      [](QAction* a) { return a->text() == QStringLiteral("&Mengder"); });
    ASSERT_NE(mengder, punkter.end());
    // Checked before the item after "Mengder" is dereferenced, in case "Mengder" is the last one.
    ASSERT_NE(mengder + 1, punkter.end());
    EXPECT_EQ(platform::fromQt((*(mengder + 1))->text()), "Ko&stnader");
    EXPECT_TRUE((*(mengder + 1))->isEnabled());

    // Queued before Alt+V, so that S is typed from the event loop once the menu is up, even if the
    // opening key does not return until the menu closes.
    QTimer::singleShot(0, [vis] {
        if (vis->isVisible()) QTest::keyClick(vis, Qt::Key_S);
    });
    QTest::keyClick(Frame(), Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(Vinduer().size(), std::size_t{1}, 10000);
    EXPECT_EQ(Vinduer()[0]->Klassenavn(), "class KostnaderView");

    ArrangertVindu* vindu = app_->VisVisning(MengdeberegningView::kKlasse);
    ASSERT_NE(vindu, nullptr);
    auto* view = static_cast<MengdeberegningView*>(vindu->widget());
    // The quantities window is made active on every call, since the previous call left the cost
    // view in front. The item is clicked at its place in the popup, as a user would, rather than
    // triggered.
    auto velgKostnader = [&] {
        Frame()->Klient()->setActiveSubWindow(vindu);
        Tast(*view, Qt::Key_F10, Qt::AltModifier);
        auto* meny = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(meny, nullptr);
        QAction* punkt = Punkt(meny, "Vis ko&stnader");
        ASSERT_NE(punkt, nullptr);
        QTest::mouseClick(meny, Qt::LeftButton, {}, meny->actionGeometry(punkt).center());
        QCoreApplication::processEvents();
    };
    velgKostnader();
    ASSERT_EQ(Vinduer().size(), 2u) << "the open cost view comes forward";
    EXPECT_EQ(Frame()->Klient()->currentSubWindow(), Vinduer()[0]);
    // The cost view was created first and so has index 0. With it closed, the next choice must
    // make a new one, which then comes last, at index 1.
    Vinduer()[0]->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(Vinduer().size(), 1u);
    velgKostnader();
    const auto v = Vinduer();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1]->Klassenavn(), "class KostnaderView");
    EXPECT_EQ(Frame()->Klient()->currentSubWindow(), v[1]);
    for (const auto& b : bokser.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

TEST_F(QuantitiesViewsTest, AnArrangementBringsTheCostViewBackWithTheRunsPrices) {
    StartMedEksempel();
    EXPECT_NE(FinnVisning(KostnaderView::kKlasse), nullptr);
    // The cost view is opened before the quantities view, and the restored windows are expected in
    // that same order.
    ArrangertVindu* kostnader = app_->VisVisning(KostnaderView::kKlasse);
    ASSERT_NE(kostnader, nullptr);
    ASSERT_NE(app_->VisVisning(MengdeberegningView::kKlasse), nullptr);
    EXPECT_EQ(kostnader->widget()->windowTitle(), QStringLiteral("Kostnader"));
    EXPECT_FALSE(kostnader->windowIcon().isNull());
    auto* grid = static_cast<KostnaderView*>(kostnader->widget());
    // This price must outlive its window: the view is closed and built anew below, so the value
    // has to come from somewhere other than the grid.
    grid->SetCellText(0, 3, "120");

    const Vindusarrangement a = TaArrangement(*Frame()->Klient());
    ASSERT_EQ(a.Vinduer().size(), 2u);
    // An empty arrangement closes the windows that are open, so the next call has to create both
    // again by class name through the callback.
    Anvend(Vindusarrangement(), *Frame()->Klient(), [this](const std::string& n) { return app_->VisVisning(n); });
    EXPECT_TRUE(Vinduer().empty());
    Anvend(a, *Frame()->Klient(), [this](const std::string& n) { return app_->VisVisning(n); });
    const auto v = Vinduer();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]->Klassenavn(), "class KostnaderView");
    EXPECT_EQ(v[1]->Klassenavn(), "class MengdeberegningView");
    // The view is fetched anew, because `grid` points into the window that was closed.
    auto* igjen = dynamic_cast<KostnaderView*>(v[0]->widget());
    ASSERT_NE(igjen, nullptr);
    // Typed as "120" and shown with two decimals.
    EXPECT_EQ(igjen->GetCellText(0, 3), "120.00");
}
