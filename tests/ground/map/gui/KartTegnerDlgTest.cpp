// The map drawer's dialogs: the sorted pen list with its names, the new, change
// and delete buttons on the working copy, the entry dialog's reading of a typed
// code (and its refusal of a text without one), the double-click split, the
// enabling rules, OK and Avbryt.

#include "ground/map/gui/KartTegnerDlg.h"
#include "tests/support/FakeApplicationServices.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/sosi/FeatureRegister.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Drives the map drawer's dialogs without a user. Each fixture test fills a KartTegner, opens a
// KartTegnerDlg on it, and calls the button handlers or clicks the widgets. It then compares the
// list, the dialog's working copy and the drawer itself. Nested dialogs block their caller, so the
// script that answers one has to be queued before the call that opens it. A drawer with nothing
// added already holds code 2001, which is why that code turns up in lists where no test put it.
const platform::Colour kRoed = platform::RGB(255, 0, 0);

std::vector<std::string> Tekster(const PennListe& l) {
    std::vector<std::string> t;
    for (int i = 0; i < l.count(); ++i) t.push_back(platform::fromQt(l.item(i)->text()));
    return t;
}

std::vector<bool> Merket(const PennListe& l) {
    std::vector<bool> m;
    for (int i = 0; i < l.count(); ++i) m.push_back(l.item(i)->checkState() == Qt::Checked);
    return m;
}

// A small register file: name, blank, code per line.
std::unique_ptr<tkl::sosi::FeatureRegister> Register() {
    // The codes stand out of order here (2001, 5000, 12), so a test that expects sorted lines
    // shows that the dialogs do the sorting.
    const auto fil = tavo::test::homeDir() / "Temakoder test.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // register reads the file on the next line.
    std::ofstream(fil) << "Vegkant 2001\nHoydekurve 5000\nBekk 12\n";
    return std::make_unique<tkl::sosi::FeatureRegister>(fil);
}

// The entry dialog, scripted: the text typed into the code box and the button.
void NestePost(const std::string& tekst, int knapp = StandardDialog::IDOK, Penn* penn = nullptr) {
    // The text and button are captured by value because this function returns before the dialog
    // opens. The pen is captured as a pointer, so the caller's Penn must live until the dialog has
    // been answered.
    modaltest::VedNesteModal([tekst, knapp, penn](QWidget* w) {
        auto* d = dynamic_cast<TemakodeTegnerPostDlg*>(w);
        ASSERT_NE(d, nullptr);
        d->Temakode()->setEditText(platform::toQt(tekst));
        // Without a pen the dialog keeps the one it was opened with.
        if (penn) d->PennKnapp()->SettPenn(*penn);
        d->EvCommand(knapp);
    });
}

class KartTegnerDlgTest : public ::testing::Test {
protected:
    // Entries a test needs are set in tegner before this call; later edits go to the dialog's
    // copy. Calling it again replaces the dialog and drops whatever was edited in the old one.
    void Aapne(const tkl::sosi::FeatureRegister* reg = nullptr) {
        dlg = std::make_unique<KartTegnerDlg>(tegner, nullptr, reg);
        dlg->SetupWindow();
    }
    void TearDown() override { dlg.reset(); }
    PennListe& Liste() { return *dlg->Liste(); }

    // Declared before dlg, so the drawer outlives the dialog that was built on it.
    KartTegner tegner;
    std::unique_ptr<KartTegnerDlg> dlg;
};

}  // namespace

TEST(KartTegnerTekster, ListTextAndTypedCodes) {
    EXPECT_EQ(kartdlg::Listetekst(2001, nullptr), "2001 ");
    // Codes are padded to four digits at least: 12 gives "0012", while 12345 keeps all five. The
    // space after the code stays even when there is no name to follow it.
    EXPECT_EQ(kartdlg::Listetekst(12, nullptr), "0012 ");
    EXPECT_EQ(kartdlg::Listetekst(12345, nullptr), "12345 ");
    auto reg = Register();
    EXPECT_EQ(kartdlg::Listetekst(2001, reg.get()), "2001 Vegkant");
    EXPECT_EQ(kartdlg::Listetekst(7, reg.get()), "0007 ");
    struct Case {
        const char* tekst;
        std::optional<std::uint32_t> kode;
    };
    // Leading blanks are skipped and reading stops at the first non-digit, so "  0012 x" gives 12.
    // A minus sign is refused, and so is 99999999999, which exceeds the 32-bit maximum of
    // 4294967295. Zero is a valid code, so failure has to be an empty optional and not 0.
    for (const Case& c : {Case{"5000 Hoydekurve", 5000u}, Case{"5000abc", 5000u}, Case{"  0012 x", 12u},
                          Case{"a5000", std::nullopt}, Case{"", std::nullopt}, Case{"-5", std::nullopt},
                          Case{"99999999999", std::nullopt}, Case{"0", 0u}})
        EXPECT_EQ(kartdlg::LesTemakode(c.tekst), c.kode) << c.tekst;
}

TEST_F(KartTegnerDlgTest, ListIsSortedNamedAndChecked) {
    // Not drawn, unlike the 2001 already there, so the check marks must follow each entry's flag
    // to give false, true.
    tegner.SettPost(12, KartTegner::Post{Penn(), false});
    auto reg = Register();
    Aapne(reg.get());
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"0012 Bekk", "2001 Vegkant"}));
    EXPECT_EQ(Merket(Liste()), (std::vector<bool>{false, true}));
    EXPECT_EQ(Liste().currentRow(), 0);
    EXPECT_TRUE(dlg->Knapp(KartTegnerDlg::kSlett)->isEnabled());
    EXPECT_TRUE(dlg->Uspesifiserte()->isChecked());
    EXPECT_FALSE(dlg->BrukStandard()->isChecked());
    EXPECT_DOUBLE_EQ(dlg->Detalj()->GetValue(), 0.1);
    const auto bilde = modaltest::Bilde(dlg.get(), "kart-tegnealternativer");
    EXPECT_TRUE(std::filesystem::exists(bilde));
}

TEST_F(KartTegnerDlgTest, DefaultPenControlsFollowTheTwoCheckBoxes) {
    Aapne();
    struct Case {
        bool uspesifiserte, standard, paa;
    };
    // The default pen is enabled when either box is checked and disabled when both are clear.
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        dlg->Uspesifiserte()->setChecked(c.uspesifiserte);
        dlg->BrukStandard()->setChecked(c.standard);
        dlg->OppdaterKontroller();
        EXPECT_EQ(dlg->Standardpenn()->isEnabled(), c.paa);
        EXPECT_EQ(dlg->StandardTekst()->isEnabled(), c.paa);
    }
    // A click runs the rule at once.
    dlg->show();
    // Starts from the disabled state, so the click below has a visible effect. That click is not
    // followed by a call to OppdaterKontroller, so the dialog has to run it itself.
    dlg->Uspesifiserte()->setChecked(false);
    dlg->BrukStandard()->setChecked(false);
    dlg->OppdaterKontroller();
    ASSERT_FALSE(dlg->Standardpenn()->isEnabled());
    dlg->Uspesifiserte()->click();
    EXPECT_TRUE(dlg->Standardpenn()->isEnabled());
}

TEST_F(KartTegnerDlgTest, NewEntryIsAddedCheckedAndSelected) {
    Aapne();
    Penn roed(platform::PS_SOLID, kRoed, 3);
    // Only the leading number counts. The typed words are dropped, and with no register the new
    // line reads "5000 " without a name.
    NestePost("5000 whatever follows", StandardDialog::IDOK, &roed);
    dlg->CmNy();
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"2001 ", "5000 "}));
    EXPECT_EQ(platform::fromQt(Liste().currentItem()->text()), "5000 ");
    EXPECT_EQ(Liste().currentItem()->checkState(), Qt::Checked);
    ASSERT_NE(dlg->Kopi().FinnPost(5000), nullptr);
    EXPECT_EQ(dlg->Kopi().FinnPost(5000)->penn, roed);
    // The drawer itself is untouched until OK.
    EXPECT_EQ(tegner.FinnPost(5000), nullptr);
}

TEST_F(KartTegnerDlgTest, NewWithAListedCodeChangesThatEntryAndSetsItDrawn) {
    // Starts as not drawn, so the final check can tell that New switched drawing on as well as
    // replacing the pen.
    tegner.SettPost(2001, KartTegner::Post{Penn(), false});
    Aapne();
    Penn roed(platform::PS_SOLID, kRoed, 3);
    NestePost("2001", StandardDialog::IDOK, &roed);
    dlg->CmNy();
    EXPECT_EQ(Liste().count(), 1);
    EXPECT_EQ(dlg->Kopi().FinnPost(2001)->penn, roed);
    EXPECT_TRUE(dlg->Kopi().FinnPost(2001)->tegnes);
}

TEST_F(KartTegnerDlgTest, ACodeThatIsNoNumberIsRefusedAndTheEntryDialogStaysOpen) {
    Aapne();
    platform::ScriptedMessageBoxes bokser;
    bool varAapen = false;
    // NestePost presses a single button, but here the refused OK leaves the dialog open. The
    // script therefore cancels it afterwards, or CmNy would not return.
    modaltest::VedNesteModal([&varAapen](QWidget* w) {
        auto* d = dynamic_cast<TemakodeTegnerPostDlg*>(w);
        ASSERT_NE(d, nullptr);
        d->Temakode()->setEditText(platform::toQt("x5000"));
        d->EvCommand(StandardDialog::IDOK);
        varAapen = d->isVisible();
        d->EvCommand(StandardDialog::IDCANCEL);
    });
    dlg->CmNy();
    EXPECT_TRUE(varAapen);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].caption, "Verdikontroll");
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"2001 "}));
    // The refused text must not have been stored as code 0.
    EXPECT_EQ(dlg->Kopi().FinnPost(0), nullptr);
}

TEST_F(KartTegnerDlgTest, ChangeMovesTheEntryToItsNewCodeKeepingItsCheckMark) {
    tegner.SettPost(12, KartTegner::Post{Penn(), true});
    Aapne();
    // The list is in code order, so row 0 is 0012 and row 1 is 2001.
    Liste().setCurrentRow(1);  // 2001
    Liste().item(1)->setCheckState(Qt::Unchecked);
    Penn roed(platform::PS_DOT, kRoed, 0);
    NestePost("0007", StandardDialog::IDOK, &roed);
    dlg->CmEndre();
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"0007 ", "0012 "}));
    // Code 7 sorts before 12, so the changed entry moves from row 1 to row 0 and the selection
    // follows it.
    EXPECT_EQ(Liste().currentRow(), 0);
    EXPECT_EQ(Liste().item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(dlg->Kopi().FinnPost(2001), nullptr);
    ASSERT_NE(dlg->Kopi().FinnPost(7), nullptr);
    EXPECT_EQ(dlg->Kopi().FinnPost(7)->penn, roed);
    EXPECT_FALSE(dlg->Kopi().FinnPost(7)->tegnes);
    // Avbryt in the entry dialog changes nothing.
    NestePost("9999", StandardDialog::IDCANCEL);
    dlg->CmEndre();
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"0007 ", "0012 "}));
}

TEST_F(KartTegnerDlgTest, DeleteSelectsTheNextOrTheNewLastAndEmptiesToNoSelection) {
    tegner.SettPost(12, KartTegner::Post{Penn(), true});
    tegner.SettPost(3000, KartTegner::Post{Penn(), true});
    Aapne();
    // Three deletions cover the three cases. Removing row 2 of 3 selects the new last row, 1.
    // Removing row 0 of 2 keeps row 0, now 2001. Removing the only row leaves no current item, and
    // Change and Delete are disabled.
    Liste().setCurrentRow(2);  // the last, 3000
    dlg->CmSlett();
    EXPECT_EQ(Tekster(Liste()), (std::vector<std::string>{"0012 ", "2001 "}));
    EXPECT_EQ(Liste().currentRow(), 1);
    Liste().setCurrentRow(0);
    dlg->CmSlett();
    EXPECT_EQ(Liste().currentRow(), 0);
    dlg->CmSlett();
    EXPECT_EQ(Liste().count(), 0);
    EXPECT_EQ(Liste().currentItem(), nullptr);
    EXPECT_FALSE(dlg->Knapp(KartTegnerDlg::kSlett)->isEnabled());
    EXPECT_FALSE(dlg->Knapp(KartTegnerDlg::kEndre)->isEnabled());
    EXPECT_TRUE(dlg->Kopi().GiTabell().empty());
}

TEST_F(KartTegnerDlgTest, OkStoresTheDialogAndAvbrytKeepsTheDrawer) {
    tegner.SettPost(12, KartTegner::Post{Penn(), true});
    // Taken before the dialog opens, as the reference for what Avbryt must leave in place.
    const KartTegner foer(tegner);
    Aapne();
    // Changes a check mark, an option, the detail value and the number of entries, so Avbryt is
    // tested against each kind of edit.
    Liste().item(0)->setCheckState(Qt::Unchecked);  // 0012
    dlg->BrukStandard()->setChecked(true);
    dlg->Detalj()->SetValue(0.7);
    Liste().setCurrentRow(1);
    dlg->CmSlett();
    // Avbryt: the drawer as it was.
    modaltest::VedNesteModal([](QWidget* w) { static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL); });
    dlg->Execute();
    EXPECT_EQ(tegner.GiTabell(), foer.GiTabell());
    EXPECT_EQ(tegner.alternativer, foer.alternativer);

    Aapne();
    Liste().item(0)->setCheckState(Qt::Unchecked);
    dlg->BrukStandard()->setChecked(true);
    dlg->Detalj()->SetValue(0.7);
    modaltest::VedNesteModal([](QWidget* w) { static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDOK); });
    EXPECT_EQ(dlg->Execute(), StandardDialog::IDOK);
    EXPECT_FALSE(tegner.FinnPost(12)->tegnes);
    // Still present, since the deletion was made in the dialog that was cancelled.
    EXPECT_TRUE(tegner.FinnPost(2001)->tegnes);
    EXPECT_EQ(tegner.alternativer, 1u);
    EXPECT_DOUBLE_EQ(tegner.GiToleranse(), 0.7);
}

TEST_F(KartTegnerDlgTest, DoubleClickOnThePenSampleOpensThePenElsewhereTheEntry) {
    Aapne();
    dlg->resize(520, 360);
    dlg->show();
    // Row positions are read only once the window is on screen, so that they match the layout the
    // clicks will hit.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    QWidget* flate = Liste().viewport();
    const QRect rad = Liste().visualItemRect(Liste().item(0));
    std::string aapnet;
    modaltest::VedNesteModal([&aapnet](QWidget* w) {
        // Records which dialog opened, with "?" for any other kind, then cancels it so that the
        // double-click call can return.
        aapnet = dynamic_cast<PennDialog*>(w) ? "penn" : dynamic_cast<TemakodeTegnerPostDlg*>(w) ? "post" : "?";
        static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    // The same row is clicked at two places: nine tenths across lands on the pen sample, and
    // halfway across lands outside it.
    QTest::mouseDClick(flate, Qt::LeftButton, {}, QPoint(flate->width() * 9 / 10, rad.center().y()));
    EXPECT_EQ(aapnet, "penn");
    modaltest::VedNesteModal([&aapnet](QWidget* w) {
        aapnet = dynamic_cast<PennDialog*>(w) ? "penn" : dynamic_cast<TemakodeTegnerPostDlg*>(w) ? "post" : "?";
        static_cast<StandardDialog*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    QTest::mouseDClick(flate, Qt::LeftButton, {}, QPoint(flate->width() / 2, rad.center().y()));
    EXPECT_EQ(aapnet, "post");
}

TEST(TemakodeTegnerPostDlgTest, RegisterLinesInCodeOrderAndTheCurrentCodeSelected) {
    auto reg = Register();
    std::uint32_t kode = 2001;
    Penn penn;
    TemakodeTegnerPostDlg d(nullptr, reg.get(), kode, penn);
    std::vector<std::string> linjer;
    for (int i = 0; i < d.Temakode()->count(); ++i) linjer.push_back(platform::fromQt(d.Temakode()->itemText(i)));
    EXPECT_EQ(linjer, (std::vector<std::string>{"0012 Bekk", "2001 Vegkant", "5000 Hoydekurve"}));
    EXPECT_EQ(platform::fromQt(d.Temakode()->currentText()), "2001 Vegkant");
    d.SetupWindow();
    modaltest::Bilde(&d, "temakode-tegnealternativer");
    // A code missing from the register still appears in the box, padded but without a name or the
    // trailing space the list uses.
    std::uint32_t ukjent = 77;
    TemakodeTegnerPostDlg e(nullptr, reg.get(), ukjent, penn);
    EXPECT_EQ(platform::fromQt(e.Temakode()->currentText()), "0077");
}

TEST(KartTegnerDlgOpprett, UsesTheInstalledRegister) {
    auto reg = Register();
    // Opprett is given no register, so the name in the list can only come through these services.
    // Locals are destroyed in reverse order, so the dialog goes before the services and the
    // register.
    tavo::test::FakeApplicationServices tjenester;
    tjenester.featureRegister = reg.get();
    KartTegner t;
    auto dlg = KartTegnerDlg::Opprett(t, nullptr);
    dlg->SetupWindow();
    EXPECT_EQ(Tekster(*dlg->Liste()), (std::vector<std::string>{"2001 Vegkant"}));
}

// The dialog needs the application's services; without them it says so at once
// instead of quietly showing codes without names.
TEST(KartTegnerDlgOpprett, RefusesToOpenWithoutTheApplicationServices) {
    KartTegner t;
    EXPECT_THROW(KartTegnerDlg::Opprett(t, nullptr), std::logic_error);
}
