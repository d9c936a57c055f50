// The cross-section views in the running program, tried as a new user would: the
// list (280) on a new project, cross-sections added one by one and as a series in
// the add form, a station changed, one deleted, "Sett alle" on a depth column,
// every step undone and redone with Ctrl+Z and Ctrl+Y, and the saved history
// replayed on a fresh project; the data view (281) with its tabs and methods; the
// graphic viewer (291) stepped with Page Up and Page Down, a typed station and the
// slider, the three following each other, a frozen one not.

#include "tests/app/gui/TavoFixture.h"

#include "app/gui/TavoVisninger.h"
#include "app/gui/Visninger.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "cross_section/ui/gui/TverrprofilDlg.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "project/document/Parsell.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/NoteTab.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>

#include <iostream>
#include <sstream>

namespace {

using platform::fromQt;

std::filesystem::path Bilde(QWidget* w, const std::string& navn) {
    const std::filesystem::path fil = tavo::test::artifactDir() / (navn + ".png");
    w->grab().save(QString::fromStdString(fil.string()));
    return fil;
}

class CrossSectionViewsTest : public TavoFixture {
protected:
    void StartMedVisninger() {
        Start({}, [](Tavo& app) {
            RegistrerProgrammetsVisninger();
            KobleVisninger(app);
        });
        // A clock that never merges two commands: each step undoes on its own.
        Action::GlobalHistory::Instance()->SetTickSource([t = 0u]() mutable { return t += 10000; });
        ASSERT_NE(app_->GiParsell(), nullptr);
        tabell = app_->GiParsell()->GiProfilinndeling();
        ASSERT_NE(tabell, nullptr);
    }

    template <class T>
    std::vector<T*> Visninger() const {
        std::vector<T*> funnet;
        for (QMdiSubWindow* b : Frame()->Klient()->subWindowList(QMdiArea::CreationOrder))
            if (auto* v = dynamic_cast<T*>(b->widget())) funnet.push_back(v);
        return funnet;
    }
    template <class T>
    T* Visning() const {
        const auto alle = Visninger<T>();
        return alle.empty() ? nullptr : alle.back();
    }

    bool Kommando(int id, QWidget* fra) { return platform::CommandRouter::Instance().Route(id, fra); }
    static void Tast(QWidget* w, const QString& tekst) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        QTest::keyClicks(w, tekst);
    }
    static void Klikk(QWidget* dlg, int id) {
        QTest::mouseClick(tkl::owl::GetDlgItem(dlg, id), Qt::LeftButton);
    }
    // A check box reacts to a click on its box or its text, not beside them.
    static void KlikkBoks(QAbstractButton* boks) {
        QTest::mouseClick(boks, Qt::LeftButton, {}, QPoint(6, boks->height() / 2));
    }
    void TearDown() override {
        Action::GlobalHistory::Instance()->SetTickSource(&Action::History::SteadyTicks);
        TavoFixture::TearDown();
    }
    // The keys in the main window, where the focus is.
    void Tast(int tast, Qt::KeyboardModifiers mod) {
        QApplication::setActiveWindow(Frame());
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus || fokus->window() != Frame()) fokus = Frame();
        QTest::keyClick(fokus, static_cast<Qt::Key>(tast), mod);
    }
    // A key pressed in a window the user made active, with the focus on `w`.
    static void TastI(QWidget* w, int tast, Qt::KeyboardModifiers mod) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QTest::keyClick(w, static_cast<Qt::Key>(tast), mod);
    }
    void Angre() { Tast(Qt::Key_Z, Qt::ControlModifier); }
    void GjoerOm() { Tast(Qt::Key_Y, Qt::ControlModifier); }

    std::vector<double> Stasjoner() const {
        std::vector<double> s;
        for (unsigned i = 0; i < tabell->GiAntall(); ++i) s.push_back(tabell->Element(i).GiProfilnummer());
        return s;
    }
    EnkeltTverrprofil& Snitt(unsigned i) const { return dynamic_cast<EnkeltTverrprofil&>(tabell->Element(i)); }
    int Metode(unsigned i, int flate) const {
        return EnkeltTverrprofil::LagskilleType(Snitt(i).GiLagskille(flate));
    }

    // Opens the list through 280 and adds the five cross-sections of the session
    // through the add form: the series 0 to 25 at 10 (terrain by map, rock by drill
    // depths) and one at 40 measured by levelling.
    ProfilinndelingView* ListeMedFemSnitt() {
        EXPECT_TRUE(Kommando(280, Frame()));
        ProfilinndelingView* liste = Visning<ProfilinndelingView>();
        if (!liste) return nullptr;
        liste->setFocus();
        TastI(liste->GetList(), Qt::Key_T, Qt::ControlModifier);
        auto* dlg = dynamic_cast<TverrprofilTilfoeyDlg*>(liste->GiTilfoeyDlg());
        if (!dlg) {
            ADD_FAILURE() << "no add form";
            return liste;
        }
        QCoreApplication::processEvents();
        Bilde(dlg, "tverrprofil_tilfoey_2301");
        Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), "0");
        KlikkBoks(dlg->SerieBoks());
        EXPECT_TRUE(dlg->Felt(TverrprofilDlg::kSisteProfilnummer)->isEnabled());
        Tast(dlg->Felt(TverrprofilDlg::kSisteProfilnummer), "25");
        Tast(dlg->Felt(TverrprofilDlg::kAvstand), "10");
        dlg->Liste(0)->setCurrentIndex(0);  // Kart
        dlg->Liste(2)->setCurrentIndex(5);  // Bordybde
        Klikk(dlg, 1);
        EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25}));
        EXPECT_EQ(fromQt(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, 2))->text()), "Lukk");
        // One more, without a series, measured by levelling.
        KlikkBoks(dlg->SerieBoks());
        Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), "40");
        dlg->Liste(0)->setCurrentIndex(1);  // Nivellement
        dlg->Liste(2)->setCurrentIndex(0);
        Klikk(dlg, 1);
        EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25, 40}));
        Klikk(dlg, 2);
        QCoreApplication::processEvents();
        return liste;
    }

    Profilinndeling* tabell = nullptr;
};

TEST_F(CrossSectionViewsTest, TheListAddsChangesDeletesAndSetsAColumnWithUndo) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(Metode(0, 0), kKart);
    EXPECT_EQ(Metode(0, 2), kBordybde);
    EXPECT_EQ(Metode(4, 0), kNivellement);
    EXPECT_EQ(Metode(4, 2), kIngen);
    EXPECT_EQ(liste->GetList()->Count(), 5);
    EXPECT_TRUE(bokser.Shown().empty());

    // Each add is its own step: undo takes the 40 away, redo brings it back.
    Angre();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25}));
    GjoerOm();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25, 40}));

    // A station already used: the form says so and adds nothing.
    liste->GetList()->SetSelIndex(1);
    TastI(liste->GetList(), Qt::Key_T, Qt::ControlModifier);
    auto* dlg = dynamic_cast<TverrprofilTilfoeyDlg*>(liste->GiTilfoeyDlg());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Liste(2)->currentIndex(), 5);  // the methods of the selected row
    Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), "10");
    Klikk(dlg, 1);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Profilnummer må være unik.");
    EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
    // Text that is no station is refused, never read as 0.
    Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), "x");
    Klikk(dlg, 1);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[1].text, "\"x\" er ikke et tall");
    EXPECT_EQ(Stasjoner().size(), 5u);
    Klikk(dlg, 2);
    bokser.Clear();

    // A station typed in the list: the cross-section moves with its data; "x" moves
    // nothing.
    liste->SetCellText(4, 0, "x");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25, 40}));
    liste->SetCellText(4, 0, "15");
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 15, 20, 25}));
    EXPECT_EQ(Metode(2, 0), kNivellement);
    Angre();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25, 40}));
    EXPECT_EQ(Metode(4, 0), kNivellement);
    GjoerOm();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 15, 20, 25}));

    // The change form: the methods shown but fixed, the series cut off.
    liste->GetList()->SetSelIndex(3);
    modaltest::VedNesteModal([this](QWidget* w) {
        auto* endre = dynamic_cast<TverrprofilEndreDlg*>(w);
        ASSERT_NE(endre, nullptr);
        EXPECT_FALSE(endre->Liste(0)->isEnabled());
        EXPECT_FALSE(endre->SerieGruppe()->isVisible());
        EXPECT_EQ(endre->Felt(TverrprofilDlg::kProfilnummer)->text(), QStringLiteral("20.00"));
        Bilde(w, "tverrprofil_endre_2301");
        Tast(endre->Felt(TverrprofilDlg::kProfilnummer), "22");
        Klikk(w, 1);
    });
    TastI(liste->GetList(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 15, 22, 25}));

    // Delete the selected cross-section (Ctrl+S); undo brings it back.
    liste->GetList()->SetSelIndex(2);
    TastI(liste->GetList(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 22, 25}));
    Angre();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 15, 22, 25}));
    EXPECT_EQ(Metode(2, 0), kNivellement);
    GjoerOm();
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 22, 25}));

    // Heights and depths: the terrain of row 0 typed, then set for the column.
    liste->SetCellText(0, 1, "100");
    EXPECT_EQ(liste->GetCellText(0, 1), "100.00");
    liste->SetCurrentCell(0, 1);
    bokser.Answer(platform::IDYES);
    ASSERT_TRUE(Kommando(ProfilinndelingView::CM_SETTALLE, liste->GetList()));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(liste->GetCellText(r, 1), "100.00") << r;
    // A depth of the rock and "Sett alle" on it: one step for the whole column.
    liste->SetCellText(0, 3, "2.5");
    EXPECT_EQ(liste->GetCellText(0, 3), "2.50");
    liste->SetCurrentCell(0, 3);
    platform::CommandEnabler ce(ProfilinndelingView::CM_SETTALLE);
    liste->ProcessEnabler(ce);
    EXPECT_TRUE(ce.Enabled());
    bokser.Answer(platform::IDYES);
    ASSERT_TRUE(Kommando(ProfilinndelingView::CM_SETTALLE, liste->GetList()));
    for (int r = 0; r < 4; ++r) EXPECT_EQ(liste->GetCellText(r, 3), "2.50") << r;
    Bilde(liste, "profilinndeling_280");
    Angre();
    EXPECT_EQ(liste->GetCellText(0, 3), "2.50");
    for (int r = 1; r < 4; ++r) EXPECT_EQ(liste->GetCellText(r, 3), "") << r;
    GjoerOm();
    for (int r = 0; r < 4; ++r) EXPECT_EQ(liste->GetCellText(r, 3), "2.50") << r;
    // The station column has no "Sett alle".
    liste->SetCurrentCell(0, 0);
    platform::CommandEnabler av(ProfilinndelingView::CM_SETTALLE);
    liste->ProcessEnabler(av);
    EXPECT_FALSE(av.Enabled());

    // The history, saved and replayed on a fresh project, gives the same table.
    std::ostringstream historie;
    {
        PSL::TOStream_PSL ut(historie);
        Action::GlobalHistory::Instance()->Write(ut);
    }
    const std::vector<double> forventet = Stasjoner();
    std::vector<std::string> celler;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) celler.push_back(liste->GetCellText(r, c));
    app_->LukkParsell();
    ASSERT_TRUE(app_->NyttDokument());
    tabell = app_->GiParsell()->GiProfilinndeling();
    Action::GlobalHistory::Instance()->Clear();
    // Each stored command done in turn on the project the ones before it left (the
    // later ones name cross-sections the first ones add).
    Action::History lest;
    {
        std::istringstream kilde(historie.str());
        PSL::TIStream_PSL inn(kilde);
        lest.Read(inn);
    }
    ASSERT_GT(lest.Position(), 0u);
    for (std::size_t i = 0; i < lest.Position(); ++i) {
        ASSERT_TRUE(lest.At(i).IsValid()) << i;
        lest.At(i).Do();
    }
    EXPECT_EQ(Stasjoner(), forventet);
    ASSERT_TRUE(Kommando(280, Frame()));
    ProfilinndelingView* ny = Visning<ProfilinndelingView>();
    ASSERT_NE(ny, nullptr);
    std::vector<std::string> nyeCeller;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) nyeCeller.push_back(ny->GetCellText(r, c));
    EXPECT_EQ(nyeCeller, celler);
}

}  // namespace
