// A station, height, depth, coordinate or offset no road has, typed into a dialog's
// field or a table's cell of the sample project, is refused in the words of its
// range: the dialog stays open on the field, the cell shows its value again, and
// the project and its history are as they were. Driven from the views' menus and
// keys, as a user types.

#include "alignment/horizontal/gui/HorisontalkurvaturDataView.h"
#include "app/gui/Visninger.h"
#include "core/action/History.h"
#include "core/psl/TOStream_PSL.h"
#include "cross_section/ui/gui/ProfilView.h"
#include "cross_section/ui/gui/ProfilinndelingView.h"
#include "cross_section/ui/gui/TverrprofilDataView.h"
#include "cross_section/ui/gui/TverrprofilDlg.h"
#include "pipes/gui/KnekkDlg.h"
#include "pipes/gui/LedningerView.h"
#include "pipes/gui/StikkrenneDlg.h"
#include "pipes/gui/StikkrenneView.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/CommandRouter.h"
#include "project/document/Parsell.h"
#include "tests/app/gui/TavoFixture.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/dialog/StandardDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <sstream>

namespace fjerne_tastede_verdier {

namespace fs = std::filesystem;

class FarTypedValuesTest : public TavoFixture {
public:
    // The cases need the sample's content: they edit row 0 of several tables and look for an
    // editable depth.
    void SetUp() override {
        TavoFixture::SetUp();
        StartPaaEksempelet();
    }
    // Routes a command from the main frame, as a menu choice would be, and tells whether it was
    // handled.
    bool Kommando(int id) { return platform::CommandRouter::Instance().Route(id, Frame()); }
    // Asked from the table cases' lambdas too.
    using TavoFixture::Visning;
    // The window is activated and the widget focused before the key is sent, since Qt matches
    // shortcuts such as Ctrl+T against the active window and the focus.
    static void TastI(QWidget* w, int tast, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QApplication::setActiveWindow(w->window());
        w->setFocus();
        QTest::keyClick(w, static_cast<Qt::Key>(tast), mod);
    }
    // Selecting the old text first makes the typing replace it; without that, "12" typed at the
    // end of a field holding "800" would give "80012". The id must belong to a line edit, as the
    // cast is unchecked.
    static void Skriv(QWidget* dlg, int id, const char* tekst) {
        auto* felt = static_cast<QLineEdit*>(tkl::owl::GetDlgItem(dlg, id));
        felt->setFocus();
        felt->selectAll();
        QTest::keyClicks(felt, platform::toQt(tekst));
    }
    static void Ok(QWidget* dlg) {
        QTest::mouseClick(static_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, StandardDialog::IDOK)), Qt::LeftButton);
    }
    // The project as PSL text, written to memory and not to a file. Comparing two such texts shows
    // a change in whatever the project writes.
    std::string Kropp() const {
        std::ostringstream tekst;
        PSL::TOStream_PSL out(tekst);
        app_->GiParsell()->Skriv(out);
        return tekst.str();
    }
    // A member, so it is in place before SetUp starts the program and lasts past TearDown.
    platform::ScriptedMessageBoxes bokser;
};

// Where a value is typed, and the words it is refused with.
struct Tilfelle {
    // The place is used in the failure trace. The step gets the fixture as an argument, so the
    // lambdas need no capture, and the words are compared in full.
    const char* hvor;
    std::function<void(FarTypedValuesTest&)> skriv;
    std::string ord;
};

// The refusal quotes the value as it was typed, "1e15", not a reformatted number.
const std::string kProfilnummer = "Profilnummeret 1e15 er utenfor det en parsell kan holde "
                                  "(profilnummer fra -1000000 til 1000000).";
// The program's texts are single-byte, so \xF8 is the letter ø. The escape ends at the y because y
// is no hex digit; before a letter from a to f the literal would have to be split.
const std::string kHoeyde = "H\xF8yden 1e15 er utenfor det en parsell kan holde (h\xF8yder fra -100000 til 100000).";
const std::string kDybde = "Dybden 1e15 er utenfor det en parsell kan holde (dybder fra -100000 til 100000).";
const std::string kKoordinat =
    "Koordinaten 1e15 er utenfor det en parsell kan holde (koordinater fra -100000000 til 100000000).";
const std::string kAvstand = "Avstanden 1e15 er utenfor det en parsell kan holde (avstander fra -10000 til 10000).";

// Each step opens its view and types one far value, and checks only what is special to the place,
// such as a dialog that stays open. The loop below checks what they share: one box with the right
// words, and project and history unchanged. An ASSERT that fails in a step leaves that step alone,
// so the shared checks and the later cases still run.
TEST_F(FarTypedValuesTest, AValueNoRoadHasIsRefusedInEveryFieldAndCellKind) {
    using T = FarTypedValuesTest;
    const Tilfelle tilfeller[] = {
        {"pipe point dialog, station",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_LEDNINGER));
             LedningerView* ark = t.Visning<LedningerView>();
             ASSERT_TRUE(ark && ark->Tabell());
             // Ctrl+T opens the add dialog without blocking, so the test can go on to find it as a
             // child of the table.
             TastI(ark->Tabell(), Qt::Key_T, Qt::ControlModifier);
             auto* dlg = ark->Tabell()->findChild<KnekkTilfoeyDlg*>();
             ASSERT_NE(dlg, nullptr);
             Skriv(dlg, KnekkDlg::kProfilnummer, "1e15");
             Ok(dlg);
             EXPECT_TRUE(dlg->isVisible());
             // Closed by hand, because the refusal left it open and the next case should start
             // without it.
             dlg->close();
         },
         kProfilnummer},
        {"pipe table, offset",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_LEDNINGER));
             LedningerView* ark = t.Visning<LedningerView>();
             ASSERT_TRUE(ark && ark->Tabell());
             // The cell's text is read first, since a refused edit must bring back exactly that
             // text.
             const std::string foer = ark->Tabell()->GetCellText(0, 1);
             ark->Tabell()->SetCellText(0, 1, "1e15");
             EXPECT_EQ(ark->Tabell()->GetCellText(0, 1), foer);
         },
         kAvstand},
        {"culvert dialog, height in",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_STIKKRENNER));
             StikkrenneView* renner = t.Visning<StikkrenneView>();
             ASSERT_NE(renner, nullptr);
             TastI(renner, Qt::Key_T, Qt::ControlModifier);
             auto* dlg = renner->findChild<StikkrenneTilfoeyDlg*>();
             ASSERT_NE(dlg, nullptr);
             // The other fields get ordinary values, so the height is the one thing to refuse; a
             // second bad field could bring up other words or another box.
             Skriv(dlg, StikkrenneDlg::kProfilnummer, "300");
             Skriv(dlg, StikkrenneDlg::kHoeydeInn, "1e15");
             Skriv(dlg, StikkrenneDlg::kLengde, "12");
             Skriv(dlg, StikkrenneDlg::kDimensjon, "800");
             Ok(dlg);
             EXPECT_TRUE(dlg->isVisible());
             dlg->close();
         },
         kHoeyde},
        {"culvert table, station",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_STIKKRENNER));
             StikkrenneView* renner = t.Visning<StikkrenneView>();
             ASSERT_NE(renner, nullptr);
             // Without a row there would be nothing to edit, and the missing message would look
             // like a fault in the range check.
             ASSERT_GT(renner->GetList()->Count(), 0);
             renner->SetCellText(0, 0, "1e15");
         },
         kProfilnummer},
        {"cross-section add dialog, station",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_PROFILINNDELING));
             ProfilinndelingView* liste = t.Visning<ProfilinndelingView>();
             ASSERT_NE(liste, nullptr);
             TastI(liste->GetList(), Qt::Key_T, Qt::ControlModifier);
             // This view hands out its add dialog itself, so it is not searched for among the
             // children; the cast also checks that it is the dialog for adding.
             auto* dlg = dynamic_cast<TverrprofilTilfoeyDlg*>(liste->GiTilfoeyDlg());
             ASSERT_NE(dlg, nullptr);
             Skriv(dlg, TverrprofilDlg::kProfilnummer, "1e15");
             Ok(dlg);
             EXPECT_TRUE(dlg->isVisible());
             dlg->close();
         },
         kProfilnummer},
        {"cross-section list, depth",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_PROFILINNDELING));
             ProfilinndelingView* liste = t.Visning<ProfilinndelingView>();
             ASSERT_NE(liste, nullptr);
             // The depth cannot be edited in every row, so the first row that allows it is
             // searched for. If none does, the count is reached and the assertion stops the case.
             int rad = 0;
             while (rad < liste->GetList()->Count() && !liste->IsCellEditable(rad, 2)) ++rad;
             ASSERT_LT(rad, liste->GetList()->Count());
             liste->SetCellText(rad, 2, "1e15");
         },
         kDybde},
        {"cross-section data table, height",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_TVERRPROFILDATA));
             ProfilDataView* data = t.Visning<ProfilDataView>();
             ASSERT_NE(data, nullptr);
             // Pending events are run before the view is asked for its inner table.
             QCoreApplication::processEvents();
             ASSERT_TRUE(data->GiDataView() && data->GiDataView()->GiTabell());
             TabellViewBase* tabell = data->GiDataView()->GiTabell();
             ASSERT_GT(tabell->GetList()->Count(), 0);
             tabell->SetCellText(0, 1, "1e15");
         },
         kHoeyde},
        {"horizontal alignment table, coordinate",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_HORISONTALKURVATUR));
             auto* hk = t.Visning<HorisontalkurvaturDataView>();
             ASSERT_NE(hk, nullptr);
             // The coordinate columns follow the kind, the stations, the radii and the
             // clothoid parameter.
             ASSERT_TRUE(hk->IsCellEditable(0, 6));
             // An edit to the first element's coordinate; that the old value stands is seen from
             // the project text compared in the loop.
             hk->SetCellText(0, 6, "1e15");
         },
         kKoordinat},
        {"horizontal element dialog, end station",
         [](T& t) {
             ASSERT_TRUE(t.Kommando(Tavo::CM_HORISONTALKURVATUR));
             auto* hk = t.Visning<HorisontalkurvaturDataView>();
             ASSERT_NE(hk, nullptr);
             // The edit command is sent to the view without a row, so the first element is made
             // current beforehand.
             hk->SetCurrentCell(0, 0);
             bool aapen = false;
             // This dialog is modal: Route does not return until it closes, so the typing has to
             // be queued before the command is sent. Whether it stayed open is noted inside the
             // step, before reject closes it, and checked once Route is back.
             modaltest::VedNesteModal([&aapen](QWidget* dlg) {
                 Skriv(dlg, 102, "1e15");
                 Ok(dlg);
                 aapen = dlg->isVisible();
                 static_cast<QDialog*>(dlg)->reject();
             });
             platform::CommandRouter::Instance().Route(HorisontalkurvaturDataView::CM_ENDRE, hk);
             EXPECT_TRUE(aapen);
         },
         kProfilnummer},
    };
    // The history is one global object, so its position is compared with the one before the case
    // and not with zero.
    Action::History& historie = *Action::GlobalHistory::Instance();
    for (const Tilfelle& c : tilfeller) {
        SCOPED_TRACE(c.hvor);
        // Taken before the view is opened, so opening it must leave the project unchanged too.
        const std::string foer = Kropp();
        const std::size_t steg = historie.Position();
        bokser.Clear();
        c.skriv(*this);
        // An EXPECT, so a case without a box still gets its other checks; the test for empty below
        // guards the index.
        EXPECT_EQ(bokser.Shown().size(), 1u);
        if (!bokser.Shown().empty()) {
            EXPECT_EQ(bokser.Shown()[0].text, c.ord);
            EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
        }
        EXPECT_EQ(Kropp(), foer);
        EXPECT_EQ(historie.Position(), steg);
        // No queued modal step may be left over, or it could act on a dialog of a later case.
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
        Vent();
    }
}

// The culvert dialog keeps a culvert's kinds: a dimension of 999 999 mm or 1e15 mm
// (which once wrapped to -1530494976) and a length of -14 m are refused on their
// fields; a length of 5 km is asked about, and a no keeps the dialog open. Nothing
// reaches the project or its history.
TEST_F(FarTypedValuesTest, TheCulvertDialogKeepsACulvertsKinds) {
    // One dialog serves the whole table of values, staying open from one refusal to the next.
    ASSERT_TRUE(Kommando(Tavo::CM_STIKKRENNER));
    StikkrenneView* renner = Visning<StikkrenneView>();
    ASSERT_NE(renner, nullptr);
    TastI(renner, Qt::Key_T, Qt::ControlModifier);
    auto* dlg = renner->findChild<StikkrenneTilfoeyDlg*>();
    ASSERT_NE(dlg, nullptr);
    // The field, what is typed there, and the full message. 5000 is the odd one: inside the
    // permitted 0 to 10000 but above the usual 1000, so it brings a question and not a refusal. In
    // the last text \x89 is the per mille sign in Windows-1252.
    const struct {
        int felt;
        const char* tekst;
        std::string ord;
    } tilfeller[] = {
        {StikkrenneDlg::kDimensjon, "999999",
         "Dimensjonen 999999 er utenfor det en parsell kan holde (dimensjoner fra 0 til 10000 mm)."},
        {StikkrenneDlg::kDimensjon, "1e15",
         "Dimensjonen 1e15 er utenfor det en parsell kan holde (dimensjoner fra 0 til 10000 mm)."},
        {StikkrenneDlg::kDimensjon, "-1e15",
         "Dimensjonen -1e15 er utenfor det en parsell kan holde (dimensjoner fra 0 til 10000 mm)."},
        {StikkrenneDlg::kLengde, "-14", "Lengden -14 er utenfor det en parsell kan holde (lengder fra 0 til 10000 m)."},
        {StikkrenneDlg::kLengde, "5000",
         "Lengden 5000 er uvanlig for en veg (vanligvis fra 0 til 1000 m). Vil du bruke den?"},
        {StikkrenneDlg::kFall, "1e15",
         "Promilleverdien 1e15 er utenfor det en parsell kan holde (promilleverdier fra -1000 til 1000 \x89)."},
    };
    // Taken once for the whole loop, since no case may change anything and each is held against
    // the same start.
    const std::string foer = Kropp();
    const std::size_t steg = Action::GlobalHistory::Instance()->Position();
    for (const auto& c : tilfeller) {
        SCOPED_TRACE(c.tekst);
        // The fields are filled in anew each round because the last round left its bad value
        // behind. After 999999, for example, the dimension is 800 again before the length -14 is
        // tried, so one field at a time is wrong. The value under test goes in last, over the
        // ordinary one.
        Skriv(dlg, StikkrenneDlg::kProfilnummer, "300");
        Skriv(dlg, StikkrenneDlg::kHoeydeInn, "100");
        Skriv(dlg, StikkrenneDlg::kLengde, "12");
        Skriv(dlg, StikkrenneDlg::kDimensjon, "800");
        Skriv(dlg, StikkrenneDlg::kFall, "10");
        Skriv(dlg, c.felt, c.tekst);
        bokser.Clear();
        // The no is for the question about 5000: a yes would accept the length, and the dialog
        // would not be kept open.
        bokser.Answer(platform::IDNO);
        Ok(dlg);
        // An ASSERT here, as the next line reads the first box.
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, c.ord);
        EXPECT_TRUE(dlg->isVisible());
        // The focus goes back to the field that was refused, so the user can retype the value at
        // once.
        EXPECT_EQ(dlg->focusWidget(), tkl::owl::GetDlgItem(dlg, c.felt));
        EXPECT_EQ(Kropp(), foer);
        EXPECT_EQ(Action::GlobalHistory::Instance()->Position(), steg);
    }
    dlg->close();
}

}  // namespace fjerne_tastede_verdier
