// The keys a user of desktop programs expects, in the running program on a copy of
// the sample project: Ctrl+S saves from every part of every window; Ctrl+N, Ctrl+O
// and Ctrl+P give the File menu's commands wherever the focused window has no
// harmless use of its own for the key (the quantities' Ctrl+P is their own); the
// tables delete their selected row with Delete, and Delete inside a cell being
// typed edits its text; Ctrl+Z and Ctrl+Y undo and redo from every window, also
// with the focus in a window's station box.

#include "tests/app/gui/TavoFixture.h"

#include "alignment/vertical/gui/VertikalkurvaturDataView.h"
#include "alignment/vertical/model/Vertikalkurvatur.h"

#include "app/gui/TavoFrame.h"
#include "app/gui/Visninger.h"
#include "core/registration/ViewClassNames.h"
#include "toolkit/controls/TableBox.h"
#include "tests/printing/bands/support/ProgramPrintWindows.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "platform/RecordingPrinter.h"
#include "project/document/Parsell.h"
#include "reports/quantities/gui/MengdeberegningView.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "ui/gui/window/ProfilnummerNavigasjon.h"

#include <QComboBox>
#include <QTabBar>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

namespace fs = std::filesystem;

class KeyboardTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        kopi_ = mappe_ / "eksempelveg.psl";
        fs::copy_file(Eksempel(), kopi_);
        forrige_ = platform::InstallPrinterFactory([] { return std::make_unique<platform::RecordingPrinter>(); });
        utskriftsvinduer_.emplace();
        Start("\"" + kopi_.string() + "\"", [](Tavo&) { RegistrerProgrammetsVisninger(); });
        ASSERT_NE(app_->GiParsell(), nullptr);
        Frame()->resize(1280, 900);
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        QApplication::setActiveWindow(Frame());
    }
    void TearDown() override {
        utskriftsvinduer_.reset();
        TavoFixture::TearDown();
        platform::InstallPrinterFactory(std::move(forrige_));
    }
    template <class T>
    T* Visning() {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<T*>(b->widget())) return v;
        return nullptr;
    }
    // Brings the view forward and gives `fokus` (inside it) the focus, as a click does.
    void Fokus(QWidget* visning, QWidget* fokus) {
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
            if (b->widget() == visning) Frame()->Klient()->setActiveSubWindow(b);
        Frame()->activateWindow();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
        fokus->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QApplication::focusWidget() == fokus || fokus->isAncestorOf(QApplication::focusWidget()));
    }
    // The key where the focus is, in the main window brought forward.
    void Tast(Qt::Key tast) {
        QApplication::setActiveWindow(Frame());
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, tast, Qt::ControlModifier);
    }
    unsigned Vinkelpunkter() const { return app_->GiParsell()->GiVertikalkurvatur()->GiAntall(); }
    // Deletes the first VPI with the VPI table's Delete key.
    void SlettVinkelpunkt() {
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_VERTIKALKURVATUR, Frame()));
        auto* tabell = Visning<VertikalkurvaturDataView>();
        ASSERT_NE(tabell, nullptr);
        Fokus(tabell, tabell->GetList());
        tabell->SetCurrentCell(0, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    }
    std::size_t Steg() const { return Action::GlobalHistory::Instance()->Position(); }

    fs::path kopi_;
    platform::PrinterFactory forrige_;
    std::optional<tavo::test::ProgramPrintWindows> utskriftsvinduer_;
    platform::ScriptedMessageBoxes bokser_;
};

TEST_F(KeyboardTest, TheVpiTablesDeleteKeyAndUndoAndRedoFromTheStationBox) {
    const unsigned foer = Vinkelpunkter();
    ASSERT_GE(foer, 3u);
    const auto endret = fs::last_write_time(kopi_);
    // Delete in the VPI table deletes the selected VPI; the project is not saved.
    SlettVinkelpunkt();
    EXPECT_EQ(Vinkelpunkter(), foer - 1);
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    EXPECT_EQ(fs::last_write_time(kopi_), endret);

    // Ctrl+Z and Ctrl+Y with the focus in the cross-section window's station box:
    // the project's undo and redo, the box's text stays.
    if (!Visning<GrafiskProfilView>()) {
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_TVERRPROFIL, Frame()));
    }
    auto* graf = Visning<GrafiskProfilView>();
    ASSERT_NE(graf, nullptr);
    QComboBox* boks = graf->GiNavigator().Boks();
    Fokus(graf, boks);
    const QString tekst = boks->currentText();
    Tast(Qt::Key_Z);
    EXPECT_EQ(Vinkelpunkter(), foer);
    EXPECT_EQ(boks->currentText(), tekst);
    Tast(Qt::Key_Y);
    EXPECT_EQ(Vinkelpunkter(), foer - 1);
    EXPECT_EQ(boks->currentText(), tekst);
    Tast(Qt::Key_Z);
    EXPECT_EQ(Vinkelpunkter(), foer);
}

TEST_F(KeyboardTest, FileKeysGiveTheFileCommandsWhereTheWindowHasNoKeyOfItsOwn) {
    SlettVinkelpunkt();
    ASSERT_TRUE(app_->GiParsell()->IsDirty());
    auto* mengder = Visning<MengdeberegningView>();
    if (!mengder) {
        ASSERT_TRUE(platform::CommandRouter::Instance().Route(Tavo::CM_MENGDER, Frame()));
        mengder = Visning<MengdeberegningView>();
    }
    ASSERT_NE(mengder, nullptr);
    // The first part of the window a click gives the focus to (its table).
    QWidget* fokus = nullptr;
    for (QWidget* w : mengder->findChildren<QWidget*>())
        if (!fokus && (w->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus && !qobject_cast<QTabBar*>(w) &&
            w->isVisibleTo(mengder))
            fokus = w;
    ASSERT_NE(fokus, nullptr);
    Fokus(mengder, fokus);

    // Ctrl+S saves the project under its name.
    const auto endret = fs::last_write_time(kopi_);
    Tast(Qt::Key_S);
    EXPECT_FALSE(app_->GiParsell()->IsDirty());
    EXPECT_NE(fs::last_write_time(kopi_), endret);

    // Ctrl+O shows the open dialog (cancelled here); the project stays.
    int filvalg = 0;
    TCustomOpenSaveDialog::SetRunner([&filvalg](TCustomOpenSaveDialog& d) {
        ++filvalg;
        d.Dialog()->reject();
    });
    Parsell* aapen = app_->GiParsell();
    Fokus(mengder, fokus);
    Tast(Qt::Key_O);
    EXPECT_EQ(filvalg, 1);
    EXPECT_EQ(app_->GiParsell(), aapen);

    // Ctrl+P is the quantities window's own key there; with no window open it
    // opens the print dialog.
    std::string utskrift;
    modaltest::VedNesteModal([&utskrift](QWidget* dlg) {
        utskrift = platform::fromQt(dlg->windowTitle());
        static_cast<QDialog*>(dlg)->reject();
    });
    Fokus(mengder, fokus);
    Tast(Qt::Key_P);
    EXPECT_TRUE(utskrift.empty());
    Frame()->Klient()->closeAllSubWindows();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(Frame());
    Frame()->Klient()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    Tast(Qt::Key_P);
    EXPECT_FALSE(utskrift.empty());
    QWidget* klient = Frame()->Klient();

    // Ctrl+N makes a new project in place of the saved one.
    QApplication::setActiveWindow(Frame());
    klient->setFocus();
    Tast(Qt::Key_N);
    ASSERT_NE(app_->GiParsell(), nullptr);
    EXPECT_TRUE(app_->GiParsell()->GetDocPath().empty());
}

// Ctrl+S is Lagre wherever the focus is: in every window the Vis menu opens, on
// every part of it a click can give the focus to. Nothing of the project changes
// but its saved state, and no window's own command runs instead.
TEST_F(KeyboardTest, CtrlSSavesFromEveryPartOfEveryWindow) {
    const char* klasser[] = {
        view_class::kHorisontalkurvaturDataView, view_class::kVertikalkurvaturDataView,
        view_class::kHorisontalplanView,         view_class::kLengdeprofilView,
        view_class::kGrafiskProfilView,          view_class::kProfilDataView,
        view_class::kProfilinndelingView,        view_class::kNormalprofilView,
        view_class::kNormalprofilParameterView,  view_class::kLedningListeView,
        view_class::kLedningerView,              view_class::kStikkrenneView,
        view_class::kMengdeberegningView,        view_class::kKostnaderView,
    };
    const unsigned vinkelpunkter = Vinkelpunkter();
    for (const char* klasse : klasser) {
        SCOPED_TRACE(klasse);
        ArrangertVindu* vindu = app_->VisVisning(klasse);
        ASSERT_NE(vindu, nullptr);
        Frame()->Klient()->setActiveSubWindow(vindu);
        QCoreApplication::processEvents();
        std::vector<QPointer<QWidget>> deler;
        for (QWidget* w : vindu->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::ClickFocus) && w->isVisible() && w->isEnabled()) deler.emplace_back(w);
        ASSERT_FALSE(deler.empty());
        int proevd = 0;
        for (const QPointer<QWidget>& del : deler) {
            if (!del || !del->isVisible()) continue;
            const std::string navn = del->metaObject()->className();
            SCOPED_TRACE(navn);
            Frame()->Klient()->setActiveSubWindow(vindu);
            QApplication::setActiveWindow(Frame());
            del->setFocus(Qt::MouseFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != del) continue;
            ++proevd;
            app_->GiParsell()->SetDirty(true);
            const std::size_t steg = Steg();
            QTest::keyClick(del, Qt::Key_S, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_FALSE(app_->GiParsell()->IsDirty()) << "Ctrl+S did not save";
            EXPECT_EQ(Steg(), steg);
            EXPECT_EQ(Vinkelpunkter(), vinkelpunkter);
            EXPECT_EQ(app_->GiParsell()->GetDocPath(), kopi_);
        }
        EXPECT_GT(proevd, 0);
    }
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

// In each table of the program's alignment and cross-sections, Delete deletes the
// selected row as one undoable step; inside a cell being typed it edits the text
// and the row stays.
TEST_F(KeyboardTest, DeleteDeletesTheSelectedRowOfEachTableButEditsATypedCell) {
    struct Tilfelle {
        const char* klasse;
        int kolonne;  // a column whose cells can be typed into
    };
    for (const Tilfelle t : {Tilfelle{view_class::kHorisontalkurvaturDataView, 1},
                             Tilfelle{view_class::kVertikalkurvaturDataView, 0},
                             Tilfelle{view_class::kProfilinndelingView, 0}}) {
        const char* klasse = t.klasse;
        SCOPED_TRACE(klasse);
        ArrangertVindu* vindu = app_->VisVisning(klasse);
        ASSERT_NE(vindu, nullptr);
        tkl::owl::TTableBox* tabell = nullptr;
        for (QWidget* w : vindu->findChildren<QWidget*>())
            if (!tabell) tabell = dynamic_cast<tkl::owl::TTableBox*>(w);
        ASSERT_NE(tabell, nullptr);
        Fokus(vindu->widget(), tabell->GetList());
        // A cell being typed: Delete removes the character after the caret.
        tabell->SetCurrentCell(1, t.kolonne);
        // A step of its own, not merged into the delete before it.
        Action::GlobalHistory::Instance()->Clear();
        const std::size_t steg = Steg();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        ASSERT_NE(tabell->GetEditor(), nullptr);
        QTest::keyClicks(tabell->GetEditor(), QStringLiteral("23"));
        QTest::keyClick(tabell->GetEditor(), Qt::Key_Home);
        QTest::keyClick(tabell->GetEditor(), Qt::Key_Delete);
        ASSERT_NE(tabell->GetEditor(), nullptr);
        EXPECT_EQ(tabell->GetEditor()->text(), QStringLiteral("23"));
        QTest::keyClick(tabell->GetEditor(), Qt::Key_Escape);
        ASSERT_EQ(tabell->GetEditor(), nullptr);
        EXPECT_EQ(Steg(), steg);
        // On the grid: the row goes, as one step.
        const int rader = tabell->GetList()->Count();
        Fokus(vindu->widget(), tabell->GetList());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QCoreApplication::processEvents();
        EXPECT_EQ(tabell->GetList()->Count(), rader - 1);
        EXPECT_EQ(Steg(), steg + 1);
    }
    for (const auto& b : bokser_.Shown()) ADD_FAILURE() << b.caption << ": " << b.text;
}

}  // namespace
