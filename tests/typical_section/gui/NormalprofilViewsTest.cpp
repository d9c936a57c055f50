// The parameter view and the typical-section window, worked as a user would: the
// parameter view opened on its default, parameters chosen by keys, sides switched
// with Ctrl+Page Down and Ctrl+Page Up, points added in its table; the parameter
// choice shared between two parameter views and the parameter list without an echo;
// and the typical-section window's station list, its navigator and its refill.

#include "tests/typical_section/gui/GuiFixture.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/commands/NormalprofilHandling.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/gui/ParameterListeView.h"
#include "typical_section/gui/VariabelDlg.h"
#include "typical_section/gui/VariabelView.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>

namespace {

using namespace typsec_gui;

class ParameterViewTest : public GuiFixture {
protected:
    void Open(int parameter = 16, int side = 0) {
        view = std::make_unique<NormalprofilParameterView>(doc, parameter, side);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override {
        view.reset();
        GuiFixture::TearDown();
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Focus() ? Focus() : view.get(), static_cast<Qt::Key>(key), mods);
    }
    std::string Shown() const { return platform::fromQt(view->GiParameterliste()->currentText()); }
    int Tab() const { return view->GiFaner()->GetSel(); }

    std::unique_ptr<NormalprofilParameterView> view;
};

TEST_F(ParameterViewTest, OpensOnTheRoadWidthOnTheLeft) {
    SetPoints(Param(16, 0), {{0, 3.5}, {100, 4.0}});
    Open();
    EXPECT_EQ(view->objectName().toStdString(), "NormalprofilParameterView");
    EXPECT_EQ(platform::fromQt(view->windowTitle()), "Normalprofilparameter");
    EXPECT_EQ(Shown(), "Kjørebane, bredde");
    ASSERT_EQ(view->GiParameterliste()->count(), 79);
    for (int i : {0, 16, 78})
        EXPECT_EQ(platform::fromQt(view->GiParameterliste()->itemText(i)), doc.GiParameterNavn(i));
    ASSERT_EQ(view->GiFaner()->count(), 2);
    EXPECT_EQ(platform::fromQt(view->GiFaner()->tabText(0)), "Venstre");
    EXPECT_EQ(platform::fromQt(view->GiFaner()->tabText(1)), "Høyre");
    EXPECT_EQ(Tab(), 0);
    ASSERT_NE(view->GiTabell(), nullptr);
    EXPECT_EQ(&view->GiTabell()->GiVariabel(), &Param(16, 0));
    EXPECT_EQ(view->GiTabell()->GetList()->Count(), 2);
    EXPECT_EQ(view->GiTabell()->GetHelpContext(), 1445);
    EXPECT_EQ(view->size(), QSize(220, 300));
    // The table lies between the list and the tabs, over the full width.
    const QRect t = view->GiTabell()->geometry();
    EXPECT_EQ(t.left(), 0);
    EXPECT_EQ(t.width(), view->width());
    EXPECT_GT(t.top(), view->GiParameterliste()->geometry().bottom());
    EXPECT_EQ(t.bottom() + 1, view->GiFaner()->geometry().top());
    EXPECT_EQ(view->GiFaner()->geometry().bottom() + 1, view->height());
    Bilde(view.get(), "parameterview");
}

TEST_F(ParameterViewTest, SidesAndParametersChosenByKeys) {
    SetPoints(Param(2, 0), {{0, 1.0}, {10, 2.0}});
    SetPoints(Param(16, 1), {{5, 3.0}});
    Open();
    view->GiParameterliste()->setFocus();
    // Ctrl+Page Down to the right, again back to the left; Ctrl+Page Up likewise.
    struct Case {
        int key;
        int side;
    } cases[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 0}, {Qt::Key_PageUp, 1}};
    for (const Case& c : cases) {
        Key(c.key, Qt::ControlModifier);
        EXPECT_EQ(view->GiSide(), c.side);
        EXPECT_EQ(Tab(), c.side);
        EXPECT_EQ(&view->GiTabell()->GiVariabel(), &Param(16, c.side));
    }
    EXPECT_EQ(hub.parametre, (std::vector<std::pair<int, int>>{{16, 1}, {16, 0}, {16, 1}}));
    // Parameters by the arrow keys in the list; each choice is sent once.
    hub.parametre.clear();
    view->GiParameterliste()->setFocus();
    for (int i = 0; i < 14; ++i) Key(Qt::Key_Up);
    EXPECT_EQ(view->GiParameter(), 2);
    EXPECT_EQ(hub.parametre.size(), 14u);
    EXPECT_EQ(hub.parametre.back(), (std::pair<int, int>{2, 1}));
    // A side-independent parameter shows the left object on the right.
    EXPECT_EQ(&view->GiTabell()->GiVariabel(), &Param(2, 0));
    EXPECT_EQ(view->GiTabell()->GetList()->Count(), 2);
    // The same parameter chosen again sends nothing.
    hub.parametre.clear();
    emit view->GiParameterliste()->activated(2);
    EXPECT_TRUE(hub.parametre.empty());
    // Tab moves between the list and the point table.
    view->GiParameterliste()->setFocus();
    Key(Qt::Key_Tab);
    EXPECT_TRUE(view->GiTabell()->isAncestorOf(Focus()) || Focus() == view->GiTabell());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), view->GiParameterliste());
}

// The add dialog of the point table opens centred over the table, also when the
// window fills the screen (where a dialog beside the table would be pushed to the
// screen's right edge).
TEST_F(ParameterViewTest, TheAddDialogOpensCentredOverItsTable) {
    Open();
    const QRect skjerm = view->screen()->availableGeometry();
    for (const QRect plass : {skjerm, QRect(skjerm.topLeft() + QPoint(40, 30), QSize(500, 360))}) {
        SCOPED_TRACE(plass.width());
        view->setGeometry(plass);
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        VariabelView* tabell = view->GiTabell();
        tabell->GetList()->setFocus();
        Key(Qt::Key_T, Qt::ControlModifier);
        QWidget* dlg = tabell->GiTilfoeyDlg();
        ASSERT_NE(dlg, nullptr);
        QCoreApplication::processEvents();
        const QRect over(tabell->mapToGlobal(QPoint(0, 0)), tabell->size());
        const QPoint midt = dlg->frameGeometry().center();
        EXPECT_LE(std::abs(midt.x() - over.center().x()), 2) << midt.x() << " " << over.center().x();
        EXPECT_LE(std::abs(midt.y() - over.center().y()), 2) << midt.y() << " " << over.center().y();
        EXPECT_TRUE(skjerm.contains(dlg->frameGeometry()));
        tabell->LukkTilfoeyDlg();
        ASSERT_TRUE(QTest::qWaitFor([dlg = QPointer<QWidget>(dlg)] { return !dlg; }));
    }
}

TEST_F(ParameterViewTest, PointsAddedChangedAndDeletedInItsTable) {
    Open();
    VariabelView* table = view->GiTabell();
    table->setFocus();
    table->CmTilfoeyElement();
    auto* dlg = dynamic_cast<VariabelTilfoeyDlg*>(table->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    for (const auto& [s, v] : PointList{{0, 3.5}, {80, 4.5}, {40, 4.0}}) {
        dlg->GiFelt(VariabelDlg::kProfilnummer)->SetValue(s);
        dlg->GiFelt(VariabelDlg::kVerdi)->SetValue(v);
        qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, 1))->click();
    }
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.5}, {40, 4.0}, {80, 4.5}}));
    EXPECT_EQ(table->GetList()->Count(), 3);
    // Another side: the open add dialog (which adds to the old one) goes.
    view->CmByttSide();
    EXPECT_EQ(table->GiTilfoeyDlg(), nullptr);
    EXPECT_EQ(table->GetList()->Count(), 0);
    view->CmByttSide();
    table->SetCurrentCell(1, 1);
    table->SetCellText(1, 1, "4,2");
    table->SlettRad(0);
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{40, 4.2}, {80, 4.5}}));
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 5u);
    for (int i = 0; i < 5; ++i) Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(Param(16, 0).GiAntall(), 0u);
    EXPECT_EQ(table->GetList()->Count(), 0);
}

TEST_F(ParameterViewTest, SharedChoiceBetweenTwoViewsAndTheListWithoutEcho) {
    Open();
    NormalprofilParameterView other(doc, 40, 1);
    other.SetupWindow();
    ParameterListeView list(doc);
    list.SetupWindow();
    // The user picks parameter 20 in the first view: the others follow, once.
    emit view->GiParameterliste()->activated(20);
    EXPECT_EQ(hub.parametre, (std::vector<std::pair<int, int>>{{20, 0}}));
    EXPECT_EQ(other.GiParameter(), 20);
    EXPECT_EQ(other.GiSide(), 0);
    EXPECT_EQ(platform::fromQt(other.GiParameterliste()->currentText()), doc.GiParameterNavn(20));
    EXPECT_EQ(other.GiFaner()->GetSel(), 0);
    EXPECT_EQ(list.GetCurrentRow(), 20);
    EXPECT_EQ(list.GetCurrentColumn(), 1);
    // The list's user moves to the right side: both views follow, once.
    hub.parametre.clear();
    list.SetCurrentCell(33, 2);
    EXPECT_EQ(hub.parametre, (std::vector<std::pair<int, int>>{{33, 1}}));
    EXPECT_EQ(view->GiParameter(), 33);
    EXPECT_EQ(view->GiSide(), 1);
    EXPECT_EQ(other.GiParameter(), 33);
    EXPECT_EQ(&view->GiTabell()->GiVariabel(), &Param(33, 1));
    // A view answers with its own choice; a new one takes the others' at set-up.
    SyncParameter asked;
    EXPECT_TRUE(other.Svar(asked));
    EXPECT_EQ(asked.parameter, 33);
    EXPECT_EQ(asked.side, 1);
    NormalprofilParameterView third(doc);
    third.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(third.GiParameter(), 33);
    EXPECT_EQ(third.GiSide(), 1);
}

TEST_F(ParameterViewTest, StationsReachItsTable) {
    SetPoints(Param(16, 0), {{0, 3.5}, {50, 3.75}, {100, 4}});
    Open();
    SyncProfilnummer s(60);
    hub.Send(s);
    EXPECT_EQ(view->GiTabell()->GetCurrentRow(), 1);

    SyncProfilnummer asked;
    EXPECT_TRUE(hub.Spoer(asked));
    EXPECT_EQ(asked.profilnummer, 50);
}

class NormalprofilViewTest : public GuiFixture {};

TEST_F(NormalprofilViewTest, StationsWithinTheFormatsLastDecimalAreOne) {
    SetPoints(Param(16, 0), {{0, 3.5}, {100, 4}});
    SetPoints(Param(17, 1), {{0.004, 1}});
    SetPoints(Param(2, 0), {{50, 1}, {50.005, 1}, {50.02, 1}});
    // Two decimals: 0.004 and 50.005 fall within 0.01 of the station kept before them.
    EXPECT_EQ(NormalprofilView::Profilnumre(doc), (std::vector<double>{0, 50, 50.02, 100}));
    // The format is read each time the list is made.
    TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 3});
    EXPECT_EQ(NormalprofilView::Profilnumre(doc), (std::vector<double>{0, 0.004, 50, 50.005, 50.02, 100}));
    TallFormatForvalter::Installed()->SettTallFormat(Profilnummer, TallFormat{10, 1});
    EXPECT_EQ(NormalprofilView::Profilnumre(doc), (std::vector<double>{0, 50, 100}));
}

TEST_F(NormalprofilViewTest, NavigatorMovesTheListInPlaceAndChangesRefillIt) {
    SetPoints(Param(16, 0), {{0, 3.5}, {100, 4}});
    NormalprofilView view(doc);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(platform::fromQt(view.windowTitle()), "Normalprofil");
    EXPECT_EQ(view.size(), QSize(430, 510));
    ParameterListeView* list = view.GiListe();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parentWidget(), &view);
    EXPECT_EQ(view.GiNavigator().GiAntall(), 2);
    EXPECT_EQ(list->GiProfilnummer(), 0);
    Bilde(&view, "normalprofilview");

    hub.stasjoner.clear();
    view.GiNavigator().SettProfilnummer(100, true);
    EXPECT_EQ(view.GiListe(), list);
    EXPECT_EQ(list->GiProfilnummer(), 100);
    EXPECT_EQ(view.GiVistProfilnummer(), 100);
    EXPECT_EQ(hub.stasjoner, (std::vector<double>{100}));
    EXPECT_EQ(list->GetCellText(16, 1), "4.000");

    // A value set at a new station through the list: the navigator lists it.
    NormalprofilHandling::SettParameter k(doc, 17, 1, 40, 1.5);
    Action::GlobalHistory::Instance()->Execute(k);
    EXPECT_EQ(view.GiNavigator().GiAntall(), 3);
    EXPECT_EQ(view.GiListe(), list);
    // The navigator still shows the list's station.
    EXPECT_EQ(view.GiNavigator().GiAktueltProfilnummer(), 100);

    // A station sent by another window moves the list.
    SyncProfilnummer s(40);
    hub.Send(s);
    EXPECT_EQ(list->GiProfilnummer(), 40);
    SyncProfilnummer asked;
    EXPECT_TRUE(view.Svar(asked));
    EXPECT_EQ(asked.profilnummer, 40);
}

}  // namespace
