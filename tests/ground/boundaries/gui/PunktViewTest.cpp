// The point views of the five boundary kinds as the boundaries make them: their
// names, columns and sizes; values typed into cells with real keys, refusals with
// each kind's message, undo; the centre row of the chained kinds; the nearest-row
// rules and the synchronisation on the current cross-section point.

#include "tests/ground/boundaries/BoundaryTestSupport.h"
#include "tests/ground/boundaries/gui/PunktViewFixture.h"
#include "tests/support/ContextMenuTexts.h"

#include "platform/gui/CommandRouter.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

using namespace punktview;

// Checks the point views against the tables behind them: what the cells show, what typed values
// do, and how the current row follows and announces a cross-section point. Skriv sends typed text
// to the list or its open editor, and Tilstand compares the five tables before and after. The
// synchronisation tests add a second window, annet, on a document of its own, and the fixture's
// hub carries points between it and the view under test. The rules for the nearest row are tested
// first on plain numbers and then through the views.
class PunktViewTabellTest : public PunktViewTest {
protected:
    // The five tables as text, to see that a refusal changed nothing and an undo
    // gave everything back.
    std::string Tilstand() const {
        // The five bodies are joined in a fixed order, so two states can be compared as one text,
        // and a change that reached another kind's table would show too.
        return boundarytest::BodyOf(*kart->GiTabell()) + boundarytest::BodyOf(*bordybde->GiTabell()) +
               boundarytest::BodyOf(*nivellement->GiTabell()) + boundarytest::BodyOf(*skraamaal->GiTabell()) +
               boundarytest::BodyOf(*waterstang->GiTabell());
    }
    // The receiver of the keys changes while a cell is typed into: the list until an editor is
    // open, then the editor. Skriv therefore sends one character at a time and asks again before
    // the next.
    static QWidget* Tastemaal(TabellViewBase* v) {
        return v->GetEditor() ? static_cast<QWidget*>(v->GetEditor()) : static_cast<QWidget*>(v->GetList());
    }
    // Types the text over a cell with real keys and Enter.
    static void Skriv(TabellViewBase* v, int rad, int kolonne, const char* tekst) {
        v->SetCurrentCell(rad, kolonne);
        for (QChar c : platform::toQt(tekst)) QTest::keyClicks(Tastemaal(v), QString(c));
        QTest::keyClick(Tastemaal(v), Qt::Key_Return);
    }
};

TEST_F(PunktViewTabellTest, EachBoundaryMakesItsKindsViewOnItsTable) {
    struct Tilfelle {
        KorrigertLagskille* lagskille;
        const char* navn;
        std::vector<std::string> overskrifter;
        QSize stoerrelse;
        std::vector<std::string> rad0;
    };
    const std::vector<Tilfelle> tilfeller{
        {kart.get(), "KartLagskilleTabellView", {"Avstand", "Høyde"}, {150, 150}, {"-5.00", "101.000"}},
        {bordybde.get(), "BordybdeLagskilleTabellView", {"Avstand", "Dybde"}, {150, 150}, {"-2.00", "1.50"}},
        {nivellement.get(), "NivellementLagskilleTabellView", {"Instr.høyde", "Avstand", "Avlesning"}, {150, 150},
         {"101.500", "-3.00", "1.200"}},
        {skraamaal.get(), "SkraamaalLagskilleTabellView", {"Skråmål", "Stigning"}, {180, 150}, {"2.00", ""}},
        {waterstang.get(), "WaterstangLagskilleTabellView", {"Avstand", "Høyde"}, {180, 150}, {"3.00", "-0.500"}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // Made directly and not through Vis, so the size is read before the window is shown. v
        // keeps the ownership; view is a typed pointer to the same object.
        std::unique_ptr<platform::View> v = t.lagskille->LagTabellView();
        auto* view = dynamic_cast<TabellViewBase*>(v.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName().toStdString(), t.navn);
        EXPECT_EQ(view->GetDocument(), t.lagskille->GiDokument());
        EXPECT_EQ(view->size(), t.stoerrelse);
        EXPECT_EQ(view->GetHelpContext(), 172);
        // The view is not shown in this test, so the window is set up by hand before the columns
        // are read.
        view->SetupWindow();
        EXPECT_TRUE(view->ShowsUnits());
        ASSERT_EQ(view->GetColumnCount(), static_cast<int>(t.overskrifter.size()));
        for (int c = 0; c < view->GetColumnCount(); ++c) {
            EXPECT_EQ(view->GetColumn(c)->GetHeading(), t.overskrifter[static_cast<std::size_t>(c)]);
            EXPECT_TRUE(view->IsCellEditable(0, c));
            // The number formats decide the decimals; the values are those of row 0.
            if (!t.rad0[static_cast<std::size_t>(c)].empty()) {
                EXPECT_DOUBLE_EQ(std::stod(view->GetCellText(0, c)), std::stod(t.rad0[static_cast<std::size_t>(c)]));
            }
        }
    }
}

TEST_F(PunktViewTabellTest, ValuesTypedIntoCellsChangeThePointOrShowTheKindsMessage) {
    struct Tilfelle {
        const char* beskrivelse;
        KorrigertLagskille* lagskille;
        int rad, kolonne;
        const char* tekst;
        const char* melding;  // nullptr: accepted
        const char* tittel;
        std::function<void()> sjekk;
    };
    const char* likAvstand = "Punkt er allerede registrert i samme avstand!";
    const char* skraaFeil = "Skråmål kan ikke være mindre enn 1 cm.";
    const char* stangFeil = "Avstand kan ikke være mindre enn 1 cm.";
    auto& k = *kart->GiTabell();
    auto& b = *bordybde->GiTabell();
    auto& n = *nivellement->GiTabell();
    auto& s = *skraamaal->GiTabell();
    auto& w = *waterstang->GiTabell();
    // Offsets decide the order of the map: when -5 in row 0 becomes 6, the points are 0, 4, 6 and
    // the changed one is element 2. Offset 0 is refused because row 1 has it. Depth 0 is accepted
    // while -0,5 is not, and 0,004 is 4 mm, under the limit of 1 cm. Row 2 of the slope and row 1
    // of the rod are centre rows, where column 1 holds the centre-line height.
    const std::vector<Tilfelle> tilfeller{
        {"map height, decimal comma", kart.get(), 1, 1, "100,25", nullptr, nullptr,
         [&] { EXPECT_EQ(k.Element(1).y, 100.25); }},
        {"map offset moves the point", kart.get(), 0, 0, "6", nullptr, nullptr,
         [&] { EXPECT_EQ(k.Element(2).x, 6.0); }},
        {"map offset of another point", kart.get(), 0, 0, "0", likAvstand, "Feil i inntasting", {}},
        {"map text that is no number", kart.get(), 0, 1, "x", "«Høyde» må være et tall.", "Verdikontroll", {}},
        {"negative depth", bordybde.get(), 1, 1, "-0,5", "Avstand må være unik og dybde må være positiv.",
         "Verdikontroll", {}},
        {"depth 0", bordybde.get(), 1, 1, "0", nullptr, nullptr, [&] { EXPECT_EQ(b.Element(1).y, 0.0); }},
        {"levelling instrument height", nivellement.get(), 0, 0, "102", nullptr, nullptr,
         [&] { EXPECT_EQ(n.Element(0).instrumenthoeyde, 102.0); }},
        {"levelling reading", nivellement.get(), 1, 2, "1,5", nullptr, nullptr,
         [&] { EXPECT_EQ(n.Element(1).avlesning, 1.5); }},
        {"levelling offset of another point", nivellement.get(), 0, 1, "4", likAvstand, "Feil i inntasting", {}},
        {"slope length under a centimetre", skraamaal.get(), 3, 0, "0,004", skraaFeil, "Feil i inntasting", {}},
        {"slope gradient", skraamaal.get(), 3, 1, "0,5", nullptr, nullptr,
         [&] { EXPECT_EQ(s.Element(3).Stigning, 0.5); }},
        {"slope cell, no number", skraamaal.get(), 0, 1, "abc", "«Stigning» må være et tall.", "Verdikontroll", {}},
        {"rod distance under a centimetre", waterstang.get(), 2, 0, "0,004", stangFeil, "Feil i inntasting", {}},
        {"rod centre-line height", waterstang.get(), 1, 1, "12,5", nullptr, nullptr,
         [&] { EXPECT_EQ(w.GiSenterhoeyde(), 12.5); }},
        {"rod centre-line height 0 is a height", waterstang.get(), 1, 1, "0", nullptr, nullptr,
         [&] { EXPECT_EQ(w.GiSenterhoeyde(), 0.0); }},
        {"rod centre-line height, no number", waterstang.get(), 1, 1, "x", "«Høyde» må være et tall.", "Verdikontroll", {}},
        {"slope centre-line height, no number", skraamaal.get(), 2, 1, "-", "«Stigning» må være et tall.", "Verdikontroll", {}},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.beskrivelse);
        auto view = Vis<TabellViewBase>(*t.lagskille);
        ASSERT_TRUE(view);
        boxes.Clear();
        const std::string foer = Tilstand();
        Skriv(view.get(), t.rad, t.kolonne, t.tekst);
        if (t.melding) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].text, t.melding);
            EXPECT_EQ(boxes.Shown()[0].caption, t.tittel);
            EXPECT_EQ(Tilstand(), foer);
            // A refused value must make no command. The check can ask for an empty history because
            // an accepted case clears it when done.
            EXPECT_TRUE(Action::GlobalHistory::Instance()->IsEmpty());
        } else {
            EXPECT_TRUE(boxes.Shown().empty());
            t.sjekk();
            // Shows that Tilstand sees the change; without this the comparison after Undo could
            // pass on a text that had not differed.
            EXPECT_NE(Tilstand(), foer);
            // Undo brings the old boundary back.
            Action::GlobalHistory::Instance()->Undo();
            EXPECT_EQ(Tilstand(), foer);
            Action::GlobalHistory::Instance()->Clear();
        }
    }
}

TEST_F(PunktViewTabellTest, TheCentreRowShowsAndTakesTheCentreLineHeight) {
    auto view = Vis<SkraamaalLagskilleTabellView>(*skraamaal);
    ASSERT_TRUE(view);
    // HentTallFormat hands out the shared format, so later tests would see the two decimals set
    // here; the last line puts the default back. The checks in between are EXPECTs, which do not
    // leave the test early.
    HentTallFormat(Hoeyde)->Desimaler = 2;
    skraamaal->SettVerdiISenter(102.5);
    EXPECT_EQ(view->GetCellText(2, 0), "CL=");
    EXPECT_EQ(view->GetCellText(2, 1), "102.50 moh");
    EXPECT_FALSE(view->IsCellEditable(2, 0));
    EXPECT_TRUE(view->IsCellEditable(2, 1));
    EXPECT_TRUE(view->IsCellEditable(1, 0));
    skraamaal->SettVerdiISenter(kNotGiven);
    EXPECT_EQ(view->GetCellText(2, 0), "CL=");
    EXPECT_EQ(view->GetCellText(2, 1), "");
    // Typing over column 0 of the centre row does nothing.
    view->SetCellText(2, 0, "5");
    EXPECT_EQ(skraamaal->GiTabell()->GiSenterhoeyde(), kNotGiven);
    view->SetCellText(2, 1, "12,5");
    EXPECT_EQ(skraamaal->GiTabell()->GiSenterhoeyde(), 12.5);
    HentTallFormat(Hoeyde)->Desimaler = DefaultTallFormat(Hoeyde).Desimaler;
}

TEST_F(PunktViewTabellTest, TheCentreRowCannotBeDeletedOtherRowsCan) {
    auto view = Vis<WaterstangLagskilleTabellView>(*waterstang);
    ASSERT_TRUE(view);
    auto& router = platform::CommandRouter::Instance();
    view->SetCurrentCell(1, 0);
    // The centre is row 1 here. It can be changed but not deleted, so the two commands differ on
    // the same row.
    EXPECT_FALSE(router.IsEnabled(WaterstangLagskilleTabellView::CM_SLETT, view->GetList()));
    EXPECT_TRUE(router.IsEnabled(WaterstangLagskilleTabellView::CM_ENDRE, view->GetList()));
    EXPECT_FALSE(view->SlettRad(1));  // refused by the table, silently
    EXPECT_TRUE(boxes.Shown().empty());
    view->SetCurrentCell(2, 0);
    ASSERT_TRUE(router.IsEnabled(WaterstangLagskilleTabellView::CM_SLETT, view->GetList()));
    ASSERT_TRUE(router.Route(WaterstangLagskilleTabellView::CM_SLETT, view->GetList()));
    ASSERT_EQ(waterstang->GiTabell()->GiAntall(), 3u);
    // Row 2 was the point (2, 0.4); with it gone, the point with the step 1.5 moves up into its
    // place.
    EXPECT_EQ(waterstang->GiTabell()->Element(2).Avstand, 1.5);
    EXPECT_EQ(view->GetList()->Count(), 3);
    Action::GlobalHistory::Instance()->Undo();
    ASSERT_EQ(waterstang->GiTabell()->GiAntall(), 4u);
    EXPECT_EQ(waterstang->GiTabell()->Element(2).Avstand, 2.0);
    // The list must follow the table both ways, through the deletion and its undoing.
    EXPECT_EQ(view->GetList()->Count(), 4);
}

TEST_F(PunktViewTabellTest, TheKindsKeysAndShortcutMenuGiveItsCommands) {
    auto view = Vis<BordybdeLagskilleTabellView>(*bordybde);
    ASSERT_TRUE(view);
    const std::vector<std::string> tekster = testsupport::ContextMenuTexts(*view);
    ASSERT_EQ(tekster.size(), 3u);
    EXPECT_EQ(tekster[0].rfind("&Tilføy bordybde...", 0), 0u);
    EXPECT_EQ(tekster[1].rfind("&Slett bordybde", 0), 0u);
    EXPECT_EQ(tekster[2].rfind("&Endre bordybde...", 0), 0u);

    view->SetCurrentCell(0, 0);
    QTest::keyClick(view->GetList(), Qt::Key_Delete);
    ASSERT_EQ(bordybde->GiTabell()->GiAntall(), 1u);
    EXPECT_EQ(bordybde->GiTabell()->Element(0).Avstand(), 3.0);
    bool endret = false;
    // Registered before the key press, as Ctrl+E does not return until the modal dialog has
    // closed. The script closes it without a change.
    modaltest::VedNesteModal([&](QWidget* dlg) {
        endret = dynamic_cast<BordybdeLagskilleEndreDlg*>(dlg) != nullptr;
        dlg->close();
    });
    QTest::keyClick(view->GetList(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(endret);
    // The modal dialog took the activation, and the next key needs the list to have the focus.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    view->GetList()->setFocus();
    QTest::keyClick(view->GetList(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_NE(dynamic_cast<BordybdeLagskilleTilfoeyDlg*>(view->GiTilfoeyDlg()), nullptr);
    view->LukkTilfoeyDlg();
    // One Undo brings back the deleted point, since neither dialog made a command.
    Action::GlobalHistory::Instance()->Undo();
    EXPECT_EQ(bordybde->GiTabell()->GiAntall(), 2u);
}

// ---------------------------------------------------------------------------
// Nearest rows

TEST(NaermesteRad, SortedRowsTakeTheLaterRowFromTheMidPointOn) {
    // The mid point of 4 and 6 is 5: 4.9 gives row 0, and from 5.0 on the later row 1 is taken.
    // Values outside the rows give the nearest end, so -100 gives 0 and 100 gives 1.
    const std::vector<double> rader{4.0, 6.0};
    struct {
        double x;
        int rad;
    } tilfeller[] = {{5.0, 1}, {4.9, 0}, {5.1, 1}, {100, 1}, {6.0, 1}, {-100, 0}, {4.0, 0}};
    for (const auto& t : tilfeller) EXPECT_EQ(NaermesteSorterteRad(rader, t.x), t.rad) << t.x;
    EXPECT_EQ(NaermesteSorterteRad({}, 1.0), -1);
    EXPECT_EQ(NaermesteSorterteRad({3.0}, -7.0), 0);
}

// A tie goes to the inner point here, the opposite of the sorted rows. 3.0 lies 1 from both 2 and
// 4 and gives point 0, while 3.1 gives point 1. The centre line takes part as the innermost choice
// and is reported as -1: 1.0 is a tie between 0 and 2 and gives -1, while 1.1 gives point 0.
TEST(NaermesteRad, OneSideStopsAtThePointNoNearerThanTheOneBefore) {
    // Steps out from the centre line of 2 and 2 (points at 2 and 4).
    struct {
        double d;
        int punkt;
    } tilfeller[] = {{3.0, 0}, {3.1, 1}, {0.9, -1}, {1.0, -1}, {1.1, 0}, {50, 1}};
    for (const auto& t : tilfeller) EXPECT_EQ(FinnNaermestePunkt(t.d, {2.0, 2.0}), t.punkt) << t.d;
    EXPECT_EQ(FinnNaermestePunkt(4.0, {}), -1);
}

// Puts another window beside the view under test. annet listens and answers through its own
// document annen, which the hub serves like the tables.
class SynkTest : public PunktViewTest {
protected:
    void SetUp() override {
        // The fixture's SetUp assigns the hub's list of documents, so annen has to be added after
        // it.
        PunktViewTest::SetUp();
        annen.AttachView(annet);
        hub.dokumenter.push_back(&annen);
    }
    void TearDown() override {
        // annet is declared last and destroyed before annen, so it is detached while both still
        // exist.
        annen.DetachView(annet);
        PunktViewTest::TearDown();
    }
    // A point announced by the other window.
    void Send(double x) {
        SyncTverrprofilPunkt p(kStasjon, x, 0.0);
        annet.SendSync(p);
    }
    platform::Document annen;
    AnnetVindu annet;
};

TEST_F(SynkTest, APointAnnouncedElsewhereSelectsTheNearestRow) {
    struct Tilfelle {
        double x;
        int rad;
    };
    {
        auto view = Vis<KartLagskilleTabellView>(*kart);  // offsets -5, 0, 4
        ASSERT_TRUE(view);
        // The mid points are -2.5 and 2, and a value on one of them selects the later row: 2.0
        // gives row 2, 1.9 gives row 1.
        for (Tilfelle t : {Tilfelle{2.0, 2}, {1.9, 1}, {-2.5, 1}, {-2.6, 0}, {100, 2}, {-100, 0}}) {
            Send(t.x);
            EXPECT_EQ(view->GetCurrentRow(), t.rad) << "map " << t.x;
        }
    }
    {
        auto view = Vis<SkraamaalLagskilleTabellView>(*skraamaal);  // -4, -2, centre, 3
        ASSERT_TRUE(view);
        // The sides are measured outwards from the centre, and ties go inwards. On the left, -3
        // lies midway between -2 and -4 and gives row 1, while -3.1 gives row 0. On the right,
        // half of 3 is 1.5, so 1.4 gives the centre row 2 and 1.6 gives row 3.
        for (Tilfelle t : {Tilfelle{-3, 1}, {-3.1, 0}, {1.4, 2}, {1.6, 3}, {10, 3}, {0, 2}, {-0.9, 2}, {-1.1, 1}}) {
            Send(t.x);
            EXPECT_EQ(view->GetCurrentRow(), t.rad) << "slope " << t.x;
        }
    }
    {
        auto view = Vis<WaterstangLagskilleTabellView>(*waterstang);  // -3, centre, 2, 3.5
        ASSERT_TRUE(view);
        // -1.5 is a tie between the centre and -3 and gives the centre. The mid point of 2 and 3.5
        // is 2.75, so 2.7 gives row 2 and 2.8 gives row 3.
        for (Tilfelle t : {Tilfelle{-1.5, 1}, {-1.6, 0}, {2.7, 2}, {2.8, 3}, {0, 1}}) {
            Send(t.x);
            EXPECT_EQ(view->GetCurrentRow(), t.rad) << "rod " << t.x;
        }
    }
}

TEST_F(SynkTest, MovingToARowAnnouncesItsPointWithTheKindsHeight) {
    struct Tilfelle {
        const char* beskrivelse;
        KorrigertLagskille* lagskille;
        int rad;
        double avstand, hoeyde;
    };
    // The terrain over the drill point at -2 lies on the line from (-5, 101) to (0, 100): 101 -
    // 3/5 = 100.4, and the depth 1.5 is taken from it. The outermost right point of the rod is 2 +
    // 1.5 = 3.5 out and 100 + 0.4 + 0.1 = 100.5 high.
    const std::vector<Tilfelle> tilfeller{
        {"map: the point's height", kart.get(), 2, 4, 99.5},
        {"drill depth: the boundary under the terrain", bordybde.get(), 0, -2, 100.4 - 1.5},
        {"levelling: instrument height less reading", nivellement.get(), 1, 4, 101.5 - 2.05},
        {"slope: centre-line height plus the rises", skraamaal.get(), 0, -4, 100},
        {"rod: centre-line height plus the rises", waterstang.get(), 3, 3.5, 100.5},
        {"rod: the centre row", waterstang.get(), 1, 0, 100},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.beskrivelse);
        auto view = Vis<TabellViewBase>(*t.lagskille);
        ASSERT_TRUE(view);
        // The user's arrow key moves to the row.
        view->SetCurrentCell(t.rad == 0 ? 1 : t.rad - 1, 0);
        // Drops what was heard while the starting row was set, so the one message counted below
        // comes from the key press.
        annet.hoert.clear();
        QTest::keyClick(view->GetList(), t.rad == 0 ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(view->GetCurrentRow(), t.rad);
        ASSERT_EQ(annet.hoert.size(), 1u);
        EXPECT_EQ(annet.hoert[0].profilnummer, kStasjon);
        EXPECT_NEAR(annet.hoert[0].avstand, t.avstand, 1e-9);
        EXPECT_NEAR(annet.hoert[0].hoeyde, t.hoeyde, 1e-9);
        // And the same point when asked.
        SyncTverrprofilPunkt spurt;
        // annet has no point of its own set, so the answer must come from the view.
        ASSERT_TRUE(annet.SpoerSync(spurt));
        EXPECT_NEAR(spurt.avstand, t.avstand, 1e-9);
        EXPECT_NEAR(spurt.hoeyde, t.hoeyde, 1e-9);
    }
}

TEST_F(SynkTest, WithoutACentreLineHeightTheHeightIsNotGiven) {
    waterstang->SettVerdiISenter(kNotGiven);
    auto view = Vis<WaterstangLagskilleTabellView>(*waterstang);
    ASSERT_TRUE(view);
    // The offset 2 + 1.5 comes from the steps alone and is known without a centre-line height; the
    // height is passed on as kNotGiven.
    view->SetCurrentCell(3, 0);
    SyncTverrprofilPunkt spurt;
    ASSERT_TRUE(annet.SpoerSync(spurt));
    EXPECT_EQ(spurt.avstand, 3.5);
    EXPECT_EQ(spurt.hoeyde, kNotGiven);
}

TEST_F(SynkTest, ADrillDepthBoundaryWithoutTerrainAnnouncesNothing) {
    // The height of a drill point is terrain less depth, so without the map there is none to
    // announce. The row must still move, and the query goes unanswered since annet has no point
    // either.
    bordybde->SettReferanse(nullptr);
    auto view = Vis<BordybdeLagskilleTabellView>(*bordybde);
    ASSERT_TRUE(view);
    view->SetCurrentCell(0, 0);
    annet.hoert.clear();
    QTest::keyClick(view->GetList(), Qt::Key_Down);
    EXPECT_EQ(view->GetCurrentRow(), 1);
    EXPECT_TRUE(annet.hoert.empty());
    SyncTverrprofilPunkt spurt;
    EXPECT_FALSE(annet.SpoerSync(spurt));
}

TEST_F(SynkTest, StationsAloneAndFrozenViewsAreLeftAlone) {
    auto view = Vis<KartLagskilleTabellView>(*kart);
    ASSERT_TRUE(view);
    view->SetCurrentCell(0, 0);
    SyncProfilnummer stasjon(kStasjon);
    // A station without an offset points to no row, so the current one stays, and the view does
    // not answer a question for a station alone.
    annet.SendSync(stasjon);
    EXPECT_EQ(view->GetCurrentRow(), 0);
    SyncProfilnummer spurt;
    EXPECT_FALSE(annet.SpoerSync(spurt));
    // 4 is the offset of row 2, where an unfrozen view would move. A frozen one neither follows
    // nor announces, while the arrow key still moves its row.
    view->SettFrosset(true);
    Send(4);
    EXPECT_EQ(view->GetCurrentRow(), 0);
    annet.hoert.clear();
    QTest::keyClick(view->GetList(), Qt::Key_Down);
    EXPECT_EQ(view->GetCurrentRow(), 1);
    EXPECT_TRUE(annet.hoert.empty());
}

TEST_F(SynkTest, ANewViewSelectsThePointTheOtherWindowsShow) {
    // Set before the view is made, because the view asks for the point soon after. 3.2 is nearest
    // to the right point at 3, which is row 3.
    annet.punkt = SyncTverrprofilPunkt(kStasjon, 3.2, 100);
    auto view = Vis<SkraamaalLagskilleTabellView>(*skraamaal);
    ASSERT_TRUE(view);
    // The view asked once the event loop ran (its posted 5400).
    QApplication::processEvents();
    EXPECT_EQ(view->GetCurrentRow(), 3);
    EXPECT_EQ(view->GetCurrentColumn(), 0);
}

}  // namespace
