// The cross-section views in the running program, tried as a new user would: the
// list (280) on a new project, cross-sections added one by one and as a series in
// the add form, a station changed, one deleted, "Sett alle" on a depth column,
// every step undone and redone with Ctrl+Z and Ctrl+Y, and the saved history
// replayed on a fresh project; the data view (281) with its tabs and methods; the
// graphic viewer (291) stepped with Page Up and Page Down, a typed station and the
// slider, the three following each other, a frozen one not, and its point table
// staying frozen from section to section; "Sett alle" showing its progress while it
// runs and a cancel undoing the rows done.

#include "tests/app/gui/TavoFixture.h"

#include "app/gui/Visninger.h"
#include "core/gui/TabellView.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/model/documents/EnkeltTverrprofil.h"
#include "cross_section/model/stations/Profilinndeling.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "cross_section/ui/gui/TverrprofilDlg.h"
#include "cross_section/ui/gui/TverrprofilVindu.h"
#include "ground/boundaries/KartLagskille.h"
#include "ground/boundaries/KorrigertLagskille.h"
#include "project/document/Parsell.h"
#include "toolkit/busy/Busy.h"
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

#include <functional>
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
        Start({}, [](Tavo&) { RegistrerProgrammetsVisninger(); });
        // A clock that never merges two commands: each step undoes on its own.
        Action::GlobalHistory::Instance()->SetTickSource([t = 0u]() mutable { return t += 10000; });
        // Room for every view at its own size.
        Frame()->resize(1600, 1100);
        QCoreApplication::processEvents();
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
        // Nothing typed over a selection deletes it, as the Delete key does.
        if (tekst.isEmpty()) QTest::keyClick(w, Qt::Key_Delete);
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
    // Text that is no station is refused by the field's name, never read as 0.
    Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), "x");
    Klikk(dlg, 1);
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[1].text, "«Profilnummer» må være et tall.");
    EXPECT_EQ(dlg->focusWidget(), dlg->Felt(TverrprofilDlg::kProfilnummer));
    EXPECT_EQ(Stasjoner().size(), 5u);
    Klikk(dlg, 2);
    bokser.Clear();

    // A station typed in the list: the cross-section moves with its data; "x" moves
    // nothing.
    liste->SetCellText(4, 0, "x");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(Stasjoner(), (std::vector<double>{0, 10, 20, 25, 40}));
    // Nor does a station no road has, refused by name and range.
    bokser.Clear();
    liste->SetCellText(4, 0, "2000000");
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text,
              "Profilnummeret 2000000 er utenfor det en parsell kan holde (profilnummer fra -1000000 til 1000000).");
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

    // Delete the selected cross-section (Delete); undo brings it back.
    liste->GetList()->SetSelIndex(2);
    TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);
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

// Counts the paints of a widget.
class Maling : public QObject {
public:
    explicit Maling(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++antall;
        return false;
    }
    int antall = 0;
};

TEST_F(CrossSectionViewsTest, TheDataViewChangesMethodsAndTakesPoints) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();
    ASSERT_NE(liste, nullptr);
    liste->GetList()->SetSelIndex(1);
    TastI(liste->GetList(), Qt::Key_D, Qt::ControlModifier);
    ProfilDataView* data = Visning<ProfilDataView>();
    ASSERT_NE(data, nullptr);
    QCoreApplication::processEvents();  // the viewer asks the others where they are
    TverrprofilDataView* dv = data->GiDataView();
    ASSERT_NE(dv, nullptr);
    EXPECT_EQ(dv->GiTverrprofil(), &Snitt(1));
    EXPECT_EQ(fromQt(data->windowTitle()), "Tverrprofildata 10.00");
    EXPECT_EQ(data->GiNavigator().Boks()->currentText(), QStringLiteral("10.00"));
    EXPECT_EQ(data->GiNavigator().Glider()->value(), 1);
    EXPECT_GE(data->height(), 300);  // the shell opens a child at a size to work in
    EXPECT_EQ(dv->Faner()->count(), 3);
    EXPECT_EQ(fromQt(dv->Faner()->tabText(1)), "Masseutskiftning");
    // The terrain offers four methods and shows the one in use.
    EXPECT_EQ(dv->Metodevelger()->count(), 4);
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Kart");
    ASSERT_NE(dv->GiTabell(), nullptr);
    Bilde(data, "profildata_281_kart");

    // A point typed in the map table's add dialog.
    TastI(dv->GiTabell()->GetList(), Qt::Key_T, Qt::ControlModifier);
    QWidget* punktDlg = dv->GiTabell()->GiTilfoeyDlg();
    ASSERT_NE(punktDlg, nullptr);
    // The fields of a point dialog are controls 201, 202, ...
    Tast(tkl::owl::GetDlgItem(punktDlg, 201), "-2");
    Tast(tkl::owl::GetDlgItem(punktDlg, 202), "99");
    Klikk(punktDlg, 1);
    KorrigertLagskille* kart = Snitt(1).GiLagskille(0);
    ASSERT_NE(kart, nullptr);
    EXPECT_TRUE(kart->HarPunkter());
    Bilde(punktDlg, "punkt_kart_tilfoey");
    const QPoint sted = punktDlg->frameGeometry().topLeft();

    // To the next cross-section (also a map terrain): the add dialog opens there
    // again, where it stood.
    TastI(dv->GiTabell()->GetList(), Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(dv->GiTverrprofil(), &Snitt(2));
    ASSERT_NE(dv->GiTabell(), nullptr);
    ASSERT_NE(dv->GiTabell()->GiTilfoeyDlg(), nullptr);
    EXPECT_EQ(dv->GiTabell()->GiTilfoeyDlg()->frameGeometry().topLeft(), sted);
    dv->GiTabell()->LukkTilfoeyDlg();
    // The list followed.
    EXPECT_EQ(liste->GetCurrentRow(), 2);

    // Back: another method for a terrain with points asks first; No keeps it.
    TastI(dv->Metodevelger(), Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(dv->GiTverrprofil(), &Snitt(1));
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    dv->EvRegistreringsmetodeValgt(1);  // "Nivellement"
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Data er allerede registrert. Er du sikker?");
    EXPECT_EQ(bokser.Shown()[0].caption, "Endring av registreringsmetode");
    EXPECT_EQ(Metode(1, 0), kKart);
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Kart");
    // Yes: an empty levelling boundary and its table.
    bokser.Answer(platform::IDYES);
    dv->EvRegistreringsmetodeValgt(1);
    EXPECT_EQ(Metode(1, 0), kNivellement);
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Nivellement");
    ASSERT_NE(dv->GiTabell(), nullptr);
    Bilde(data, "profildata_281_nivellement");
    // Undo brings the map boundary back with its point, and the view follows.
    Angre();
    EXPECT_EQ(Metode(1, 0), kKart);
    ASSERT_NE(Snitt(1).GiLagskille(0), nullptr);
    EXPECT_TRUE(Snitt(1).GiLagskille(0)->HarPunkter());
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Kart");
    GjoerOm();
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Nivellement");

    // The other two kinds of the terrain, each shown with its table; no question
    // for a boundary without points.
    const std::pair<int, const char*> andre[] = {{2, "waterstang"}, {3, "skraamaal"}};
    for (const auto& [valg, navn] : andre) {
        bokser.Clear();
        dv->EvRegistreringsmetodeValgt(valg);
        EXPECT_TRUE(bokser.Shown().empty()) << navn;
        EXPECT_EQ(Metode(1, 0), valg + 1) << navn;
        ASSERT_NE(dv->GiTabell(), nullptr) << navn;
        Bilde(data, std::string("profildata_281_") + navn);
    }
    // The rock tab: six methods, "(Ikke reg.)" first; drill depths there.
    dv->Faner()->SetSel(2);
    EXPECT_EQ(dv->GiFlate(), 2);
    EXPECT_EQ(dv->Metodevelger()->count(), 6);
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Bordybde");
    ASSERT_NE(dv->GiTabell(), nullptr);
    Bilde(data, "profildata_281_bordybde");
    // "(Ikke reg.)" on an empty boundary removes it without a question.
    bokser.Clear();
    dv->EvRegistreringsmetodeValgt(0);
    EXPECT_TRUE(bokser.Shown().empty());
    EXPECT_EQ(Metode(1, 2), kIngen);
    EXPECT_EQ(dv->GiTabell(), nullptr);
    EXPECT_EQ(dv->Metodevelger()->currentIndex(), 0);
}

TEST_F(CrossSectionViewsTest, TheViewersFollowEachOtherAndAFrozenOneDoesNot) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();
    ASSERT_NE(liste, nullptr);
    liste->GetList()->SetSelIndex(0);
    TastI(liste->GetList(), Qt::Key_P, Qt::ControlModifier);
    GrafiskProfilView* graf = Visning<GrafiskProfilView>();
    ASSERT_NE(graf, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(graf->ErAktiv());
    EXPECT_EQ(graf->GiVistProfilnummer(), 0.0);
    TverrprofilView* tv = graf->GiTverrprofilView();
    ASSERT_NE(tv, nullptr);
    // The kept properties: grid and rulers, height adjustment; the window opened on
    // its cross-section, at a size to work in.
    EXPECT_TRUE(tv->GiEgenskaper().rutenettPaa);
    EXPECT_TRUE(tv->GiTverrprofilEgenskaper().hoeydejustering);
    EXPECT_GE(graf->width(), 600);
    EXPECT_GE(graf->height(), 350);
    Bilde(graf, "grafiskprofil_291");
    // The user steps down the list: the graphic viewer follows it.
    TastI(liste->GetList(), Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(graf->GiVistProfilnummer(), 10.0);
    TastI(liste->GetList(), Qt::Key_D, Qt::ControlModifier);
    ProfilDataView* data = Visning<ProfilDataView>();
    ASSERT_NE(data, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(data->ErAktiv());
    // The new viewer took the list's station, where the others already are.
    EXPECT_EQ(data->GiVistProfilnummer(), 10.0);
    EXPECT_EQ(graf->GiVistProfilnummer(), 10.0);

    // Page Down in the graphic viewer: the list and the data view follow.
    TastI(tv, Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(graf->GiVistProfilnummer(), 20.0);
    EXPECT_EQ(graf->GiTverrprofilView(), tv);  // the same window, moved
    EXPECT_EQ(liste->GetCurrentRow(), 2);
    EXPECT_EQ(data->GiVistProfilnummer(), 20.0);
    TastI(tv, Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(graf->GiVistProfilnummer(), 25.0);
    TastI(tv, Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(graf->GiVistProfilnummer(), 20.0);
    EXPECT_EQ(data->GiVistProfilnummer(), 20.0);

    // A typed station: the nearest cross-section, the box then reads it.
    QLineEdit* boks = graf->GiNavigator().Boks()->lineEdit();
    Tast(boks, "24");
    QTest::keyClick(boks, Qt::Key_Return);
    EXPECT_EQ(graf->GiVistProfilnummer(), 25.0);
    EXPECT_EQ(graf->GiNavigator().Boks()->currentText(), QStringLiteral("25.00"));
    EXPECT_EQ(liste->GetCurrentRow(), 3);
    // The slider.
    graf->GiNavigator().Glider()->setValue(4);
    EXPECT_EQ(graf->GiVistProfilnummer(), 40.0);
    EXPECT_EQ(data->GiVistProfilnummer(), 40.0);

    // The data view frozen (F8 in it): the list moves the graphic view only.
    TastI(data->GiDataView()->Metodevelger(), Qt::Key_F8, Qt::NoModifier);
    EXPECT_TRUE(data->ErFrosset());
    EXPECT_TRUE(data->GiDataView()->ErFrosset());
    TastI(liste->GetList(), Qt::Key_Home, Qt::ControlModifier);
    liste->GetList()->MoveSelection(Qt::Key_Home);
    EXPECT_EQ(liste->GetCurrentRow(), 0);
    EXPECT_EQ(graf->GiVistProfilnummer(), 0.0);
    EXPECT_EQ(data->GiVistProfilnummer(), 40.0);
    // Thawed, it follows again.
    data->SettFrosset(false);
    liste->GetList()->MoveSelection(Qt::Key_Down);
    EXPECT_EQ(data->GiVistProfilnummer(), 10.0);

    // A point edit and its undo through the main menu repaint the graphic view.
    liste->GetList()->MoveSelection(Qt::Key_Home);
    ASSERT_EQ(graf->GiVistProfilnummer(), 0.0);
    // The graphic viewer in front, where its repaints show.
    for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
        if (b->widget() == graf) b->raise();
    QCoreApplication::processEvents();
    Maling maling(tv->viewport());
    liste->SetCellText(0, 1, "101");
    QCoreApplication::processEvents();
    EXPECT_GT(maling.antall, 0);
    maling.antall = 0;
    QAction* angre = Punkt(Meny("&Rediger"), "&Angre");
    ASSERT_NE(angre, nullptr);
    angre->trigger();
    QCoreApplication::processEvents();
    EXPECT_GT(maling.antall, 0);
    EXPECT_EQ(liste->GetCellText(0, 1), "");

    // Deleting the shown cross-section: the next one gets a new window with the
    // properties the old one had.
    tv->GiEgenskaper().maalestokk = XYMaalestokk(0.02, 0.01);
    liste->GetList()->SetSelIndex(0);
    TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(graf->ErAktiv());
    EXPECT_EQ(graf->GiVistProfilnummer(), 10.0);
    EXPECT_DOUBLE_EQ(graf->GiTverrprofilView()->GiEgenskaper().maalestokk.x.verdi, 0.02);

    // An arrangement keeps them: a new viewer given the stored text takes them.
    QMdiSubWindow* barn = nullptr;
    for (QMdiSubWindow* b : Frame()->Klient()->subWindowList())
        if (b->widget() == graf) barn = b;
    ASSERT_NE(barn, nullptr);
    auto* arrangert = dynamic_cast<ArrangertVindu*>(barn);
    ASSERT_NE(arrangert, nullptr);
    const std::string tekst = arrangert->SomTekst();
    ArrangertVindu* ny = app_->VisVisning("class GrafiskProfilView");
    ASSERT_NE(ny, nullptr);
    auto* nyGraf = dynamic_cast<GrafiskProfilView*>(ny->widget());
    ASSERT_NE(nyGraf, nullptr);
    EXPECT_NE(nyGraf->GiEgenskaper().maalestokk.x.verdi, 0.02);
    ny->LesTekst(tekst);
    EXPECT_DOUBLE_EQ(nyGraf->GiEgenskaper().maalestokk.x.verdi, 0.02);
    EXPECT_DOUBLE_EQ(nyGraf->GiEgenskaper().maalestokk.y.verdi, 0.01);
}

// The add form's series as a table of cases: what is in the table
// before, what is typed, what the table holds after and the message shown.
TEST_F(CrossSectionViewsTest, SeriesOfTheAddForm) {
    struct Tilfelle {
        const char* hva;
        std::vector<double> foer;
        const char* fra;
        const char* til;
        const char* avstand;
        int svar;  // to the question of a long series, 0: none asked
        std::vector<double> etter;
        std::string melding;
    };
    const Tilfelle tilfeller[] = {
        {"0 to 25 at 10", {}, "0", "25", "10", 0, {0, 10, 20, 25}, ""},
        {"100 to 100", {}, "100", "100", "10", 0, {100}, ""},
        {"first station taken", {0}, "0", "30", "10", 0, {0}, "Profilnummer må være unik."},
        {"third station taken", {20}, "0", "30", "10", 0, {0, 10, 20}, "Profilnummer må være unik."},
        {"first above last", {}, "30", "20", "10", 0, {}, "Siste profilnummer må være større enn første."},
        {"no spacing", {}, "0", "20", "0", 0, {}, "Profilavstand må være større enn null."},
        {"last left blank", {}, "0", "", "10", 0, {}, "«Siste profilnummer» må være et tall."},
        {"spacing left blank", {}, "0", "20", "", 0, {}, "«Profilavstand» må være et tall."},
        {"49 asks nothing", {}, "0", "48", "1", 0, std::vector<double>(49), ""},
        {"50 asked, No", {}, "0", "49", "1", platform::IDNO, {}, ""},
        {"50 asked, Yes", {}, "0", "49", "1", platform::IDYES, std::vector<double>(50), ""},
    };
    StartMedVisninger();
    ASSERT_TRUE(Kommando(280, Frame()));
    ProfilinndelingView* liste = Visning<ProfilinndelingView>();
    ASSERT_NE(liste, nullptr);
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        while (tabell->GiAntall() > 0) liste->SlettRad(0);
        for (double x : t.foer) {
            auto ny = tabell->GiSkaper()->Ny();
            ny->SettProfilnummer(x);
            unsigned i = 0;
            ASSERT_TRUE(tabell->Tilfoey(ny, i));
        }
        platform::ScriptedMessageBoxes bokser;
        if (t.svar) bokser.Answer(t.svar);
        TastI(liste->GetList(), Qt::Key_T, Qt::ControlModifier);
        auto* dlg = dynamic_cast<TverrprofilTilfoeyDlg*>(liste->GiTilfoeyDlg());
        ASSERT_NE(dlg, nullptr);
        Tast(dlg->Felt(TverrprofilDlg::kProfilnummer), t.fra);
        KlikkBoks(dlg->SerieBoks());
        Tast(dlg->Felt(TverrprofilDlg::kSisteProfilnummer), t.til);
        Tast(dlg->Felt(TverrprofilDlg::kAvstand), t.avstand);
        Klikk(dlg, 1);
        std::vector<double> etter = t.etter;
        if (etter.size() >= 49 && etter[1] == 0)
            for (std::size_t i = 0; i < etter.size(); ++i) etter[i] = static_cast<double>(i);
        EXPECT_EQ(Stasjoner(), etter);
        std::vector<std::string> tekster;
        for (const auto& b : bokser.Shown())
            if (b.caption == "Verdikontroll") tekster.push_back(b.text);
        EXPECT_EQ(tekster, t.melding.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.melding});
        if (t.svar) {
            ASSERT_FALSE(bokser.Shown().empty());
            EXPECT_EQ(bokser.Shown()[0].text, "Tilføy 50 tverrprofil?");
            EXPECT_EQ(bokser.Shown()[0].caption, "Vennligst bekreft");
        }
        // The form stays open, its cancel button reading "Lukk".
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(fromQt(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, 2))->text()), "Lukk");
        Klikk(dlg, 2);
        QCoreApplication::processEvents();
    }
}

// The list and its neighbours: a station between two rows selects the nearer
// (the first of two equally near); a frozen list hears nothing; deleting a row
// does not tell the others the station of the row that becomes selected; an empty
// table leaves the viewer without a window and with an empty title.
TEST_F(CrossSectionViewsTest, ListAndViewerFollowTheTable) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();  // 0 10 20 25 40
    ASSERT_NE(liste, nullptr);
    struct Mottaker : platform::View, SyncWindow {
        std::vector<double> hoert;
        bool Notify(int event, platform::NotifyItem item) override {
            bool svar = false;
            BehandleVisningsmelding(event, item, svar);
            return svar;
        }
        void Motta(const SyncInfo& info) override {
            if (auto* s = dynamic_cast<const SyncProfilnummer*>(&info)) hoert.push_back(s->profilnummer);
        }
    } andre;
    tabell->AttachView(andre);
    const std::pair<double, int> naermeste[] = {{14, 1}, {15, 1}, {16, 2}, {22.5, 2}, {23, 3}, {-5, 0}, {99, 4}};
    for (const auto& [x, rad] : naermeste) {
        SyncProfilnummer s(x);
        andre.SendSync(s);
        EXPECT_EQ(liste->GetCurrentRow(), rad) << x;
    }
    // A point is a station too.
    SyncTverrprofilPunkt p(9, 1, 2);
    andre.SendSync(p);
    EXPECT_EQ(liste->GetCurrentRow(), 1);
    liste->SettFrosset(true);
    SyncProfilnummer s40(40);
    andre.SendSync(s40);
    EXPECT_EQ(liste->GetCurrentRow(), 1);
    liste->SettFrosset(false);

    // Asked, the list answers the selected row's station, for a station query only.
    SyncProfilnummer spoersmaal;
    ASSERT_TRUE(liste->Svar(spoersmaal));
    EXPECT_EQ(spoersmaal.profilnummer, 10.0);
    // The program answers a new window with the station the user went to last,
    // which the frozen list did not follow.
    SyncProfilnummer sist;
    ASSERT_TRUE(andre.SpoerSync(sist));
    EXPECT_EQ(sist.profilnummer, 40.0);
    SyncTverrprofilPunkt punktSpoersmaal;
    EXPECT_FALSE(andre.SpoerSync(punktSpoersmaal));

    // The graphic viewer on the middle cross-section; deleting it shows the one
    // that took its row, deleting the last shows the new last, the only one leaves
    // nothing and an empty title.
    liste->GetList()->SetSelIndex(2);
    TastI(liste->GetList(), Qt::Key_P, Qt::ControlModifier);
    GrafiskProfilView* graf = Visning<GrafiskProfilView>();
    ASSERT_NE(graf, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(graf->GiVistProfilnummer(), 20.0);
    andre.hoert.clear();
    liste->GetList()->SetSelIndex(2);
    TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(andre.hoert.empty());  // no station told for the row selected after
    EXPECT_EQ(graf->GiVistProfilnummer(), 25.0);
    EXPECT_EQ(fromQt(graf->windowTitle()), "Tverrprofil 25.00");
    liste->GetList()->SetSelIndex(3);
    TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);  // 40, the last
    liste->GetList()->SetSelIndex(2);
    TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);  // 25, shown, now last
    QCoreApplication::processEvents();
    EXPECT_EQ(graf->GiVistProfilnummer(), 10.0);
    while (tabell->GiAntall() > 0) {
        liste->GetList()->SetSelIndex(0);
        TastI(liste->GetList(), Qt::Key_Delete, Qt::NoModifier);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(graf->ErAktiv());
    EXPECT_EQ(graf->windowTitle(), QString());
    // A new cross-section is shown at once: the undo brings back 10, deleted last.
    Angre();
    QCoreApplication::processEvents();
    ASSERT_TRUE(graf->ErAktiv());
    EXPECT_EQ(graf->GiVistProfilnummer(), 10.0);
    EXPECT_EQ(fromQt(graf->windowTitle()), "Tverrprofil 10.00");
    tabell->DetachView(andre);
}

// The defaults of a new graphic viewer's window properties.
TEST_F(CrossSectionViewsTest, DefaultPropertiesOfTheGraphicViewer) {
    TverrprofilVinduEgenskaper e;
    GrafiskProfilView::SettStandardEgenskaper(e);
    EXPECT_DOUBLE_EQ(e.maalestokk.x.verdi, 0.005);
    EXPECT_DOUBLE_EQ(e.maalestokk.y.verdi, 0.005);
    EXPECT_TRUE(e.rutenettPaa);
    EXPECT_TRUE(e.linjalerPaa);
    EXPECT_TRUE(e.hoeydejustering);
    for (int bit : {0, 3}) EXPECT_TRUE((e.rutenett.alternativer >> bit) & 1u) << bit;
    for (int bit : {1, 2}) EXPECT_FALSE((e.rutenett.alternativer >> bit) & 1u) << bit;
    const RutenettGenerator& g = e.rutenett.GiStrekGenerator(0);
    EXPECT_EQ(g.GiModus(), 1);
    EXPECT_EQ(g.GiHorisontalRutestoerrelse(), 10.0);
    EXPECT_EQ(g.GiVertikalRutestoerrelse(), 10.0);
    const RutenettTegner& strek = e.rutenett.GiStrekTegner(0);
    EXPECT_EQ(strek.GiPenn(), Penn(2u, platform::RGB(128, 128, 128), 0));
    EXPECT_TRUE(strek.alternativer & 1u);
    EXPECT_EQ(strek.GiSkrift().GiNavn(), "Arial");
    EXPECT_EQ(strek.GiSkrift().GiHoeyde(), 25);
}

// "Sett alle" is one step: a row that fails undoes the rows done before it, the
// failure is shown and the history has no new step.
TEST_F(CrossSectionViewsTest, SetAllWithAFailingRowChangesNothing) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();  // 0 10 20 25 40
    ASSERT_NE(liste, nullptr);
    // Terrain on the first two rows only: a depth needs a terrain to measure from.
    liste->SetCellText(0, 1, "100");
    liste->SetCellText(1, 1, "101");
    liste->SetCellText(0, 3, "2");
    ASSERT_EQ(liste->GetCellText(0, 3), "2.00");
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    bokser.Clear();
    liste->SetCurrentCell(0, 3);
    bokser.Answer(platform::IDYES);
    ASSERT_TRUE(Kommando(ProfilinndelingView::CM_SETTALLE, liste->GetList()));
    ASSERT_EQ(bokser.Shown().size(), 2u);
    EXPECT_EQ(bokser.Shown()[0].text, "Sett hele kolonnen til samme verdi som i merket celle?");
    EXPECT_EQ(bokser.Shown()[1].text, "Terrengoverflate må registreres før bordybder.");
    EXPECT_EQ(bokser.Shown()[1].caption, "Verdikontroll");
    EXPECT_EQ(liste->GetCellText(1, 3), "");  // done, then undone again
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
    // No to the question: nothing at all.
    bokser.Clear();
    bokser.Answer(platform::IDNO);
    ASSERT_TRUE(Kommando(ProfilinndelingView::CM_SETTALLE, liste->GetList()));
    EXPECT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
}

}  // namespace

namespace {

// Stands in for the frame's progress observer: records the message and, at every
// progress step, how many rows of a column hold a value; cancels, as Escape would,
// at the first step after `avbrytVed` rows hold it.
class FremdriftsLytter : public tkl::busy::Observer {
public:
    explicit FremdriftsLytter(std::function<int()> utfylte) : utfylte_(std::move(utfylte)) {}
    void Started() override { ++startet; }
    void MessageChanged(std::string tekst) override {
        if (!tekst.empty()) meldinger.push_back(tekst);
    }
    void ProgressChanged(int prosent) override {
        const int n = utfylte_();
        steg.emplace_back(prosent, n);
        if (avbrytVed >= 0 && n >= avbrytVed) {
            avbrytVed = -1;
            throw tkl::busy::Cancellation();
        }
    }
    void Finished() override { ++ferdig; }

    int avbrytVed = -1;
    int startet = 0;
    int ferdig = 0;
    std::vector<std::string> meldinger;
    std::vector<std::pair<int, int>> steg;  // (percent, rows holding the value)

private:
    std::function<int()> utfylte_;
};

}  // namespace

// "Sett alle" (Ctrl+A) reports its progress while the rows are set, not before; a
// cancel during the run undoes the rows done, quietly, and leaves no step in the
// history.
TEST_F(CrossSectionViewsTest, SetAllShowsItsProgressAndACancelUndoesTheRowsDone) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();  // 0 10 20 25 40
    ASSERT_NE(liste, nullptr);
    liste->SetCellText(0, 1, "100");
    const std::string verdi = liste->GetCellText(0, 1);
    ASSERT_FALSE(verdi.empty());
    const auto satte = [&] {
        int n = 0;
        for (int r = 1; r < 5; ++r) n += liste->GetCellText(r, 1) == verdi;
        return n;
    };
    const std::size_t foer = Action::GlobalHistory::Instance()->Position();
    struct Tilfelle {
        const char* hva;
        int avbrytVed;   // rows done when Escape comes; -1: never
        int satteEtter;  // rows holding the value afterwards
        std::size_t nyeSteg;
    };
    for (const Tilfelle& c : {Tilfelle{"cancelled after two rows", 2, 0, 0}, Tilfelle{"run to its end", -1, 4, 1}}) {
        SCOPED_TRACE(c.hva);
        FremdriftsLytter lytter(satte);
        lytter.avbrytVed = c.avbrytVed;
        bokser.Clear();
        bokser.Answer(platform::IDYES);
        liste->SetCurrentCell(0, 1);
        TastI(liste->GetList(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(bokser.Shown().size(), 1u);  // the question only: a cancel says nothing
        EXPECT_EQ(bokser.Shown()[0].text, "Sett hele kolonnen til samme verdi som i merket celle?");
        EXPECT_EQ(lytter.meldinger, std::vector<std::string>{"Sett alle"});
        EXPECT_EQ(lytter.startet, 1);
        EXPECT_EQ(lytter.ferdig, 1);
        // Progress came while rows were being set: some steps saw part of them done.
        bool underveis = false;
        for (const auto& [prosent, n] : lytter.steg) underveis = underveis || (n > 0 && n < 4);
        EXPECT_TRUE(underveis);
        EXPECT_EQ(satte(), c.satteEtter);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), foer + c.nyeSteg);
    }
    // The whole run is one step.
    Angre();
    EXPECT_EQ(satte(), 0);
    EXPECT_EQ(liste->GetCellText(0, 1), verdi);
}

// "Sett alle" (Ctrl+A) on the sample, whose terrain comes from the map: on a
// "Terrengh." cell the user is told that the column cannot take the value and is
// not asked; on a depth column that holds the value everywhere already, likewise.
// Neither records a step or marks the project changed; a real change does both,
// and the same Ctrl+A after it changes nothing again.
TEST_F(CrossSectionViewsTest, SetAllThatChangesNothingSaysWhyAndRecordsNothing) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    const std::filesystem::path kopi = mappe_ / "eksempelveg.psl";
    std::filesystem::copy_file(Eksempel(), kopi);
    app_->AapneParsell(kopi);
    ASSERT_EQ(app_->GiParsell()->GetDocPath(), kopi);
    tabell = app_->GiParsell()->GiProfilinndeling();
    ASSERT_GE(tabell->GiAntall(), 3u);
    Frame()->Klient()->closeAllSubWindows();
    QMenu* vis = Meny("&Vis");
    emit vis->aboutToShow();
    Punkt(vis, "&Profilinndeling")->trigger();
    QCoreApplication::processEvents();
    ProfilinndelingView* liste = Visning<ProfilinndelingView>();
    ASSERT_NE(liste, nullptr);
    ASSERT_FALSE(app_->GiParsell()->IsDirty());
    const auto historie = [] { return Action::GlobalHistory::Instance()->Position(); };
    // A click on the cell, then Ctrl+A.
    const auto settAlle = [&](int rad, int kolonne) {
        liste->ShowCurrentCell();
        QTest::mouseClick(liste->GetList()->viewport(), Qt::LeftButton, {}, liste->GetCellRect(rad, kolonne).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(liste->GetCurrentRow(), rad);
        EXPECT_EQ(liste->GetCurrentColumn(), kolonne);
        TastI(liste->GetList(), Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    struct Tilfelle {
        const char* hva;
        int kolonne;
        const char* melding;  // the start of the one message shown
    };
    const Tilfelle tilfeller[] = {
        {"Terrengh. from the map", 1,
         "Kolonnen \xABTerrengh.\xBB kan ikke settes til samme verdi i alle tverrprofilene: verdiene kommer fra "
         "kartet"},
        {"M.uts.d. empty everywhere", 2,
         "Tverrprofilene har allerede verdien i den merkede cellen i kolonnen \xABM.uts.d.\xBB"},
    };
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hva);
        for (unsigned r = 1; r < tabell->GiAntall(); ++r) {
            // The sample as the case needs it: every terrain from the map, no
            // mass-replacement bottom anywhere.
            if (c.kolonne == 1) ASSERT_FALSE(liste->IsCellEditable(static_cast<int>(r), 1)) << r;
            else ASSERT_EQ(liste->GetCellText(static_cast<int>(r), c.kolonne), "") << r;
        }
        const std::size_t foer = historie();
        bokser.Clear();
        settAlle(1, c.kolonne);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text.rfind(c.melding, 0), 0u) << bokser.Shown()[0].text;
        EXPECT_EQ(bokser.Shown()[0].flags & platform::MB_TYPEMASK, platform::MB_OK);
        EXPECT_EQ(historie(), foer);
        EXPECT_FALSE(app_->GiParsell()->IsDirty());
    }
    Bilde(liste, "sett-alle-uten-endring");

    // A real change: one step, the project changed; the same again changes nothing.
    liste->SetCellText(1, 2, "1.5");
    ASSERT_EQ(liste->GetCellText(1, 2), "1.50");
    std::size_t foer = historie();
    bokser.Clear();
    bokser.Answer(platform::IDYES);
    settAlle(1, 2);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "Sett hele kolonnen til samme verdi som i merket celle?");
    EXPECT_EQ(historie(), foer + 1);
    for (unsigned r = 0; r < tabell->GiAntall(); ++r) EXPECT_EQ(liste->GetCellText(static_cast<int>(r), 2), "1.50") << r;
    EXPECT_TRUE(app_->GiParsell()->IsDirty());
    foer = historie();
    bokser.Clear();
    settAlle(2, 2);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Tverrprofilene har allerede verdien", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_EQ(historie(), foer);
}

// A frozen data viewer stepped to another cross-section keeps its point table
// frozen: a boundary of the same kind is shown in the same table view, one of
// another kind in a new table that is frozen from the start; moving in the table
// tells the other windows nothing.
TEST_F(CrossSectionViewsTest, AFrozenDataViewerKeepsItsTableFrozenOnTheNextSection) {
    platform::ScriptedMessageBoxes bokser;
    StartMedVisninger();
    ProfilinndelingView* liste = ListeMedFemSnitt();  // 0 10 20 25 40, 40 by levelling
    ASSERT_NE(liste, nullptr);
    for (unsigned i : {1u, 2u}) {
        auto* kart = dynamic_cast<KartLagskille*>(Snitt(i).GiLagskille(0));
        ASSERT_NE(kart, nullptr);
        for (double x : {-4.0, 0.0, 4.0}) {
            auto p = std::make_unique<KartLagskillePunkt>(x, 100.0 + i);
            unsigned at = 0;
            ASSERT_TRUE(kart->GiTabell()->Tilfoey(p, at));
        }
    }
    liste->GetList()->SetSelIndex(1);
    TastI(liste->GetList(), Qt::Key_D, Qt::ControlModifier);
    ProfilDataView* data = Visning<ProfilDataView>();
    ASSERT_NE(data, nullptr);
    QCoreApplication::processEvents();
    TverrprofilDataView* dv = data->GiDataView();
    ASSERT_NE(dv, nullptr);
    ASSERT_EQ(dv->GiTverrprofil(), &Snitt(1));
    TabellViewBase* tabell = dv->GiTabell();
    ASSERT_NE(tabell, nullptr);
    const auto frosset = [&] {
        auto* sync = dynamic_cast<SyncWindow*>(dv->GiTabell());
        return sync && sync->ErFrosset();
    };
    // F8 freezes the viewer; the list goes back to the first row without it.
    TastI(dv->Metodevelger(), Qt::Key_F8, Qt::NoModifier);
    ASSERT_TRUE(data->ErFrosset());
    ASSERT_TRUE(frosset());
    liste->GetList()->MoveSelection(Qt::Key_Home);
    ASSERT_EQ(liste->GetCurrentRow(), 0);
    ASSERT_EQ(data->GiVistProfilnummer(), 10.0);

    // Page Down in the viewer: the map boundary at 20 in the same table view, frozen.
    TastI(tabell->GetList(), Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(dv->GiTverrprofil(), &Snitt(2));
    EXPECT_EQ(dv->GiTabell(), tabell);
    EXPECT_EQ(tabell->GiDokument(), Snitt(2).GiLagskille(0)->GiDokument());
    EXPECT_EQ(tabell->GetList()->Count(), 3);
    EXPECT_TRUE(frosset());
    // Moving from row to row in it tells the list nothing.
    const int rad = tabell->GetCurrentRow();
    TastI(tabell->GetList(), rad > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_NE(tabell->GetCurrentRow(), rad);
    EXPECT_EQ(liste->GetCurrentRow(), 0);

    // On to 40, measured by levelling: a new table, frozen from the start.
    TastI(tabell->GetList(), Qt::Key_PageDown, Qt::NoModifier);
    TastI(dv->Metodevelger(), Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(dv->GiTverrprofil(), &Snitt(4));
    ASSERT_NE(dv->GiTabell(), nullptr);
    EXPECT_EQ(fromQt(dv->Metodevelger()->currentText()), "Nivellement");
    EXPECT_TRUE(frosset());
    EXPECT_EQ(liste->GetCurrentRow(), 0);
    // Thawed, the table thaws with the viewer.
    data->SettFrosset(false);
    EXPECT_FALSE(frosset());
}
