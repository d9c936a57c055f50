// The typical-section windows in the running program, tried as a new user would on
// the sample project: command 285 opens the typical-section window, values are
// typed at stations with the variation question answered Yes, No and Cancel, fonts
// are checked per cell, a cell is cleared, Ctrl+D opens the parameter view of the
// cell in a window of its own, points are added, changed and deleted there, the
// side and the parameter are chosen by keys, the clean-up and the extent run
// through their dialogs. Every step is undone with Ctrl+Z and redone with Ctrl+Y,
// and the saved history replays on a fresh copy of the project.
#include "tests/app/gui/TavoFixture.h"

#include "app/gui/Visninger.h"
#include "core/psl/TIStream_PSL.h"
#include "core/psl/TOStream_PSL.h"
#include "project/document/Parsell.h"
#include "tests/support/PslText.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/NoteTab.h"
#include "toolkit/controls/WindowUtilities.h"
#include "typical_section/gui/NormalprofilParameterView.h"
#include "typical_section/gui/NormalprofilView.h"
#include "typical_section/gui/OppryddingDialog.h"
#include "typical_section/gui/ParameterListeView.h"
#include "typical_section/gui/UtstrekningDialog.h"
#include "typical_section/gui/VariabelDlg.h"
#include "typical_section/gui/VariabelView.h"
#include "typical_section/model/NormalprofilParameter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include <sstream>

namespace {

namespace fs = std::filesystem;
using PointList = std::vector<std::pair<double, double>>;

PointList Points(const Normalprofil::Parameter& p) {
    PointList points;
    for (unsigned i = 0; i < p.GiAntall(); ++i) points.emplace_back(p.Element(i).Profilnummer, p.Element(i).Verdi);
    return points;
}

class NormalprofilShellTest : public TavoFixture {
protected:
    void SetUp() override {
        TavoFixture::SetUp();
        prosjekt_ = mappe_ / "veg.psl";
        tavo::test::writeFile(prosjekt_, tavo::test::readFile(fs::path(TAVO_SOURCE_DIR) / "examples" / "eksempelveg.psl"));
        Start("\"" + prosjekt_.string() + "\"", [](Tavo&) { RegistrerProgrammetsVisninger(); });
        HverKommandoEtSteg();
    }
    Normalprofil& Doc() const { return *app_->GiParsell()->GiNormalprofil(); }
    Normalprofil::Parameter& Param(int id, int side) const { return *Doc().GiParameter(id, side); }
    std::string Text() const { return testsupport::PslOf(Doc()); }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Focus(), static_cast<Qt::Key>(key), mods);
    }
    // Runs one user step; it is then undone with Ctrl+Z and done again with Ctrl+Y.
    void Step(const char* name, const std::function<void()>& act, QWidget* keys) {
        const std::string before = Text();
        const std::size_t done = Action::GlobalHistory::Instance()->Position();
        act();
        const std::string after = Text();
        ASSERT_TRUE(after != before) << name;
        ASSERT_EQ(Action::GlobalHistory::Instance()->Position(), done + 1) << name;
        Activate(keys);
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Text() == before) << name << " undone";
        QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(Text() == after) << name << " redone";
    }
    // The keys of the window go to `w` (as after a click into it).
    static void Activate(QWidget* w) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
    }
    // Types a value into a cell of the list and presses Enter.
    void Type(ParameterListeView* list, int row, int column, const char* text) {
        list->SetCurrentCell(row, column);
        QWidget* target = list->GetList();
        const QString t = platform::toQt(text);
        if (t.isEmpty()) {
            QTest::keyClick(target, Qt::Key_Return);
            ASSERT_NE(list->GetEditor(), nullptr);
            list->GetEditor()->clear();
        } else {
            for (QChar ch : t) QTest::keyClicks(list->GetEditor() ? list->GetEditor() : target, QString(ch));
        }
        ASSERT_NE(list->GetEditor(), nullptr);
        QTest::keyClick(list->GetEditor(), Qt::Key_Return);
    }
    template <class W>
    W* Open(const char* klasse) {
        for (QMdiSubWindow* s : Frame()->Klient()->subWindowList())
            if (s->widget() && s->widget()->objectName() == klasse) return dynamic_cast<W*>(s->widget());
        return nullptr;
    }
    static QPushButton* Button(QWidget* dlg, int id) {
        return qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id));
    }

    static void GuiFixtureBilde(QWidget* w, const std::string& name) {
        const fs::path dir = tavo::test::artifactDir() / "typical_section";
        fs::create_directories(dir);
        w->grab().save(QString::fromStdString((dir / (name + ".png")).string()));
    }

    fs::path prosjekt_;
};

TEST_F(NormalprofilShellTest, TheTypicalSectionEditedFromItsWindows) {
    platform::ScriptedMessageBoxes boxes;
    const std::string start = Text();
    auto& router = platform::CommandRouter::Instance();
    ASSERT_TRUE(router.IsEnabled(Tavo::CM_NORMALPROFIL, Frame()));
    ASSERT_TRUE(router.Route(Tavo::CM_NORMALPROFIL, Frame()));
    QCoreApplication::processEvents();
    auto* view = Open<NormalprofilView>("NormalprofilView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(platform::fromQt(view->windowTitle()), "Normalprofil");
    ParameterListeView* list = view->GiListe();
    ASSERT_NE(list, nullptr);
    list->setFocus();

    // A clean start: every variation removed ("Ny" of the list's shortcut menu; it
    // has no key, Ctrl+N being the new project), then values at stations.
    Step("new", [&] {
        QMenu* meny = list->ShowContextMenu(QPoint(0, 0));
        ASSERT_NE(meny, nullptr);
        QAction* ny = nullptr;
        for (QAction* a : meny->actions())
            if (a->text() == QStringLiteral("Ny")) ny = a;
        ASSERT_NE(ny, nullptr);
        ny->trigger();
        meny->close();
    }, list->GetList());
    for (int id = 0; id < 79; ++id) ASSERT_EQ(Param(id, 0).GiAntall(), 0u) << id;
    auto station = [&](double x) {
        view->GiNavigator().SettProfilnummer(x, true);
        ASSERT_EQ(list->GiProfilnummer(), x);
    };
    // The navigator shows the list's station.
    auto same = [&](const char* where) {
        EXPECT_EQ(view->GiNavigator().GiAktueltProfilnummer(), list->GiProfilnummer()) << where;
    };
    station(0);
    Step("first value, nothing asked", [&] { Type(list, 16, 1, "3,25"); }, list->GetList());
    EXPECT_TRUE(boxes.Shown().empty());
    station(50);
    boxes.Answer(platform::IDYES);
    Step("Ja adds a variation", [&] { Type(list, 16, 1, "4"); }, list->GetList());
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.25}, {50, 4}}));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Innlegging av variasjoner");
    same("after Ja");
    Step("a value on the right", [&] { Type(list, 17, 2, "1,5"); }, list->GetList());
    same("after a value on the right");
    station(100);
    boxes.Answer(platform::IDNO);
    Step("Nei overwrites", [&] { Type(list, 17, 2, "2"); }, list->GetList());
    EXPECT_EQ(Points(Param(17, 1)), (PointList{{50, 2}}));
    boxes.Answer(platform::IDCANCEL);
    Type(list, 17, 2, "9");
    EXPECT_EQ(Points(Param(17, 1)), (PointList{{50, 2}}));
    EXPECT_EQ(boxes.Shown().size(), 3u);
    // The navigator lists the stations with points.
    EXPECT_EQ(view->GiNavigator().GiAntall(), 2);
    // Fonts at 100: the variation in italics; at 50 the values set there in bold.
    EXPECT_TRUE(list->GetCellFont(16, 1).italic());
    EXPECT_FALSE(list->GetCellFont(17, 2).bold());
    station(50);
    EXPECT_TRUE(list->GetCellFont(16, 1).bold());
    EXPECT_TRUE(list->GetCellFont(17, 2).bold());
    EXPECT_FALSE(list->GetCellFont(18, 1).bold() || list->GetCellFont(18, 1).italic());
    EXPECT_EQ(list->GetCellText(16, 1), "4.000");
    Step("a cleared cell deletes", [&] { Type(list, 17, 2, ""); }, list->GetList());
    EXPECT_EQ(Param(17, 1).GiAntall(), 0u);
    same("after the cleared cell");
    GuiFixtureBilde(view, "shell-normalprofilview");

    // Ctrl+D on the cell: the parameter view in its own MDI child.
    const auto children = Frame()->Klient()->subWindowList().size();
    list->SetCurrentCell(16, 1);
    list->setFocus();
    QTest::keyClick(list->GetList(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Frame()->Klient()->subWindowList().size(), children + 1);
    auto* pv = Open<NormalprofilParameterView>("NormalprofilParameterView");
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->GiParameter(), 16);
    EXPECT_EQ(pv->GiSide(), 0);
    QCoreApplication::processEvents();
    VariabelView* table = pv->GiTabell();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetList()->Count(), 2);
    GuiFixtureBilde(pv, "shell-parameterview");

    // Points added in a chain in the modeless dialog (Ctrl+T).
    Activate(table->GetList());
    QTest::keyClick(table->GetList(), Qt::Key_T, Qt::ControlModifier);
    auto* add = dynamic_cast<VariabelTilfoeyDlg*>(table->GiTilfoeyDlg());
    ASSERT_NE(add, nullptr);
    for (const auto& [s, v] : PointList{{150, 4.5}, {200, 5}}) {
        Step("a point added", [&] {
            add->GiFelt(VariabelDlg::kProfilnummer)->SetValue(s);
            add->GiFelt(VariabelDlg::kVerdi)->SetValue(v);
            Button(add, 1)->click();
        }, table->GetList());
    }
    EXPECT_EQ(Points(Param(16, 0)), (PointList{{0, 3.25}, {50, 4}, {150, 4.5}, {200, 5}}));
    add->close();
    // Changed in the modal dialog (Ctrl+E) and deleted (Delete).
    table->SetCurrentCell(2, 0);
    Step("a point changed", [&] {
        modaltest::VedNesteModal([](QWidget* w) {
            auto* dlg = dynamic_cast<VariabelEndreDlg*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->GiFelt(VariabelDlg::kVerdi)->setText("4,75");
            Button(dlg, 1)->click();
        });
        Activate(table->GetList());
        QTest::keyClick(table->GetList(), Qt::Key_E, Qt::ControlModifier);
    }, table->GetList());
    EXPECT_EQ(Points(Param(16, 0))[2], (std::pair<double, double>{150, 4.75}));
    table->SetCurrentCell(3, 0);
    Activate(table->GetList());
    Step("a point deleted", [&] { QTest::keyClick(table->GetList(), Qt::Key_Delete); },
         table->GetList());
    EXPECT_EQ(Param(16, 0).GiAntall(), 3u);

    // The side by Ctrl+Page Down, the parameter by the arrow keys of the list; the
    // parameter list follows the choice.
    Activate(pv->GiParameterliste());
    QTest::keyClick(pv->GiParameterliste(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(pv->GiSide(), 1);
    EXPECT_EQ(pv->GiFaner()->GetSel(), 1);
    QTest::keyClick(pv->GiParameterliste(), Qt::Key_Down);
    EXPECT_EQ(pv->GiParameter(), 17);
    EXPECT_EQ(list->GetCurrentRow(), 17);
    EXPECT_EQ(list->GetCurrentColumn(), 2);
    EXPECT_EQ(&pv->GiTabell()->GiVariabel(), &Param(17, 1));

    // The clean-up and the extent through their dialogs.
    // The point table told its stations; the typical-section window followed.
    EXPECT_EQ(list->GiProfilnummer(), 150);
    Activate(list->GetList());
    Step("clean-up", [&] {
        modaltest::VedNesteModal([](QWidget* w) {
            auto* dlg = dynamic_cast<OppryddingDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->Knapp(OppryddingDialog::kFjernAlle)->click();
            Button(dlg, 1)->click();
        });
        Activate(list->GetList());
        QTest::keyClick(list->GetList(), Qt::Key_O, Qt::ControlModifier);
    }, list->GetList());
    // Every parameter keeps its value at the shown station along the road.
    EXPECT_LE(Param(16, 0).GiAntall(), 1u);
    for (double x : {0.0, 120.0, 200.0}) EXPECT_DOUBLE_EQ(Doc().GiParameterVerdi(16, 0, x), 4.75) << x;
    Step("extent", [&] {
        modaltest::VedNesteModal([](QWidget* w) {
            auto* dlg = dynamic_cast<UtstrekningDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            dlg->Knapp(UtstrekningDialog::kAvgrenset)->click();
            dlg->Felt(UtstrekningDialog::kStartprofil)->setText("20");
            dlg->Felt(UtstrekningDialog::kSluttprofil)->setText("180");
            Button(dlg, 1)->click();
        });
        Activate(list->GetList());
        QTest::keyClick(list->GetList(), Qt::Key_U, Qt::ControlModifier);
    }, list->GetList());
    EXPECT_EQ(Doc().GiUtstrekningsmodus(), UtstrekningAvgrenset);
    // OK without a change runs nothing.
    const std::size_t done = Action::GlobalHistory::Instance()->Position();
    modaltest::VedNesteModal([](QWidget* w) { Button(w, 1)->click(); });
    Activate(list->GetList());
    QTest::keyClick(list->GetList(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), done);

    // Ctrl+P and Ctrl+L reach the application's typical-section import and export.
    std::vector<int> heard;
    app_->BindKommando(Tavo::CM_IMPORTNORMALPROFIL, [&] { heard.push_back(Tavo::CM_IMPORTNORMALPROFIL); });
    app_->BindKommando(Tavo::CM_EKSPORTNORMALPROFIL, [&] { heard.push_back(Tavo::CM_EKSPORTNORMALPROFIL); });
    Activate(list->GetList());
    QTest::keyClick(list->GetList(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(list->GetList(), Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, (std::vector<int>{Tavo::CM_IMPORTNORMALPROFIL, Tavo::CM_EKSPORTNORMALPROFIL}));

    // The saved history replays on a fresh copy of the project.
    const std::string end = Text();
    std::ostringstream saved;
    {
        PSL::TOStream_PSL out(saved);
        Action::GlobalHistory::Instance()->Write(out);
    }
    for (const auto& b : boxes.Shown())
        if (b.caption != "Innlegging av variasjoner") ADD_FAILURE() << b.caption << ": " << b.text;
    app_->LukkParsell();
    app_->AapneParsell(prosjekt_);
    ASSERT_NE(app_->GiParsell(), nullptr);
    ASSERT_TRUE(Text() == start);
    Action::History back;
    std::istringstream source(saved.str());
    PSL::TIStream_PSL in(source);
    back.Read(in);
    for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
    EXPECT_TRUE(Text() == end);
}

}  // namespace
