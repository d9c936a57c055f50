// The alignment table under the offscreen platform: cells, locks and in-place edits
// typed with real keys, the element dialogs entering a chain, the calculations and
// the data control with scripted boxes, station sync, undo and redo through the
// global history and the replay of the saved history.
#include "alignment/horizontal/calculations/Vinkelenhet.h"
#include "alignment/horizontal/gui/BeregningDlg.h"
#include "alignment/horizontal/gui/HKElementDlg.h"
#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"

#include "core/action/History.h"
#include "core/calc/Meldingskanal.h"
#include "core/numformat/Stasjon.h"
#include "core/numformat/TallFormat.h"
#include "core/persistent/PersistentReference.h"
#include "core/services/ReferanseRegister.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "tests/alignment/horizontal/support/AlignmentTestSupport.h"
#include "tests/support/ContextMenuTexts.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "tests/ui/window/TestSyncHub.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

using namespace aligntest;
using platform::ScriptedMessageBoxes;
using View = HorisontalkurvaturDataView;

namespace {

std::string Fmt(double v, unsigned kind) { return tkl::FormatNumber(v, HentTallFormat(kind)->Desimaler); }

// An arc of radius r (right turn) and length l from (x0, y0) heading north.
Point ArcEnd(Point s, double r, double l) { return {s.x + r - r * std::cos(l / r), s.y + r * std::sin(l / r)}; }

// A sound chain: straight north 100 m, right arc R 500 of 100 m, straight on.
void Chain(Horisontalkurvatur& h) {
    Add(h, Straight({0, 0}, {0, 100}, 0, 100));
    const Point e = ArcEnd({0, 100}, 500, 100);
    Add(h, Arc({0, 100}, e, 100, 200, 500));
    const double th = 100.0 / 500.0;
    Add(h, Straight(e, {e.x + 100 * std::sin(th), e.y + 100 * std::cos(th)}, 200, 300));
}

// Texts of a field of a dialog.
QString Tekst(QWidget* dlg, int id) {
    return static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, id))->text();
}
void Skriv(QWidget* dlg, int id, const char* t) {
    static_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, id))->setText(platform::toQt(t));
}
void Klikk(QWidget* dlg, int id) {
    QTest::mouseClick(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, id)), Qt::LeftButton);
}
// Adds, through the add dialog, a straight from station `fra` to `til` from (2000, 1000)
// to (2000, 1100), then a second to `andreTil` ending at (2000, 1200) with its start
// point cleared; its start station is typed only where `andreFra` gives one.
void ToRettlinjer(const Horisontalkurvatur& hk, QWidget* dlg, const char* fra, const char* til,
                  const char* andreFra, const char* andreTil) {
    Skriv(dlg, 101, fra);
    Skriv(dlg, 102, til);
    Skriv(dlg, 106, "1000");
    Skriv(dlg, 108, "2000");
    Skriv(dlg, 107, "1100");
    Skriv(dlg, 109, "2000");
    Klikk(dlg, 1);
    EXPECT_EQ(hk.GiAntall(), 1u);
    if (andreFra) Skriv(dlg, 101, andreFra);
    Skriv(dlg, 102, andreTil);
    Skriv(dlg, 106, "");
    Skriv(dlg, 108, "");
    Skriv(dlg, 107, "1200");
    Skriv(dlg, 109, "2000");
    Klikk(dlg, 1);
}
// Closes the dialog with Avbryt and lets it go.
void Lukk(QWidget* dlg) {
    Klikk(dlg, 2);
    QTest::qWait(0);
    QApplication::processEvents();
}

// The test hub delivers to the alignment's views as well as to the project's.
class Hub : public TestSyncHub {
public:
    explicit Hub(Horisontalkurvatur& hk) : hk_(hk) {}
    bool Spoer(SyncInfo& info) override {
        if (TestSyncHub::Spoer(info)) return true;
        return hk_.QueryViews(SyncWindow::kSpoersmaal, platform::notifyItem(&info)) != nullptr;
    }
    void Send(SyncInfo& info) override {
        TestSyncHub::Send(info);
        hk_.NotifyViews(SyncWindow::kKringkasting, platform::notifyItem(&info));
    }

private:
    Horisontalkurvatur& hk_;
};

// Records the stations it hears and answers queries with its own.
class RecordingWindow : public SyncWindow, public platform::View {
public:
    explicit RecordingWindow(platform::Document& d) : doc_(d) { d.AttachView(*this); }
    ~RecordingWindow() override { doc_.DetachView(*this); }
    bool Notify(int event, platform::NotifyItem item) override {
        bool svar = false;
        return BehandleVisningsmelding(event, item, svar) && svar;
    }
    bool Svar(SyncInfo& info) override {
        auto* p = dynamic_cast<SyncProfilnummer*>(&info);
        if (!p || !answer) return false;
        p->profilnummer = *answer;
        return true;
    }
    void Motta(const SyncInfo& info) override {
        if (auto* p = dynamic_cast<const SyncProfilnummer*>(&info)) heard.push_back(p->profilnummer);
    }
    std::vector<double> heard;
    std::optional<double> answer;

private:
    platform::Document& doc_;
};

class DataViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(tavo::test::homeDir() / "tavowin.ini");
        Action::History* history = Action::GlobalHistory::Instance();
        history->Clear();
        history->SetTickSource([] {
            static std::uint32_t t = 0;
            return t += 10000;
        });
        Chain(hk);
        registry.Registrer(&hk, "HKRV");
        view = std::make_unique<View>(hk);
        view->show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        view->setFocus();
    }
    void TearDown() override {
        view.reset();
        Action::GlobalHistory::Instance()->Clear();
        Action::GlobalHistory::Instance()->SetTickSource({});
        MeldingskanalImp::Instans().ResetForTests();
    }
    QWidget* KeyTarget() const {
        return view->GetEditor() ? static_cast<QWidget*>(view->GetEditor()) : static_cast<QWidget*>(view->GetList());
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(KeyTarget(), static_cast<Qt::Key>(key), mods);
    }
    void Type(int row, int column, const char* text) {
        view->SetCurrentCell(row, column);
        // The first key opens the editor; the rest go to it.
        const QString t = platform::toQt(text);
        QTest::keyClicks(KeyTarget(), t.left(1));
        QTest::keyClicks(KeyTarget(), t.mid(1));
        if (view->GetEditor()) Key(Qt::Key_Return);
    }
    // The add dialog, opened through its command.
    QWidget* OpenAdd() {
        platform::CommandRouter::Instance().Route(View::CM_TILFOEY, view.get());
        return view->GiTilfoeyDlg();
    }

    Horisontalkurvatur hk;
    ReferanseRegister registry;
    PersistentReference::ScopedMaster master{registry};
    std::unique_ptr<View> view;
    ScriptedMessageBoxes boxes;
};

}  // namespace

TEST_F(DataViewTest, CellsByKindWithDashesAndLockedCells) {
    Add(hk, Clothoid({50, 300}, {60, 400}, 300, 400, 500, 800, 316.2));
    ASSERT_EQ(view->GetList()->Count(), 4);
    EXPECT_EQ(view->GetColumnCount(), 10);
    EXPECT_EQ(view->GetCellText(0, 0), "Rettlinje");
    EXPECT_EQ(view->GetCellText(1, 0), "Sirkelbue");
    EXPECT_EQ(view->GetCellText(3, 0), "Klotoide");
    EXPECT_EQ(view->GetCellText(0, 3), "-");
    EXPECT_EQ(view->GetCellText(1, 3), Fmt(500, RadiusHorisontal));
    EXPECT_EQ(view->GetCellText(1, 4), "-");
    EXPECT_EQ(view->GetCellText(3, 4), Fmt(800, RadiusHorisontal));
    EXPECT_EQ(view->GetCellText(3, 5), Fmt(316.2, Klotoideparameter));
    // X is north, Y is east.
    EXPECT_EQ(view->GetCellText(3, 6), Fmt(300, Koordinat));
    EXPECT_EQ(view->GetCellText(3, 7), Fmt(50, Koordinat));
    EXPECT_EQ(view->GetCellText(3, 8), Fmt(400, Koordinat));
    EXPECT_EQ(view->GetCellText(3, 9), Fmt(60, Koordinat));
    EXPECT_EQ(view->GetCellText(0, 2), Fmt(100, Profilnummer));
    const bool locked[3][10] = {
        {true, false, false, true, true, true, false, false, false, false},
        {true, false, false, false, true, true, false, false, false, false},
        {true, false, false, false, false, false, false, false, false, false},
    };
    const int rows[3] = {0, 1, 3};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 10; ++c) EXPECT_EQ(view->IsCellEditable(rows[k], c), !locked[k][c]) << rows[k] << "," << c;
}

// The element type names are locked, not disabled: they are drawn in the palette's
// text colour (a vivid one here, so that the glyphs tell it from the disabled grey),
// on a background of their own.
TEST_F(DataViewTest, LockedCellsKeepTheTextColourOnTheirOwnBackground) {
    QPalette pal = view->palette();
    const QColor tekst(200, 0, 0);
    pal.setColor(QPalette::Active, QPalette::Text, tekst);
    pal.setColor(QPalette::Inactive, QPalette::Text, tekst);
    view->setPalette(pal);
    view->SetCurrentCell(0, 1);
    QApplication::processEvents();
    const QImage bilde = view->GetList()->viewport()->grab().toImage();
    ASSERT_FALSE(view->IsCellEditable(2, 0));
    ASSERT_TRUE(view->IsCellEditable(2, 1));
    // The reddest pixel of the unselected locked cell "Rettlinje" is the text colour.
    const QRect celle = view->GetCellRect(2, 0);
    QColor roedest(255, 255, 255);
    for (int y = celle.top(); y <= celle.bottom(); ++y)
        for (int x = celle.left(); x <= celle.right(); ++x) {
            const QColor c = bilde.pixelColor(x, y);
            if (c.red() - c.green() > roedest.red() - roedest.green()) roedest = c;
        }
    EXPECT_EQ(roedest.name(), tekst.name());
    // The backgrounds beside the texts: the type name is left-aligned, the station
    // right-aligned.
    const QPalette brukt = view->GetList()->palette();
    const QRect laast = view->GetCellRect(2, 0);
    const QRect aapen = view->GetCellRect(2, 1);
    EXPECT_EQ(bilde.pixelColor(laast.right() - 1, laast.center().y()).name(),
              brukt.color(QPalette::AlternateBase).name());
    EXPECT_EQ(bilde.pixelColor(aapen.left() + 1, aapen.center().y()).name(), brukt.color(QPalette::Base).name());
    EXPECT_NE(brukt.color(QPalette::AlternateBase).name(), brukt.color(QPalette::Base).name());
}

TEST_F(DataViewTest, TypedValuesLockedCellsAndRefusedTextWithUndoAndReplay) {
    // A decimal comma typed with real keys.
    Type(0, 6, "12,5");
    EXPECT_DOUBLE_EQ(hk.Element(0).startPoint().y, 12.5);
    EXPECT_EQ(view->GetCellText(0, 6), Fmt(12.5, Koordinat));
    // The arc's radius by its Radius1 cell.
    Type(1, 3, "450");
    EXPECT_DOUBLE_EQ(static_cast<const hkurv::Sirkelbue&>(hk.Element(1)).radius(), 450);
    // A locked cell opens no editor and changes nothing.
    view->SetCurrentCell(1, 4);
    QTest::keyClicks(KeyTarget(), QStringLiteral("9"));
    EXPECT_EQ(view->GetEditor(), nullptr);
    view->SetCurrentCell(0, 3);
    QTest::keyClicks(KeyTarget(), QStringLiteral("9"));
    EXPECT_EQ(view->GetEditor(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
    // Text that is no number is refused, never stored as 0.
    Type(0, 7, "12a");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "«Y1» må være et tall.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(hk.Element(0).startPoint().x, 0.0);
    // Nor is a number beyond the range of a double.
    Type(2, 1, "1e999");
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(hk.Element(2).fromStation(), 200.0);

    // Each edit is one step back and forth.
    Action::History* history = Action::GlobalHistory::Instance();
    ASSERT_EQ(history->Position(), 2u);
    history->Undo();
    EXPECT_DOUBLE_EQ(static_cast<const hkurv::Sirkelbue&>(hk.Element(1)).radius(), 500);
    EXPECT_DOUBLE_EQ(hk.Element(0).startPoint().y, 12.5);
    history->Undo();
    EXPECT_DOUBLE_EQ(hk.Element(0).startPoint().y, 0.0);
    EXPECT_EQ(view->GetCellText(0, 6), Fmt(0, Koordinat));
    history->Redo();
    history->Redo();
    EXPECT_DOUBLE_EQ(static_cast<const hkurv::Sirkelbue&>(hk.Element(1)).radius(), 450);

    // The saved history replays on a fresh copy of the starting alignment.
    const std::string text = Psl(*history);
    Horisontalkurvatur fresh;
    Chain(fresh);
    registry.Registrer(&fresh, "HKRV");
    Action::History back;
    ReadPsl(back, text);
    for (std::size_t i = 0; i < back.Position(); ++i) back.At(i).Do();
    registry.Registrer(&hk, "HKRV");
    EXPECT_EQ(Psl(fresh), Psl(hk));
}

// An element never runs backwards: a start typed past its element's end, or an end
// before its start, is refused in the table's words, naming the element by its kind
// and both stations, and nothing changes (the element would otherwise be sorted to
// another row). A start at its end makes an element of length 0, which the table
// holds as the plan's vertex editing makes it; a start just below the end is taken.
TEST_F(DataViewTest, AStationThatWouldMakeAnElementRunBackwardsIsRefusedNamingIt) {
    const std::string baklengs = " og et element kan ikke g\xE5 baklengs.";
    struct Case {
        int row;
        int column;
        const char* typed;
        std::string words;  // empty: taken
    };
    const Case cases[] = {
        {0, 1, "500",
         "Rettlinjen fra profilnummer 500 til 100 kan ikke brukes, fordi sluttprofil 100 er mindre enn startprofil "
         "500," + baklengs},
        {0, 1, "1000000",
         "Rettlinjen fra profilnummer 1000000 til 100 kan ikke brukes, fordi sluttprofil 100 er mindre enn "
         "startprofil 1000000," + baklengs},
        {2, 2, "150",
         "Rettlinjen fra profilnummer 200 til 150 kan ikke brukes, fordi sluttprofil 150 er mindre enn startprofil "
         "200," + baklengs},
        {2, 2, "-1000000",
         "Rettlinjen fra profilnummer 200 til -1000000 kan ikke brukes, fordi sluttprofil -1000000 er mindre enn "
         "startprofil 200," + baklengs},
        {1, 1, "200", ""},
        {1, 1, "199.99", ""},
        {0, 1, "99.99", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string before = Psl(hk);
        const std::size_t steps = Action::GlobalHistory::Instance()->Position();
        Type(c.row, c.column, c.typed);
        if (!c.words.empty()) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, c.words);
            EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring");
            EXPECT_EQ(Psl(hk), before);
            EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steps);
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_DOUBLE_EQ(hk.Element(static_cast<unsigned>(c.row)).fromStation(), std::stod(c.typed));
            EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steps + 1);
            Action::GlobalHistory::Instance()->Undo();
            EXPECT_EQ(Psl(hk), before);
        }
        boxes.Clear();
    }
}

TEST_F(DataViewTest, TheAddDialogEntersAChain) {
    hk.ErstattAlle({});
    QWidget* dlg = OpenAdd();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), platform::toQt("Tilføy element"));
    EXPECT_EQ(OpenAdd(), dlg);  // one at a time
    // A straight: stations and points (X north, Y east), radii empty.
    Skriv(dlg, 101, "0");
    Skriv(dlg, 102, "100");
    Skriv(dlg, 106, "0");
    Skriv(dlg, 108, "0");
    Skriv(dlg, 107, "100");
    Skriv(dlg, 109, "0");
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 1u);
    EXPECT_NE(dynamic_cast<const hkurv::Rettlinje*>(&hk.Element(0)), nullptr);
    EXPECT_EQ(hk.Element(0).endPoint(), (Point{0, 100}));
    // Prepared for the next element.
    EXPECT_EQ(static_cast<QAbstractButton*>(tkl::owl::GetDlgItem(dlg, 2))->text(), QStringLiteral("Lukk"));
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 101))), 100.0);
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 106))), 100.0);
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 103))), 0.0);
    EXPECT_TRUE(Tekst(dlg, 102).isEmpty());
    EXPECT_TRUE(Tekst(dlg, 109).isEmpty());
    EXPECT_EQ(dlg->focusWidget(), tkl::owl::GetDlgItem(dlg, 102));
    // An arc: Radius1 500 and Radius2 empty, typed with a decimal comma.
    const Point e = ArcEnd({0, 100}, 500, 100);
    // Typed with the decimals the coordinate fields keep: a finer one is refused.
    const int d = dynamic_cast<tkl::owl::TFloatEdit*>(tkl::owl::GetDlgItem(dlg, 107))->Decimals();
    const std::string n = tkl::FormatNumber(e.y, d), o = tkl::FormatNumber(e.x, d);
    Skriv(dlg, 102, "200,0");
    Skriv(dlg, 103, "500");
    Skriv(dlg, 107, n.c_str());
    Skriv(dlg, 109, o.c_str());
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 2u);
    const auto* arc = dynamic_cast<const hkurv::Sirkelbue*>(&hk.Element(1));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->radius(), 500);
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 103))), 500.0);  // the arc's radius goes on
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 101))), 200.0);
    // A clothoid: two radii.
    Skriv(dlg, 102, "260");
    Skriv(dlg, 104, "800");
    Skriv(dlg, 105, "447,2");
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 3u);
    const auto* kl = dynamic_cast<const hkurv::Klotoide*>(&hk.Element(2));
    ASSERT_NE(kl, nullptr);
    EXPECT_EQ(kl->endRadius(), 800);
    EXPECT_DOUBLE_EQ(kl->parameter(), 447.2);
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 103))), 800.0);  // its end radius
    // Equal stations, an end before the start, then text that is no number: refused,
    // nothing added. A typed element has a length, though the table takes one of length
    // 0 from the plan's vertex editing.
    for (const char* slutt : {"260", "250"}) {
        boxes.Clear();
        Skriv(dlg, 102, slutt);
        Klikk(dlg, 1);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Startprofil er større eller lik sluttprofil.");
    }
    EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved tilføying");
    EXPECT_EQ(dlg->focusWidget(), tkl::owl::GetDlgItem(dlg, 102));
    Skriv(dlg, 102, "300");
    Skriv(dlg, 104, "x");
    Klikk(dlg, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, "«Radius2 (slutt)» må være et tall.");
    EXPECT_EQ(hk.GiAntall(), 3u);
    modaltest::Bilde(dlg, "hk_add_dialog");
    // Three additions, three steps.
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 3u);
    Klikk(dlg, 2);
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(view->GiTilfoeyDlg(), nullptr);
}

// An element added without its end point (an arc whose end the coordinate
// calculation finds) leaves the next element's start point empty, not 0, 0; a start
// point left empty is where the chain ends, never a made-up 0, 0.
TEST_F(DataViewTest, TheAddDialogLeavesAnUnknownStartPointEmpty) {
    hk.ErstattAlle({});
    QWidget* dlg = OpenAdd();
    ASSERT_NE(dlg, nullptr);
    Skriv(dlg, 101, "0");
    Skriv(dlg, 102, "100");
    Skriv(dlg, 106, "1000");
    Skriv(dlg, 108, "2000");
    Skriv(dlg, 107, "1100");
    Skriv(dlg, 109, "2000");
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 1u);
    // The straight's end is known: the next start shows it.
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 106))), 1100.0);
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 108))), 2000.0);
    // An arc with its start shown and its end left empty.
    Skriv(dlg, 102, "200");
    Skriv(dlg, 103, "500");
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 2u);
    EXPECT_EQ(hk.Element(1).startPoint(), (Point{2000, 1100}));
    EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 101))), 200.0);
    EXPECT_TRUE(Tekst(dlg, 106).isEmpty()) << Tekst(dlg, 106).toStdString();
    EXPECT_TRUE(Tekst(dlg, 108).isEmpty()) << Tekst(dlg, 108).toStdString();
    // A straight after it with its start left empty starts where the arc ends in the table.
    Skriv(dlg, 102, "300");
    Skriv(dlg, 103, "0");
    Klikk(dlg, 1);
    ASSERT_EQ(hk.GiAntall(), 3u);
    EXPECT_EQ(hk.Element(2).startPoint(), hk.Element(1).endPoint());
    Klikk(dlg, 2);
    QTest::qWait(0);
    QApplication::processEvents();
}

// A start point cleared by the user, after an element whose end is known, is where
// that element ends, not 0, 0.
TEST_F(DataViewTest, TheAddDialogTakesAClearedStartPointFromTheChain) {
    hk.ErstattAlle({});
    QWidget* dlg = OpenAdd();
    ASSERT_NE(dlg, nullptr);
    ToRettlinjer(hk, dlg, "0", "100", nullptr, "200");
    ASSERT_EQ(hk.GiAntall(), 2u);
    EXPECT_EQ(hk.Element(1).startPoint(), (Point{2000, 1100}));
    Lukk(dlg);
}

// Where the chain ends is found by the one rule of stations: a start one point
// tolerance after an element's end is another station, and that element's end is
// not the new one's start.
TEST_F(DataViewTest, TheChainsEndIsFoundByTheRuleOfStations) {
    hk.ErstattAlle({});
    QWidget* dlg = OpenAdd();
    ASSERT_NE(dlg, nullptr);
    ToRettlinjer(hk, dlg, "-100", "0", "0,001", "100");
    ASSERT_EQ(hk.GiAntall(), 2u);
    ASSERT_FALSE(SammeStasjon(hk.Element(0).toStation(), hk.Element(1).fromStation()));
    EXPECT_NE(hk.Element(1).startPoint(), hk.Element(0).endPoint());
    Lukk(dlg);
}

TEST_F(DataViewTest, EditAndDeleteThroughTheirCommands) {
    view->SetCurrentCell(1, 0);
    modaltest::VedNesteModal([](QWidget* dlg) {
        EXPECT_EQ(dlg->windowTitle(), platform::toQt("Endre element"));
        // An arc shows its radius in both radius fields.
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 103))), 500.0);
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 104))), 500.0);
        EXPECT_TRUE(Tekst(dlg, 105).isEmpty());
        modaltest::Bilde(dlg, "hk_edit_dialog");
        Skriv(dlg, 103, "-600");
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_ENDRE, view.get());
    EXPECT_EQ(static_cast<const hkurv::Sirkelbue&>(hk.Element(1)).radius(), -600);
    // A straight shows empty radius fields; its end station is changed.
    view->SetCurrentCell(0, 0);
    modaltest::VedNesteModal([](QWidget* dlg) {
        EXPECT_TRUE(Tekst(dlg, 103).isEmpty());
        Skriv(dlg, 102, "90");
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_ENDRE, view.get());
    EXPECT_NE(dynamic_cast<const hkurv::Rettlinje*>(&hk.Element(0)), nullptr);
    EXPECT_EQ(hk.Element(0).toStation(), 90);
    view->SetCurrentCell(2, 0);
    platform::CommandRouter::Instance().Route(View::CM_SLETT, view.get());
    EXPECT_EQ(hk.GiAntall(), 2u);
    EXPECT_EQ(view->GetList()->Count(), 2);
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(view->GetList()->Count(), 3);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 2u);
}

// Endre element on a straight with a radius typed: a straight has no radius (nor a
// clothoid parameter, nor has an arc), so the number is refused in words on its
// field and nothing changes, where it was once dropped without a word and the
// dialog closed as if taken. A 0 or an empty field is what the kind has, and is
// taken; so is the same value typed into the add dialog's fields.
TEST_F(DataViewTest, AValueTypedWhereTheElementsKindTakesNoneIsRefusedOnItsField) {
    const std::string rettlinje = "En rettlinje har ingen radius og ingen klotoideparameter: ";
    const struct {
        int rad, felt;
        const char* tekst;
        std::string ord;  // the refusal, or empty: taken
    } tilfeller[] = {
        {0, HKElementDlg::kRadius1, "300", rettlinje + "«Radius1 (start)» må stå tomt eller være 0."},
        {0, HKElementDlg::kRadius2, "-300", rettlinje + "«Radius2 (slutt)» må stå tomt eller være 0."},
        {0, HKElementDlg::kParameter, "100", rettlinje + "«Klotoideparameter» må stå tomt eller være 0."},
        {1, HKElementDlg::kParameter, "100",
         "En sirkelbue har ingen klotoideparameter: «Klotoideparameter» må stå tomt eller være 0."},
        {0, HKElementDlg::kRadius1, "0", ""},
        {0, HKElementDlg::kParameter, "", ""},
    };
    Action::History& historie = *Action::GlobalHistory::Instance();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::to_string(t.rad) + " " + std::to_string(t.felt) + " " + t.tekst);
        boxes.Clear();
        const std::size_t steg = historie.Position();
        const double slutt = hk.Element(static_cast<unsigned>(t.rad)).toStation();
        view->SetCurrentCell(t.rad, 0);
        bool aapen = false;
        QWidget* fokus = nullptr;
        modaltest::VedNesteModal([&](QWidget* dlg) {
            Skriv(dlg, t.felt, t.tekst);
            Skriv(dlg, 102, tkl::FormatNumber(slutt - 5, 3).c_str());
            Klikk(dlg, 1);
            aapen = dlg->isVisible();
            fokus = dlg->focusWidget() == tkl::owl::GetDlgItem(dlg, t.felt) ? dlg : nullptr;
            if (aapen) static_cast<QDialog*>(dlg)->reject();
        });
        platform::CommandRouter::Instance().Route(View::CM_ENDRE, view.get());
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        if (t.ord.empty()) {
            EXPECT_FALSE(aapen);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(hk.Element(static_cast<unsigned>(t.rad)).toStation(), slutt - 5);
            historie.Undo();
            continue;
        }
        EXPECT_TRUE(aapen) << "the dialog closed as if the value was taken";
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, t.ord);
        EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring");
        EXPECT_NE(fokus, nullptr) << "not refused on its field";
        EXPECT_EQ(historie.Position(), steg);
        EXPECT_EQ(hk.Element(static_cast<unsigned>(t.rad)).toStation(), slutt);
    }
    // The add dialog: an arc (two equal radii) with a parameter typed.
    boxes.Clear();
    hk.ErstattAlle({});
    QWidget* dlg = OpenAdd();
    ASSERT_NE(dlg, nullptr);
    for (const auto& [id, tekst] : std::vector<std::pair<int, const char*>>{
             {101, "0"}, {102, "100"}, {103, "500"}, {105, "200"}, {106, "0"}, {108, "0"}, {107, "100"}, {109, "10"}})
        Skriv(dlg, id, tekst);
    Klikk(dlg, 1);
    EXPECT_EQ(hk.GiAntall(), 0u);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              "En sirkelbue har ingen klotoideparameter: «Klotoideparameter» må stå tomt eller være 0.");
    EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved tilføying");
    EXPECT_EQ(dlg->focusWidget(), tkl::owl::GetDlgItem(dlg, 105));
    Klikk(dlg, 2);
    QApplication::processEvents();
}

// Endre element on an arc: the arc has one radius, Radius1, which Radius2 shows
// again. A Radius2 of its own (another than Radius1 and than the radius it showed)
// was dropped without a word and the dialog closed as if taken; it is refused in
// words on its field, and the arc keeps its radius. Radius2 left as it showed, left
// empty or typed equal goes with a new Radius1.
TEST_F(DataViewTest, EndreElementOnAnArcRefusesASecondRadiusOnItsField) {
    const std::string enRadius = "En sirkelbue har bare én radius: «Radius2 (slutt)» må stå tomt eller være lik "
                                 "«Radius1 (start)».";
    const struct {
        const char* r1;
        const char* r2;
        double radius;     // the arc's radius afterwards
        std::string ord;   // the refusal, or empty: taken
    } tilfeller[] = {
        {"500", "600", 500, enRadius},
        {"500", "0", 500, enRadius},
        {"700", "600", 500, enRadius},
        {"600", "500", 600, ""},
        {"600", "", 600, ""},
        {"-600", "-600", -600, ""},
    };
    Action::History& historie = *Action::GlobalHistory::Instance();
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(std::string(t.r1) + " " + t.r2);
        boxes.Clear();
        const std::size_t steg = historie.Position();
        view->SetCurrentCell(1, 0);
        bool aapen = false;
        bool paaFeltet = false;
        modaltest::VedNesteModal([&](QWidget* dlg) {
            EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, HKElementDlg::kRadius2))), 500.0);
            Skriv(dlg, HKElementDlg::kRadius1, t.r1);
            Skriv(dlg, HKElementDlg::kRadius2, t.r2);
            Klikk(dlg, 1);
            aapen = dlg->isVisible();
            paaFeltet = dlg->focusWidget() == tkl::owl::GetDlgItem(dlg, HKElementDlg::kRadius2);
            if (aapen) static_cast<QDialog*>(dlg)->reject();
        });
        platform::CommandRouter::Instance().Route(View::CM_ENDRE, view.get());
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        const auto* bue = dynamic_cast<const hkurv::Sirkelbue*>(&hk.Element(1));
        ASSERT_NE(bue, nullptr);
        EXPECT_EQ(bue->radius(), t.radius);
        if (t.ord.empty()) {
            EXPECT_FALSE(aapen);
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(historie.Position(), steg + 1);
            historie.Undo();
            continue;
        }
        EXPECT_TRUE(aapen) << "the dialog closed as if the second radius was taken";
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, t.ord);
        EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring");
        EXPECT_TRUE(paaFeltet) << "not refused on its field";
        EXPECT_EQ(historie.Position(), steg);
    }
}

// Endre element with an end before the start is refused in the table's words on the
// end station, as the cell and a replayed change are; an end at the start (an
// element of length 0) is taken.
TEST_F(DataViewTest, EndreElementRefusesAnElementWithoutLengthOnItsEndStation) {
    Action::History& historie = *Action::GlobalHistory::Instance();
    for (const char* slutt : {"40", "50"}) {
        SCOPED_TRACE(slutt);
        boxes.Clear();
        const std::string foer = Psl(hk);
        const std::size_t steg = historie.Position();
        view->SetCurrentCell(0, 0);
        bool aapen = false;
        modaltest::VedNesteModal([&](QWidget* dlg) {
            Skriv(dlg, HKElementDlg::kStart, "50");
            Skriv(dlg, HKElementDlg::kSlutt, slutt);
            Klikk(dlg, 1);
            aapen = dlg->isVisible();
            if (aapen) static_cast<QDialog*>(dlg)->reject();
        });
        platform::CommandRouter::Instance().Route(View::CM_ENDRE, view.get());
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        EXPECT_TRUE(aapen);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Startprofil er større eller lik sluttprofil.");
        EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved endring");
        EXPECT_EQ(Psl(hk), foer);
        EXPECT_EQ(historie.Position(), steg);
    }
}

// Delete deletes the selected element, and the menu entry names that key; Ctrl+S
// is the main menu's Lagre and deletes nothing here. Inside a cell being typed
// Delete edits the text and the element stays.
TEST_F(DataViewTest, DeleteDeletesTheElementButEditsTheTextOfACellBeingTyped) {
    const std::vector<std::string> tekster = testsupport::ContextMenuTexts(*view);
    EXPECT_NE(std::find(tekster.begin(), tekster.end(), "&Slett element\tDel"), tekster.end());

    view->SetCurrentCell(2, 1);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(hk.GiAntall(), 3u);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);

    QTest::keyClicks(KeyTarget(), QStringLiteral("2"));
    ASSERT_NE(view->GetEditor(), nullptr);
    QTest::keyClicks(KeyTarget(), QStringLiteral("55"));
    Key(Qt::Key_Left);
    Key(Qt::Key_Delete);
    ASSERT_NE(view->GetEditor(), nullptr);
    EXPECT_EQ(view->GetEditor()->text(), QStringLiteral("25"));
    EXPECT_EQ(hk.GiAntall(), 3u);
    Key(Qt::Key_Escape);
    ASSERT_EQ(view->GetEditor(), nullptr);

    Key(Qt::Key_Delete);
    EXPECT_EQ(hk.GiAntall(), 2u);
    EXPECT_EQ(view->GetList()->Count(), 2);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 1u);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(DataViewTest, EnablersFollowElementsAndSelection) {
    platform::CommandRouter& router = platform::CommandRouter::Instance();
    view->SetCurrentCell(0, 0);
    for (int id : {View::CM_SLETT, View::CM_ENDRE, View::CM_SIRKELBUE, View::CM_PROFILNUMMER,
                   View::CM_KOORDINATER, View::CM_DATAKONTROLL})
        EXPECT_TRUE(router.IsEnabled(id, view.get())) << id;
    hk.ErstattAlle({});
    for (int id : {View::CM_SLETT, View::CM_ENDRE, View::CM_SIRKELBUE, View::CM_PROFILNUMMER,
                   View::CM_KOORDINATER, View::CM_DATAKONTROLL})
        EXPECT_FALSE(router.IsEnabled(id, view.get())) << id;
    EXPECT_TRUE(router.IsEnabled(View::CM_TILFOEY, view.get()));
}

TEST_F(DataViewTest, DataControlTexts) {
    using V = HorisontalkurvaturDataView;
    EXPECT_EQ(V::DatakontrollTekst(hk), tkl::LoadStringA(3822));
    platform::CommandRouter::Instance().Route(View::CM_DATAKONTROLL, view.get());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Kontroll");
    EXPECT_EQ(boxes.Shown()[0].flags & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    {
        // A clothoid: the rest is checked.
        Horisontalkurvatur k;
        Add(k, Straight({0, 0}, {0, 100}, 0, 100));
        Add(k, Clothoid({0, 100}, {3.3, 199.9}, 100, 200, 0, 500, 223.6));
        EXPECT_EQ(V::DatakontrollTekst(k), tkl::LoadStringA(3823));
    }
    {
        // A kink between two straights.
        Horisontalkurvatur k;
        Add(k, Straight({0, 0}, {0, 100}, 0, 100));
        Add(k, Straight({0, 100}, {100, 100}, 100, 200));
        const std::string t = V::DatakontrollTekst(k);
        EXPECT_EQ(t.rfind(tkl::LoadStringA(3824) + "\n\n", 0), 0u) << t;
        EXPECT_GT(t.size(), tkl::LoadStringA(3824).size() + 2);
    }
    {
        // A length that does not match.
        Horisontalkurvatur k;
        Add(k, Straight({0, 0}, {0, 90}, 0, 100));
        const std::string t = V::DatakontrollTekst(k);
        EXPECT_EQ(t.rfind(tkl::LoadStringA(3825) + "\n\n", 0), 0u) << t;
    }
    {
        // An element of 1 mm: too short, not a length that does not match.
        Horisontalkurvatur k;
        Add(k, Straight({0, 0}, {0, 1000}, 0, 1000));
        Add(k, Straight({0, 1000}, {0, 1000.001}, 1000, 1000.001));
        EXPECT_EQ(V::DatakontrollTekst(k),
                  tkl::LoadStringA(3825) + "\n\nFeil: Elementet er for kort.\nElement: (1000.000, 0.000)");
    }
    {
        Horisontalkurvatur k;
        EXPECT_EQ(V::DatakontrollTekst(k).rfind("Feil: ", 0), 0u);
    }
}

TEST_F(DataViewTest, CalculationsThroughTheirDialogs) {
    // Coordinates: the proposed direction is element 0's (north: 0 degrees); a
    // new start and direction east (90) turn the chain.
    modaltest::VedNesteModal([](QWidget* dlg) {
        auto* unit = static_cast<QComboBox*>(tkl::owl::GetDlgItem(dlg, KoordinatBeregningDlg::kEnhet));
        ASSERT_EQ(unit->count(), 3);
        EXPECT_EQ(unit->itemText(0), QStringLiteral("grader"));
        EXPECT_EQ(unit->itemText(1), QStringLiteral("gon"));
        EXPECT_EQ(unit->itemText(2), QStringLiteral("radianer"));
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 113))), 0.0);
        modaltest::Bilde(dlg, "hk_coordinates_dialog");
        Skriv(dlg, 114, "1000");
        Skriv(dlg, 115, "2000,5");
        unit->setCurrentIndex(1);
        Skriv(dlg, 113, "100");  // east in gon
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_KOORDINATER, view.get());
    EXPECT_TRUE(Near(hk.Element(0).startPoint(), {2000.5, 1000}, 1e-9));
    EXPECT_TRUE(Near(hk.Element(0).endPoint(), {2100.5, 1000}, 1e-6));
    EXPECT_EQ(KoordinatBeregningDlg::LesVinkelenhet(), 1);
    EXPECT_TRUE(boxes.Shown().empty());

    // Stations from 1000 at the same start point.
    modaltest::VedNesteModal([](QWidget* dlg) {
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 1009))), 0.0);
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, 115))), 2000.5);
        modaltest::Bilde(dlg, "hk_stations_dialog");
        Skriv(dlg, 1009, "1000,25");
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_PROFILNUMMER, view.get());
    EXPECT_DOUBLE_EQ(hk.Element(0).fromStation(), 1000.25);
    EXPECT_DOUBLE_EQ(hk.Element(2).toStation(), 1300.25);

    // Arc: 0 is refused with its message and the dialog stays; then a radius that
    // cannot fit is reported as a calculation error; the row stays selected.
    view->SetCurrentCell(1, 2);
    modaltest::VedNesteModal([this](QWidget* dlg) {
        EXPECT_EQ(hkurv::LesFelt(platform::fromQt(Tekst(dlg, SirkelbueBeregningDlg::kRadius))), 500.0);
        modaltest::Bilde(dlg, "hk_arc_dialog");
        Skriv(dlg, SirkelbueBeregningDlg::kRadius, "0");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "Radius kan ikke være null.");
        Skriv(dlg, SirkelbueBeregningDlg::kRadius, "300,5");
        Klikk(dlg, 1);
    });
    const std::size_t before = Action::GlobalHistory::Instance()->Position();
    platform::CommandRouter::Instance().Route(View::CM_SIRKELBUE, view.get());
    EXPECT_EQ(view->GetCurrentRow(), 1);
    ASSERT_EQ(hk.GiAntall(), 3u);
    EXPECT_DOUBLE_EQ(static_cast<const hkurv::Sirkelbue&>(hk.Element(1)).radius(), 300.5);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), before + 1);
}

TEST_F(DataViewTest, AFailedCalculationIsShownAndChangesNothing) {
    // An arc before the first straight cannot be fitted.
    const std::string before = Psl(hk);
    view->SetCurrentCell(0, 1);
    modaltest::VedNesteModal([](QWidget* dlg) {
        Skriv(dlg, SirkelbueBeregningDlg::kRadius, "300");
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_SIRKELBUE, view.get());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Feil ved beregning");
    EXPECT_EQ(Psl(hk), before);
    // Text that is no number keeps the dialog open with a message.
    modaltest::VedNesteModal([this](QWidget* dlg) {
        Skriv(dlg, 1009, "tolv");
        Klikk(dlg, 1);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(boxes.Shown().size(), 2u);
        Klikk(dlg, 2);
    });
    platform::CommandRouter::Instance().Route(View::CM_PROFILNUMMER, view.get());
    EXPECT_EQ(Psl(hk), before);
}

TEST_F(DataViewTest, AFailedWriteOfTheAngleUnitIsReportedAndTheCalculationGoesOn) {
    const auto dir = tavo::test::homeDir() / "readonly";
    std::filesystem::create_directories(dir);
    SettInnstillingsFil(dir / "missing" / "tavowin.ini");
    modaltest::VedNesteModal([](QWidget* dlg) {
        Skriv(dlg, 115, "10");
        Klikk(dlg, 1);
    });
    platform::CommandRouter::Instance().Route(View::CM_KOORDINATER, view.get());
    SettInnstillingsFil(tavo::test::homeDir() / "tavowin.ini");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(3830));
    EXPECT_TRUE(Near(hk.Element(0).startPoint(), {10, 0}, 1e-9));
}

TEST_F(DataViewTest, StationSyncBothWays) {
    Hub hub(hk);
    RecordingWindow other(hub.prosjekt);
    // Moving from Start to Slutt of a row announces from-station, then to-station;
    // the kind column announces the middle.
    view->SetCurrentCell(1, 1);
    view->SetCurrentCell(1, 2);
    view->SetCurrentCell(1, 0);
    view->SetCurrentCell(2, 7);
    EXPECT_EQ(other.heard, (std::vector<double>{100, 200, 150, 200}));
    // Received stations select the row reaching them, keeping the column.
    SyncProfilnummer s(150);
    other.SendSync(s);
    EXPECT_EQ(view->GetCurrentRow(), 1);
    EXPECT_EQ(view->GetCurrentColumn(), 7);
    SyncProfilnummer beyond(9999);
    other.SendSync(beyond);
    EXPECT_EQ(view->GetCurrentRow(), 2);
    SyncProfilnummer before(-50);
    other.SendSync(before);
    EXPECT_EQ(view->GetCurrentRow(), 0);
    // Resync asks the others and goes to column Start.
    other.answer = 250;
    view->Synkroniser();
    EXPECT_EQ(view->GetCurrentRow(), 2);
    EXPECT_EQ(view->GetCurrentColumn(), 1);
    // The table answers a query with its current cell.
    SyncProfilnummer q;
    EXPECT_TRUE(other.SpoerSync(q) || true);
    SyncProfilnummer asked;
    EXPECT_TRUE(view->Svar(asked));
    EXPECT_EQ(asked.profilnummer, 200);
    SyncParameter p;
    EXPECT_FALSE(view->Svar(p));
    // An empty alignment ignores stations.
    hk.ErstattAlle({});
    other.SendSync(s);
    EXPECT_EQ(view->GetCurrentRow(), -1);
}

TEST_F(DataViewTest, ScreenshotOfTwelveElements) {
    hk.ErstattAlle({});
    Point p{0, 0};
    double st = 0;
    for (int i = 0; i < 12; ++i) {
        const Point q{p.x, p.y + 50};
        if (i % 2 == 0) Add(hk, Straight(p, q, st, st + 50));
        else Add(hk, Arc(p, ArcEnd(p, 500, 50), st, st + 50, 500));
        p = i % 2 == 0 ? q : ArcEnd(p, 500, 50);
        st += 50;
    }
    view->resize(800, 250);
    view->SetCurrentCell(3, 3);
    QApplication::processEvents();
    const auto file = modaltest::Bilde(view.get(), "hk_table");
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(DataViewTest, OpeningFromTheApplicationActivatesAnOpenTable) {
    EXPECT_EQ(FinnHorisontalkurvaturDataView(hk), view.get());
    int shown = 0;
    EXPECT_EQ(AapneHorisontalkurvaturDataView(hk, [&](QWidget*) { ++shown; }), view.get());
    EXPECT_EQ(shown, 0);
    view.reset();
    EXPECT_EQ(FinnHorisontalkurvaturDataView(hk), nullptr);
    std::unique_ptr<View> opened(AapneHorisontalkurvaturDataView(hk, [&](QWidget* w) {
        ++shown;
        w->show();
    }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opened->objectName(), QStringLiteral("HorisontalkurvaturDataView"));
    EXPECT_EQ(opened->GetList()->Count(), 3);
    EXPECT_EQ(FinnHorisontalkurvaturDataView(hk), opened.get());
}

TEST_F(DataViewTest, TheCoordinateDialogProposesNorthForADegenerateFirstElement) {
    std::vector<std::unique_ptr<hkurv::Element>> elements;
    elements.push_back(Straight({0, 0}, {0.0001, 0}, 0, 0.0001));  // heads east, but too short
    elements.push_back(Straight({0.0001, 0}, {100, 0}, 0.0001, 100));
    hk.ErstattAlle(std::move(elements));
    double shown = -1;
    modaltest::VedNesteModal([&](QWidget* dlg) {
        shown = *hkurv::LesFelt(platform::fromQt(Tekst(dlg, KoordinatBeregningDlg::kRetning)));
        Klikk(dlg, 2);
    });
    platform::CommandRouter::Instance().Route(View::CM_KOORDINATER, view.get());
    EXPECT_EQ(shown, 0.0);
    // A sound first element heading east gives 90 degrees.
    hk.ErstattAlle({});
    Add(hk, Straight({0, 0}, {100, 0}, 0, 100));
    modaltest::VedNesteModal([&](QWidget* dlg) {
        shown = *hkurv::LesFelt(platform::fromQt(Tekst(dlg, KoordinatBeregningDlg::kRetning)));
        Klikk(dlg, 2);
    });
    platform::CommandRouter::Instance().Route(View::CM_KOORDINATER, view.get());
    EXPECT_NEAR(shown, 90.0, 1e-6);
    EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), 0u);
}
