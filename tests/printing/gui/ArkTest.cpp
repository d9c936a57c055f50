// The settings sheets of a drawing, worked as a user would: the title-block sheet
// (revision list, contents page, drawing options), the general print page and the
// cross-section contents page. Values reach the job on OK only, except what the
// sheets commit at once (revisions, printer); Cancel reads "Lukk" after such a change.
#include "core/psl/Storable.h"
#include "platform/MessageBox.h"
#include "platform/RecordingPrinter.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "platform/gui/QtPrinter.h"
#include "printing/cross_section/TverrprofilUtskrift.h"
#include "printing/gui/GenereltPage.h"
#include "printing/gui/TittelfeltDialog.h"
#include "printing/gui/TverrprofilArk.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "tests/printing/cross_section/TverrprofilSupport.h"
#include "tests/printing/support/FakePrintServices.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/util/TypedNumber.h"
#include "ui/gui/attributes/PropertyButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

using namespace printtest;

namespace {

// Finds a control by its id and casts it to T. The cast gives null when the control is of another
// class, and the callers use the result without testing it, so id and class must match the page.
// The default QWidget does where a test asks just whether a control is enabled or what it reads.
template <class T = QWidget>
T* K(QWidget* w, int id) {
    return dynamic_cast<T*>(tkl::owl::GetDlgItem(w, id));
}

// The change text is built from the name the revision starts with. A later edit of the name leaves
// that text alone, so "C" renamed to "C2" still carries "endring C" and shows which revision the
// edit started from.
Revisjon Rev(const std::string& navn) {
    Revisjon r;
    r.tekst[Revisjon::kRev] = navn;
    r.tekst[Revisjon::kEndring] = "endring " + navn;
    return r;
}

// Reads the first column from the top row down. The list's last row is empty and comes out as "",
// so three revisions give four entries.
std::vector<std::string> Rader(QTreeWidget* liste) {
    std::vector<std::string> r;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) r.push_back(platform::fromQt(liste->topLevelItem(i)->text(0)));
    return r;
}

// Gives the names in the order the job stores them, oldest first. This is the reverse of what
// Rader reads from the list, and it has no entry for the empty row.
std::vector<std::string> Lagret(const UtskriftInfo& info) {
    std::vector<std::string> r;
    for (const Revisjon& v : info.GiRevisjoner()) r.push_back(v.tekst[Revisjon::kRev]);
    return r;
}

// The order of the members matters: the job takes a raw pointer to parsell, so parsell is declared
// first and is destroyed last. The two references point into the job and are valid just as long as
// it is.
struct ArkFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    TverrprofilUtskrift jobb{"Tverrprofil", parsell.get(), nullptr};
    UtskriftInfo& info = jobb.GiInfo();
    TittelfeltTegner& tittelfelt = jobb.GiTegner().tittelfelt;

    void SetUp() override {
        // Inserting at the current size appends: A goes to index 0, B to 1 and C to 2, which the
        // list shows as C, B, A.
        for (const char* r : {"A", "B", "C"}) info.SettInnRevisjon(info.GiRevisjoner().size(), Rev(r));
        // Inserting the revisions is part of the set-up, so the mark is cleared here. What IsDirty
        // says later then comes from what the test did with the sheet.
        jobb.SetDirty(false);
    }
    // Runs the title-block sheet on the revision page; `gjoer` closes it.
    int Tittelfelt(const std::function<void(StandardPropertySheet&, TRevisjonPage&)>& gjoer) {
        // The sheet is built first, then the handler is registered, then Execute runs. Execute
        // returns when the sheet is closed, so a handler registered after it would come too late.
        // As Execute runs inside this function, the handler can hold `gjoer` by reference.
        auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
        modaltest::VedNesteModal([&](QWidget* w) {
            auto& a = *static_cast<StandardPropertySheet*>(w);
            a.SelectPage(1);
            gjoer(a, *dynamic_cast<TRevisjonPage*>(a.Page(1)));
        });
        return ark->Execute();
    }
};

// The next revision dialog gets these texts and closes with the button.
void NesteRevisjon(const std::string& rev, int knapp) {
    // The text and the button are captured by value because the handler runs after this function
    // has returned, when a click opens the dialog. References to the parameters would be dangling
    // by then.
    modaltest::VedNesteModal([rev, knapp](QWidget* w) {
        auto* d = dynamic_cast<TRevisjonDlg*>(w);
        // ASSERT_NE returns from the lambda alone, not from the test. It keeps the lines below
        // from using a null pointer when the next modal window is not a revision dialog.
        ASSERT_NE(d, nullptr);
        d->Felt(0)->setText(platform::toQt(rev));
        d->EvCommand(knapp);
    });
}

}  // namespace

TEST_F(ArkFixture, RevisionListNewestFirstNewInsertsAboveTheSelectedRow) {
    std::vector<std::string> foer, etter;
    int valgt = -1;
    bool lukk = false;
    Tittelfelt([&](StandardPropertySheet& a, TRevisjonPage& s) {
        foer = Rader(s.Liste());
        s.Velg(1);  // B
        // The answer to the dialog is registered before the click, since the click itself opens
        // the dialog and comes back when it has closed. The list can therefore be read right after
        // it.
        NesteRevisjon("N", StandardDialog::IDOK);
        K<QPushButton>(&s, TRevisjonPage::kNy)->click();
        etter = Rader(s.Liste());
        // The new revision is selected after the insert. It took row 1, where B was, and B moved
        // down to row 2.
        valgt = s.Valgt();
        lukk = a.CancelIsClose();
        modaltest::Bilde(&a, "tittelfelt-revisjoner");
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(foer, (std::vector<std::string>{"C", "B", "A", ""}));
    EXPECT_EQ(etter, (std::vector<std::string>{"C", "N", "B", "A", ""}));
    EXPECT_EQ(valgt, 1);
    // The revision is already in the job when Cancel is pressed, which is why the button must read
    // as a close button by then.
    EXPECT_TRUE(lukk);
    // Committed at once: Cancel does not take it back.
    EXPECT_EQ(Lagret(info), (std::vector<std::string>{"A", "B", "N", "C"}));
}

TEST_F(ArkFixture, TheEmptyRowTakesTheOldestAndDeleteAndChangeDoNothingThere) {
    std::vector<std::string> etter;
    bool lukk = true;
    Tittelfelt([&](StandardPropertySheet& a, TRevisjonPage& s) {
        s.Velg(3);  // the empty row
        K<QPushButton>(&s, TRevisjonPage::kSlett)->click();
        K<QPushButton>(&s, TRevisjonPage::kEndre)->click();  // no dialog opens
        // Read between the two halves of the test: after the clicks that must do nothing, and
        // before the insert that commits a revision and would change the answer.
        lukk = a.CancelIsClose();
        NesteRevisjon("0", StandardDialog::IDOK);
        K<QPushButton>(&s, TRevisjonPage::kNy)->click();
        etter = Rader(s.Liste());
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_FALSE(lukk);
    EXPECT_EQ(etter, (std::vector<std::string>{"C", "B", "A", "0", ""}));
    // The empty row stands below the oldest revision, so a new one made there goes to index 0 and
    // the others move up one.
    EXPECT_EQ(Lagret(info), (std::vector<std::string>{"0", "A", "B", "C"}));
}

TEST_F(ArkFixture, DeletingTheOldestSelectsTheEmptyRowAndChangeEditsACopy) {
    int valgt = -1;
    Tittelfelt([&](StandardPropertySheet& a, TRevisjonPage& s) {
        s.Velg(2);  // A
        // Removes A from C, B, A and the empty row. Row 2 stays the selected row, and it is now
        // the empty one.
        K<QPushButton>(&s, TRevisjonPage::kSlett)->click();
        valgt = s.Valgt();
        s.Velg(0);  // C
        // The first edit is cancelled after "X" has been typed. If the dialog worked on the stored
        // revision itself, "X" would already be in the job; the second edit, closed with OK, is
        // the one that must leave its mark.
        NesteRevisjon("X", StandardDialog::IDCANCEL);
        K<QPushButton>(&s, TRevisjonPage::kEndre)->click();
        NesteRevisjon("C2", StandardDialog::IDOK);
        K<QPushButton>(&s, TRevisjonPage::kEndre)->click();
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(valgt, 2);
    EXPECT_EQ(Lagret(info), (std::vector<std::string>{"B", "C2"}));
    // The dialog was given a new name and nothing else. The old change text surviving shows that
    // the dialog was filled from the revision being edited and wrote its other fields back.
    EXPECT_EQ(info.GiRevisjoner()[1].tekst[Revisjon::kEndring], "endring C");
}

TEST_F(ArkFixture, ShiftWithOkOnANewRevisionClosesTheWholeSheet) {
    const int svar = Tittelfelt([&](StandardPropertySheet&, TRevisjonPage& s) {
        s.Velg(0);
        // Shift counts as held while this object is in scope, so it has to be declared before the
        // click and live until the dialog has been closed with OK.
        platform::ScopedInputState skift;
        skift.Down(platform::InputKey::Shift);
        NesteRevisjon("S", StandardDialog::IDOK);
        K<QPushButton>(&s, TRevisjonPage::kNy)->click();
        // Queued events get their turn here, while Shift is still held. The handler sends no
        // command to the sheet, so the IDOK that Execute gives back must come from the revision
        // dialog's OK.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(svar, StandardDialog::IDOK);
    EXPECT_EQ(Lagret(info), (std::vector<std::string>{"A", "B", "C", "S"}));
}

TEST_F(ArkFixture, ContentsPageFirstPageNumberAndTheDrawingNumberLimit) {
    // A first page number of 0 stands for page numbers switched off: the page is expected to show
    // the box unchecked and the number field greyed and empty, not with a 0 in it.
    info.SettFoersteSidenummer(0);
    info.SettTegningsnummer("T-1");
    jobb.SetDirty(false);
    struct Sett {
        bool paa, aktiv;
        std::string verdi;
    } sett{};
    auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
    modaltest::VedNesteModal([&](QWidget* w) {
        auto& a = *static_cast<StandardPropertySheet*>(w);
        QWidget* s = a.Page(0);
        a.SelectPage(0);
        auto* spinn = K<tkl::owl::TFloatSpinEdit>(s, TInnholdPage::kFoersteSidenummer);
        // The state the page opened with is taken before the click below switches page numbers on
        // and "5" is typed.
        sett = {K<QCheckBox>(s, TInnholdPage::kSidenummerPaa)->isChecked(), spinn->isEnabled(),
                platform::fromQt(spinn->text())};
        K<QCheckBox>(s, TInnholdPage::kSidenummerPaa)->click();
        spinn->setText("5");
        auto* nr = K<QLineEdit>(s, TInnholdPage::kTegningsnummer);
        nr->clear();
        nr->insert(QStringLiteral("2024-VA-0012"));  // pasted
        K<QPushButton>(s, TInnholdPage::kIDag)->click();
        modaltest::Bilde(&a, "tittelfelt-innhold");
        a.EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(ark->Execute(), StandardDialog::IDOK);
    EXPECT_FALSE(sett.paa);
    EXPECT_FALSE(sett.aktiv);
    EXPECT_EQ(sett.verdi, "");
    EXPECT_EQ(info.GiFoersteSidenummer(), 5);
    EXPECT_EQ(info.GiTegningsnummer(), "2024-VA-0012");
    EXPECT_EQ(info.GiDato(), IDagKortDato());
    EXPECT_TRUE(jobb.IsDirty());
}

// A drawing number the title block shows whole is kept by an OK; one it would print cut
// ("2024-VA-0012-REV-B-DETTE-E..."), however it came (typed, or held past Qt's own cut
// of a line edit), or one the project cannot hold (past its text line, or with a
// character outside its character set) is refused in words on the field, shown
// whole, with the info as it was. The words say how much of it the field shows, and
// that start, with the page number after it, is taken.
TEST_F(ArkFixture, TheDrawingNumberIsTakenWhereTheTitleBlockShowsItWholeAndRefusedInWordsPastIt) {
    // Longer than the 32767 characters a QLineEdit holds by default. A field left at that limit
    // would show a cut number, and the length check after Execute would fail.
    const std::string lang(40000, '7');
    const std::string langtNummer = "2024-VA-0012-REV-B-DETTE-ER-ET-LANGT-TEGNINGSNUMMER";
    const std::string kuttes = " tegn i tittelfeltet: resten ville bli kuttet bort p\xE5 tegningen.";
    // The row of backslashes relies on each one counting twice in the stored text: half of
    // kLongestProjectText gives the full length, and the "x" makes it one too many, though the
    // typed text is barely more than half as long. In the last row the refused character is the
    // third, after "T" and "-".
    const struct {
        std::string lagret;
        QString skrevet;  // typed over it; null: nothing typed
        std::string ord;  // the refusal; empty: taken; "*": the field's room for the text, named
        int side = 0;     // the first page number, where page numbers are on
    } tilfeller[] = {
        {"T-1", QStringLiteral("2024-VA-0012"), ""},
        {"T-1", QStringLiteral("2024-VA-0012"), "", 999},
        {lang, QString(), "*"},
        {"T-1", platform::toQt(langtNummer), "*"},
        {"T-1", platform::toQt(langtNummer), "*", 5},
        {"T-1", QString(PSL::kLongestProjectText / 2, QLatin1Char('\\')) + QStringLiteral("x"),
         "\xAB" "Tegningnr.\xBB kan holde h\xF8yst " + std::to_string(PSL::kLongestProjectText) +
             " tegn (en tekst i en parsell), men teksten er " + std::to_string(PSL::kLongestProjectText + 1) +
             " tegn lang."},
        {"T-1", QStringLiteral("T-") + QString::fromUcs4(U"\U0001F600"),
         "\xAB" "Tegningnr.\xBB kan ikke holde tegnet U+1F600 (tegn nr. 3 i teksten): teksten lagres med tegnsettet "
         "Windows-1252, som ikke har det."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.ord + " " + std::to_string(t.side));
        info.SettTegningsnummer(t.lagret);
        info.SettFoersteSidenummer(t.side);
        jobb.SetDirty(false);
        // Made anew for each case, so Shown() starts empty and its size is the number of messages
        // this case has raised.
        platform::ScriptedMessageBoxes bokser;
        QString vist;
        bool aapen = false, fokus = false, tatt = false;
        std::string start;
        auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
        modaltest::VedNesteModal([&](QWidget* w) {
            auto& a = *static_cast<StandardPropertySheet*>(w);
            a.SelectPage(0);
            auto* nr = K<QLineEdit>(a.Page(0), TInnholdPage::kTegningsnummer);
            // A null QString, unlike an empty one, means that nothing is typed. The stored number
            // then meets OK just as the page loaded it, which is how the 40000 characters are
            // tried.
            if (!t.skrevet.isNull()) {
                nr->selectAll();
                nr->insert(t.skrevet);
            }
            vist = nr->text();
            a.EvCommand(StandardDialog::IDOK);
            // A sheet still visible after OK has refused the text. From here each path must close
            // it, or Execute would not return.
            aapen = a.isVisible();
            fokus = a.focusWidget() == nr;
            if (!aapen) return;
            // Cases with a fixed wording end here. So does a case that did not raise exactly one
            // message, because the lines below read a number out of that message.
            if (t.ord != "*" || bokser.Shown().size() != 1) {
                a.EvCommand(StandardDialog::IDCANCEL);
                return;
            }
            // The start the words name is taken.
            const std::string& ord = bokser.Shown()[0].text;
            // The text searched for is 11 characters long, so the number begins that far after its
            // start. stoul stops at the space that follows: "plass til 31 av tekstens 51 tegn"
            // gives 31.
            const std::size_t n = std::stoul(ord.substr(ord.find(" plass til ") + 11));
            // The count in the message is taken on the single-byte text, so the start is cut from
            // that form and converted back when it is typed.
            start = platform::fromQt(vist).substr(0, n);
            nr->selectAll();
            nr->insert(platform::toQt(start));
            a.EvCommand(StandardDialog::IDOK);
            tatt = !a.isVisible();
            if (!tatt) a.EvCommand(StandardDialog::IDCANCEL);
        });
        ark->Execute();
        // Compares what the field showed with what was stored or typed. The typed text is measured
        // in QString units on both sides, so the character outside the basic plane, which takes
        // two units, does not upset the count.
        EXPECT_EQ(vist.size(), t.skrevet.isNull() ? qsizetype(t.lagret.size()) : t.skrevet.size()) << "cut";
        if (t.ord.empty()) {
            EXPECT_FALSE(aapen);
            EXPECT_TRUE(bokser.Shown().empty());
            EXPECT_EQ(info.GiTegningsnummer(), platform::fromQt(t.skrevet));
            continue;
        }
        EXPECT_TRUE(aapen);
        EXPECT_TRUE(fokus);
        // Guards the indexing below. An ASSERT that fails in the loop ends the whole test, so the
        // later cases are not run.
        ASSERT_GE(bokser.Shown().size(), 1u);
        if (t.ord != "*") {
            ASSERT_EQ(bokser.Shown().size(), 1u);
            EXPECT_EQ(bokser.Shown()[0].text, t.ord);
            EXPECT_EQ(info.GiTegningsnummer(), t.lagret);
            EXPECT_FALSE(jobb.IsDirty());
            continue;
        }
        // "«Tegningnr.» får plass til 31 av tekstens 51 tegn i tittelfeltet: ..."
        const std::string& ord = bokser.Shown()[0].text;
        const std::string hele = std::to_string(platform::fromQt(vist).size());
        EXPECT_EQ(ord.rfind("\xAB" "Tegningnr.\xBB f\xE5r plass til ", 0), 0u) << ord;
        EXPECT_NE(ord.find(" av tekstens " + hele + kuttes), std::string::npos) << ord;
        // The start named by the message must be of real use, more than five characters, and still
        // shorter than the text that was refused. A message naming 0 or the whole length would
        // fail one of these two checks.
        EXPECT_GT(start.size(), 5u);
        EXPECT_LT(start.size(), platform::fromQt(vist).size());
        EXPECT_TRUE(tatt) << start;
        // Still a single message after the second OK: the shortened number went through without a
        // new refusal.
        EXPECT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(info.GiTegningsnummer(), start);
    }
}

// The first page number keeps the range its arrows step in (1 to 999): 1000 is
// refused in words on its field, never kept beyond it; 999 is taken.
TEST_F(ArkFixture, TheFirstPageNumberIsRefusedOutsideItsRangeInWords) {
    // `lagret` is the number the job must hold afterwards. For the refused texts it is 3, the
    // number each case starts from.
    const struct {
        const char* skrevet;
        int lagret;
        std::string ord;
    } tilfeller[] = {
        {"999", 999, ""},
        {"1000", 3, "Sidenummeret 1000 er utenfor det \xAB" "Sidenr., start\xBB tar (fra 1 til 999)."},
        {"0", 3, "Sidenummeret 0 er utenfor det \xAB" "Sidenr., start\xBB tar (fra 1 til 999)."},
        // A page number between the ends, but not whole: refused for its decimals,
        // not as one outside a range of counts it lies inside.
        {"2.5", 3, "Sidenummeret 2.5 har flere desimaler enn \xAB" "Sidenr., start\xBB holder (bare hele tall)."},
        {"1.5", 3, "Sidenummeret 1.5 har flere desimaler enn \xAB" "Sidenr., start\xBB holder (bare hele tall)."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.skrevet);
        // Starting from a number other than 0 also keeps page numbers switched on, so that the
        // field can be typed in.
        info.SettFoersteSidenummer(3);
        platform::ScriptedMessageBoxes bokser;
        bool aapen = false;
        auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
        modaltest::VedNesteModal([&](QWidget* w) {
            auto& a = *static_cast<StandardPropertySheet*>(w);
            a.SelectPage(0);
            auto* spinn = K<tkl::owl::TFloatSpinEdit>(a.Page(0), TInnholdPage::kFoersteSidenummer);
            spinn->selectAll();
            // Key by key, as from a keyboard, after the old text is selected so that the first key
            // replaces it. A field that swallowed the point in "2.5" would turn it into 25, and
            // the wording expected below would not come.
            QTest::keyClicks(spinn, QString::fromLatin1(t.skrevet));
            a.EvCommand(StandardDialog::IDOK);
            aapen = a.isVisible();
            if (aapen) a.EvCommand(StandardDialog::IDCANCEL);
        });
        ark->Execute();
        EXPECT_EQ(info.GiFoersteSidenummer(), t.lagret);
        EXPECT_EQ(aapen, !t.ord.empty());
        if (t.ord.empty()) {
            EXPECT_TRUE(bokser.Shown().empty());
            continue;
        }
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.ord);
    }
}

TEST_F(ArkFixture, CancelLeavesTitleBlockAndTextsAsTheyWereAndTheJobUnmarked) {
    // The stored forms of both objects serve as a snapshot. Comparing them after Cancel covers the
    // fields that are written to a project without naming each one.
    const std::string foer = PslOf(tittelfelt) + PslOf(info);
    auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
    bool revAktiv = true, etikettAktiv = true, fyllAktiv = true;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto& a = *static_cast<StandardPropertySheet*>(w);
        a.SelectPage(0);
        K<QPlainTextEdit>(a.Page(0), TInnholdPage::kTittel)->setPlainText("Ny tittel");
        a.SelectPage(2);
        QWidget* s = a.Page(2);
        // Switches the revision table off. The three controls read next must then be greyed, and
        // because their states are joined with "or", one left enabled is enough to fail the test.
        K<QCheckBox>(s, TTegnealternativerPage::kRevisjonsfelt)->click();
        revAktiv = K<QWidget>(s, TTegnealternativerPage::kRevisjonsstrek)->isEnabled() ||
                   K<QWidget>(s, TTegnealternativerPage::kRevisjonstittel)->isEnabled() ||
                   K<QWidget>(s, TTegnealternativerPage::kRevisjonsdata)->isEnabled();
        etikettAktiv = K<QWidget>(s, TTegnealternativerPage::kRevisjonsdataTekst)->isEnabled();
        // Clicks only when the box is checked, so the background ends up switched off whatever the
        // title block started with.
        if (K<QCheckBox>(s, TTegnealternativerPage::kBakgrunnPaa)->isChecked())
            K<QCheckBox>(s, TTegnealternativerPage::kBakgrunnPaa)->click();
        fyllAktiv = K<QWidget>(s, TTegnealternativerPage::kBakgrunn)->isEnabled();
        K<PennControl>(s, TTegnealternativerPage::kRamme)->SettPenn(Penn(platform::RGB(255, 0, 0), 9));
        modaltest::Bilde(&a, "tittelfelt-tegnealternativer");
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(ark->Execute(), StandardDialog::IDCANCEL);
    EXPECT_FALSE(revAktiv);
    EXPECT_FALSE(etikettAktiv);
    EXPECT_FALSE(fyllAktiv);
    EXPECT_EQ(PslOf(tittelfelt) + PslOf(info), foer);
    EXPECT_FALSE(jobb.IsDirty());
}

TEST_F(ArkFixture, DrawingOptionsGoBackOnOkAlsoGreyedOnes) {
    auto ark = OpprettTittelfeltDialog(nullptr, info, tittelfelt);
    // A copy, not a reference: it has to keep the font as it was before the sheet wrote its values
    // back. The control for this font is greyed when OK is pressed, and the font must come through
    // unchanged.
    const Skrift revdata = tittelfelt.revisjonsdataSkrift;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto& a = *static_cast<StandardPropertySheet*>(w);
        a.SelectPage(2);
        QWidget* s = a.Page(2);
        K<QCheckBox>(s, TTegnealternativerPage::kRevisjonsfelt)->click();
        K<PennControl>(s, TTegnealternativerPage::kRamme)->SettPenn(Penn(platform::RGB(255, 0, 0), 9));
        K<SkriftControl>(s, TTegnealternativerPage::kOppdragsgiver)
            ->SettSkrift(Skrift("Times New Roman", 40, 0, 700, false, false, false));
        a.EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(ark->Execute(), StandardDialog::IDOK);
    EXPECT_FALSE(tittelfelt.alternativer & 1u);
    EXPECT_EQ(tittelfelt.rammePenn, Penn(platform::RGB(255, 0, 0), 9));
    EXPECT_EQ(tittelfelt.oppdragsgiverSkrift.GiNavn(), "Times New Roman");
    EXPECT_EQ(tittelfelt.revisjonsdataSkrift, revdata);
}

// --- the general print page ------------------------------------------------------------

namespace {

// The project is declared before the job that points to it, as in the fixture above. Kjoer builds
// a sheet with the general page alone, so the tests need no page selection.
struct GenereltFixture : ::testing::Test {
    std::unique_ptr<Parsell> parsell = NyParsell();
    TverrprofilUtskrift jobb{"Tverrprofil", parsell.get(), nullptr};
    UtskriftTegner& tegner = jobb.GiTegner();

    int Kjoer(const std::function<void(StandardPropertySheet&, UtskriftModul::GenereltPage&)>& gjoer) {
        auto ark = StandardPropertySheet::Opprett(nullptr, 3200, true);
        // The handler uses this raw pointer while Execute runs, when the sheet that holds the page
        // is still alive. It must not be kept past the return of Kjoer.
        auto* side = new UtskriftModul::GenereltPage(ark.get(), jobb);
        ark->AddPage(side);
        modaltest::VedNesteModal([&](QWidget* w) { gjoer(*static_cast<StandardPropertySheet*>(w), *side); });
        return ark->Execute();
    }
};

// Gives the text of an edit, a label or a button. Null or another kind of control gives an empty
// text, so where a test expects "" a wrong id would read the same.
std::string Tekst(QWidget* w) {
    if (auto* e = dynamic_cast<QLineEdit*>(w)) return platform::fromQt(e->text());
    if (auto* l = dynamic_cast<QLabel*>(w)) return platform::fromQt(l->text());
    if (auto* b = dynamic_cast<QPushButton*>(w)) return platform::fromQt(b->text());
    return {};
}

}  // namespace

TEST_F(GenereltFixture, ScalesMarginsAndTheFrameRule) {
    using P = UtskriftModul::GenereltPage;
    // The page shows the inverse of the scale: 0.002 is 1:500 and reads "500", 0.0002 is 1:5000
    // and reads "5000".
    tegner.maalestokk = XYMaalestokk(0.002, 0.0002);
    jobb.SetDirty(false);
    std::string h, v;
    bool pennAktiv = true, margAktiv = true, aapenEtterNull = false;
    platform::ScriptedMessageBoxes bokser;
    Kjoer([&](StandardPropertySheet& a, P& s) {
        h = Tekst(K(&s, P::kHorisontal));
        v = Tekst(K(&s, P::kVertikal));
        // No drawing has the scale 1:0: the page stays open with the scale's range.
        K<QLineEdit>(&s, P::kHorisontal)->setText("0");
        a.EvCommand(StandardDialog::IDOK);
        aapenEtterNull = a.isVisible();
        // Puts a valid scale in place of the refused 0, so that the second OK can close the sheet.
        // 1:1 is stored as exactly 1.0.
        K<QLineEdit>(&s, P::kHorisontal)->setText("1");
        K<QLineEdit>(&s, P::kArkVenstre)->setText("12");
        K<QLineEdit>(&s, P::kRammeVenstre)->setText("2");
        // Makes sure the frame is on first, so that the click on the next line always switches it
        // off.
        if (!K<QCheckBox>(&s, P::kRamme)->isChecked()) K<QCheckBox>(&s, P::kRamme)->click();
        K<QCheckBox>(&s, P::kRamme)->click();  // off
        pennAktiv = K(&s, P::kRammepenn)->isEnabled();
        margAktiv = K(&s, P::kRammeVenstre)->isEnabled();
        modaltest::Bilde(&a, "generelt");
        a.EvCommand(StandardDialog::IDOK);
    });
    EXPECT_EQ(h, "500");
    EXPECT_EQ(v, "5000");
    EXPECT_TRUE(aapenEtterNull);
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text.rfind("Målestokken 1:0 er utenfor", 0), 0u) << bokser.Shown()[0].text;
    EXPECT_FALSE(pennAktiv);
    EXPECT_FALSE(margAktiv);
    EXPECT_EQ(tegner.maalestokk.x.verdi, 1.0);
    EXPECT_DOUBLE_EQ(tegner.maalestokk.y.verdi, 0.0002);
    EXPECT_EQ(tegner.arkmarger.venstre, 120);
    EXPECT_EQ(tegner.rammemarger.venstre, 20);  // stored although greyed
    EXPECT_FALSE((tegner.alternativer >> 2) & 1u);
    EXPECT_TRUE(jobb.IsDirty());
}

// A margin goes typed -> kept -> shown without a change: the page shows the tenths
// the job keeps, and OK with nothing typed keeps them.
TEST_F(GenereltFixture, MarginsRoundTripInTenthsOfAMillimetre) {
    using P = UtskriftModul::GenereltPage;
    tegner.SettAlternativ(2, true);
    const struct {
        const char* skrevet;
        int lagret;
    } tilfeller[] = {{"100.5", 1005}, {"12.7", 127}, {"0.1", 1}, {"2378", 23780}, {"12", 120}};
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.skrevet);
        platform::ScriptedMessageBoxes bokser;
        ASSERT_EQ(Kjoer([&](StandardPropertySheet& a, P& s) {
                      // The same text goes into a sheet margin and a frame margin, so one run
                      // covers both kinds. The frame was switched on above because its margin
                      // fields are greyed without it.
                      for (int id : {P::kArkVenstre, P::kRammeBunn}) {
                          auto* felt = K<QLineEdit>(&s, id);
                          felt->selectAll();
                          QTest::keyClicks(felt, QString::fromLatin1(t.skrevet));
                      }
                      a.EvCommand(StandardDialog::IDOK);
                  }),
                  StandardDialog::IDOK);
        EXPECT_TRUE(bokser.Shown().empty());
        EXPECT_EQ(tegner.arkmarger.venstre, t.lagret);
        EXPECT_EQ(tegner.rammemarger.bunn, t.lagret);
        std::string vist, rammeVist;
        ASSERT_EQ(Kjoer([&](StandardPropertySheet& a, P& s) {
                      vist = Tekst(K(&s, P::kArkVenstre));
                      rammeVist = Tekst(K(&s, P::kRammeBunn));
                      a.EvCommand(StandardDialog::IDOK);
                  }),
                  StandardDialog::IDOK);
        // Compared as numbers, since the page may write a margin with other decimals than were
        // typed: "12" and "12.0" are the same margin.
        EXPECT_EQ(tkl::ParseTypedDecimal(vist), tkl::ParseTypedDecimal(t.skrevet)) << vist;
        EXPECT_EQ(rammeVist, vist);
        EXPECT_EQ(tegner.arkmarger.venstre, t.lagret);
        EXPECT_EQ(tegner.rammemarger.bunn, t.lagret);
    }
}

// What is typed stays as typed, every value of its kind is held, and what the kind
// refuses is refused on OK in words that quote the text: a scale of 1:1000000 is
// taken whole, 1:2147483648 refused, never cut to 1:21474; a margin or a frame keeps
// to a sheet, so -1e308 is refused, not kept as -1e3.
TEST_F(GenereltFixture, TypedScalesAndMarginsAreHeldWholeAndKeepTheirKinds) {
    using P = UtskriftModul::GenereltPage;
    // `stored` is called just for the texts that are taken. The refused rows leave it empty, and
    // calling an empty std::function throws, so `refusal` has to be tested first.
    const struct {
        int id;
        const char* typed;
        const char* refusal;  // the start of the words; empty: taken
        std::function<bool()> stored;
    } cases[] = {
        {P::kHorisontal, "1000000", "", [&] { return tegner.maalestokk.x.verdi == 1e-6; }},
        {P::kVertikal, "2000000", "", [&] { return std::fabs(tegner.maalestokk.y.verdi - 5e-7) < 1e-18; }},
        {P::kVertikal, "2147483648", "M\xE5lestokken 1:2147483648 er utenfor det en parsell kan holde", {}},
        {P::kArkVenstre, "-1e308", "Lengden p\xE5 papiret -1e308 er utenfor det en parsell kan holde", {}},
        {P::kArkVenstre, "2379", "Lengden p\xE5 papiret 2379 er utenfor", {}},
        {P::kArkVenstre, "2378", "", [&] { return tegner.arkmarger.venstre == 23780; }},
        {P::kRammeVenstre, "-1", "Lengden p\xE5 papiret -1 er utenfor", {}},
        {P::kRammeVenstre, "15", "", [&] { return tegner.rammemarger.venstre == 150; }},
        {P::kArkVenstre, "0012.000", "\xAB" "0012.000\xBB er lengre enn", {}},
        // The job keeps a margin in tenths of a millimetre: such a margin is kept as
        // typed, a finer one is refused in words, never rounded to 13 or 12.8.
        {P::kArkVenstre, "12.75", "Lengden p\xE5 papiret 12.75 mm har flere desimaler enn \xAB" "Venstre\xBB holder (h\xF8yst 1 desimal).", {}},
        {P::kRammeVenstre, "100.5", "", [&] { return tegner.rammemarger.venstre == 1005; }},
        {P::kArkVenstre, "12.3", "", [&] { return tegner.arkmarger.venstre == 123; }},
        {P::kArkHoeyre, "2.3", "", [&] { return tegner.arkmarger.hoeyre == 23; }},
        {P::kArkVenstre, "2378.00", "", [&] { return tegner.arkmarger.venstre == 23780; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case starts from the same scale and margins, because a case that is taken writes
        // its value to the job and would otherwise be the starting point of the next.
        tegner.maalestokk = XYMaalestokk(0.002, 0.0002);
        tegner.SettArkmarger(100, 100, 100, 100);
        tegner.SettRammemarger(20, 20, 20, 20);
        tegner.SettAlternativ(2, true);  // the frame on: its margins can be typed
        const UtskriftTegner::Marger ark = tegner.arkmarger, ramme = tegner.rammemarger;
        platform::ScriptedMessageBoxes bokser;
        std::string vist;
        bool aapen = false;
        const int svar = Kjoer([&](StandardPropertySheet& a, P& s) {
            auto* felt = K<QLineEdit>(&s, c.id);
            felt->selectAll();
            QTest::keyClicks(felt, QString::fromLatin1(c.typed));
            // Read before OK, so it is the text as the field held it: "-1e308" and "2147483648"
            // must stand there uncut.
            vist = Tekst(felt);
            a.EvCommand(StandardDialog::IDOK);
            aapen = a.isVisible();
            if (aapen) a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(vist, c.typed);
        if (std::string(c.refusal).empty()) {
            EXPECT_TRUE(bokser.Shown().empty()) << bokser.Shown()[0].text;
            EXPECT_EQ(svar, StandardDialog::IDOK);
            EXPECT_TRUE(c.stored());
            continue;
        }
        EXPECT_TRUE(aapen);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        // rfind with position 0 matches at the start of the text and nowhere else, so this asks
        // whether the message begins with the given words. The range that follows them is left
        // open.
        EXPECT_EQ(bokser.Shown()[0].text.rfind(c.refusal, 0), 0u) << bokser.Shown()[0].text;
        EXPECT_EQ(tegner.arkmarger, ark);
        EXPECT_EQ(tegner.rammemarger, ramme);
    }
}

TEST_F(GenereltFixture, TheWholeStretchShowsTheProjectsExtentOrNothing) {
    using P = UtskriftModul::GenereltPage;
    // The order of the passes matters: the profiles are added to the fixture's own project and
    // stay there, so the pass without them must come first.
    for (const bool medProfiler : {false, true}) {
        SCOPED_TRACE(medProfiler);
        if (medProfiler) LeggTilProfiler(*parsell, {0, 500, 1250});
        jobb.SettOmfang(1, 100, 200);
        std::string fra, til, fraUtvalg;
        bool aktiv = true;
        const std::string foer = PslOf(jobb);
        Kjoer([&](StandardPropertySheet& a, P& s) {
            // Read before the click, while the page still shows the job's own stretch from 100.
            // The click then replaces it with the extent of the project: 0 to 1250 for profiles at
            // 0, 500 and 1250, and empty fields without profiles.
            fraUtvalg = Tekst(K(&s, P::kFra));
            K<QRadioButton>(&s, P::kHele)->click();
            fra = Tekst(K(&s, P::kFra));
            til = Tekst(K(&s, P::kTil));
            aktiv = K(&s, P::kFra)->isEnabled() || K(&s, P::kTilEnhet)->isEnabled();
            a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(fraUtvalg, "100.00");
        EXPECT_EQ(fra, medProfiler ? "0.00" : "");
        EXPECT_EQ(til, medProfiler ? "1250.00" : "");
        EXPECT_FALSE(aktiv);
        EXPECT_EQ(PslOf(jobb), foer);  // cancelled
    }
}

TEST_F(GenereltFixture, PrinterTextsAreCutAndTheSetUpShowsTheSheetMarginsLocked) {
    using P = UtskriftModul::GenereltPage;
    const std::string navn(60, 'S');
    auto printer = std::make_unique<platform::RecordingPrinter>(platform::Size{2100, 2970}, 300, navn);
    jobb.ErstattSkriver(std::make_unique<Skriver>(std::move(printer)));
    platform::PrintData sett;
    tavo::test::FakePrintServices tjenester;
    // Stands in for the printer set-up. It copies the data as it was handed over, then turns the
    // sheet to landscape, so the test can check both what the set-up was given and what the page
    // does with the answer.
    tjenester.printerSetup = [&](QObject*, Skriver& s) {
        sett = s.Data();
        s.Data().orientation = platform::DMORIENT_LANDSCAPE;
        return 1;
    };
    std::string knapp, detaljer, etter;
    Kjoer([&](StandardPropertySheet& a, P& s) {
        knapp = Tekst(K(&s, P::kSkriver));
        detaljer = Tekst(K(&s, P::kDetaljer));
        K<QLineEdit>(&s, P::kArkVenstre)->setText("12");
        K<QLineEdit>(&s, P::kArkBunn)->setText("7");
        K<QPushButton>(&s, P::kSkriver)->click();
        etter = Tekst(K(&s, P::kDetaljer));
        a.EvCommand(StandardDialog::IDCANCEL);
    });
    // The space in front and 49 letters make 50 characters before the dots. The last check of this
    // test has the other side of the limit: a text of exactly 50 characters is not cut.
    EXPECT_EQ(knapp, " " + std::string(49, 'S') + "...");
    EXPECT_EQ(detaljer, "(Portrett)");  // no form name, no port
    EXPECT_NE(etter.find("(Landskap)"), std::string::npos) << etter;
    // The mask includes the flag for inches so that the comparison also shows it is not set: the
    // margins must be given in hundredths of a millimetre, and locked.
    EXPECT_EQ(sett.pageSetupFlags & (platform::PSD_MARGINS | platform::PSD_INHUNDREDTHSOFMILLIMETERS |
                                     platform::PSD_DISABLEMARGINS | platform::PSD_INTHOUSANDTHSOFINCHES),
              platform::PSD_MARGINS | platform::PSD_INHUNDREDTHSOFMILLIMETERS | platform::PSD_DISABLEMARGINS);
    // The margins come from the fields as typed, though OK has not been pressed: 12 mm is 1200
    // hundredths and 7 mm is 700. The top margin was not touched and is the job's 100 tenths,
    // which is 1000.
    EXPECT_EQ(sett.marginLeft, 1200);
    EXPECT_EQ(sett.marginBottom, 700);
    EXPECT_EQ(sett.marginTop, 1000);
    // The printer changed at once, the sheet was cancelled.
    EXPECT_EQ(jobb.GiSkriver()->Data().orientation, platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(UtskriftModul::GenereltPage::Kutt(std::string(50, 'x')), std::string(50, 'x'));
}

TEST_F(GenereltFixture, TheDetailsLeaveOutWhatThePrinterDoesNotKnow) {
    using P = UtskriftModul::GenereltPage;
    struct Tilfelle {
        bool pdf;  // a PDF printer knows its paper (A4); the recording one does not
        int retning;
        const char* port;
        const char* tekst;
    };
    const Tilfelle tilfeller[] = {
        {true, platform::DMORIENT_PORTRAIT, "", "A4 (Portrett)"},
        {true, platform::DMORIENT_LANDSCAPE, "FILE:", "A4 (Landskap), FILE:"},
        {false, platform::DMORIENT_PORTRAIT, "", "(Portrett)"},
        {false, platform::DMORIENT_PORTRAIT, "LPT1:", "(Portrett), LPT1:"},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.tekst);
        std::unique_ptr<platform::Printer> printer;
        if (t.pdf)
            printer = platform::QtPrinter::Pdf();
        else
            printer = std::make_unique<platform::RecordingPrinter>();
        // Orientation and port are set before the printer is moved into the job, since `printer`
        // is empty after the move.
        printer->Data().orientation = t.retning;
        printer->Data().outputName = t.port;
        jobb.ErstattSkriver(std::make_unique<Skriver>(std::move(printer)));
        std::string detaljer;
        Kjoer([&](StandardPropertySheet& a, P& s) {
            detaljer = Tekst(K(&s, P::kDetaljer));
            a.EvCommand(StandardDialog::IDCANCEL);
        });
        EXPECT_EQ(detaljer, t.tekst);
    }
}

// --- the cross-section contents page ------------------------------------------------------

TEST_F(GenereltFixture, TheCrossSectionSheetShowsAndAppliesTheLayout) {
    using I = TverrprofilModul::InnholdPage;
    TverrprofilUtskriftTegner& t = jobb.GiTverrprofilTegner();
    // Kept in tenths of a millimetre and shown in millimetres, so 150 must read "15.0". The
    // spacing typed further down goes the other way: 7 becomes 70.
    t.spaltemellomrom = 150;
    jobb.SetDirty(false);
    // Declared before the scoped services that are given it, so it is destroyed after them. Both
    // must be in scope when Egenskaper opens the sheet.
    PrintDialogs dialoger;
    ScopedPrintServices tjenester(dialoger);
    std::string spalte, posisjon;
    // Each flag starts as the opposite of what is expected, so a handler that never ran would fail
    // the checks.
    bool antallAktiv = false, breddeAktiv = true, intervallAktiv = true;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto& a = *static_cast<StandardPropertySheet*>(w);
        EXPECT_EQ(a.Caption(), "Tverrprofiltegning");
        a.SelectPage(1);
        QWidget* s = a.Page(1);
        spalte = Tekst(K(s, I::kSpaltemellomrom));
        posisjon = platform::fromQt(K<QComboBox>(s, I::kPosisjon)->currentText());
        // The layout starts with the number of columns chosen and no interval filter, so of these
        // three fields just the count is enabled. They are read before the interval is chosen
        // below.
        antallAktiv = K(s, I::kAntallverdi)->isEnabled();
        breddeAktiv = K(s, I::kBreddeverdi)->isEnabled();
        intervallAktiv = K(s, I::kIntervallverdi)->isEnabled();
        K<QRadioButton>(s, I::kIntervall)->click();
        K<QLineEdit>(s, I::kIntervallverdi)->setText("25");
        // The columns' count keeps its range (1 to 99): 0 would be refused.
        K<QLineEdit>(s, I::kAntallverdi)->setText("1");
        K<QLineEdit>(s, I::kProfilmellomrom)->setText("7");
        K<QComboBox>(s, I::kPosisjon)->setCurrentIndex(0);
        K<QCheckBox>(s, I::kInnramming)->click();
        modaltest::Bilde(&a, "tverrprofil-innhold");
        a.EvCommand(StandardDialog::IDOK);
    });
    // Egenskaper builds and runs the sheet itself, so the handler above has to be registered
    // before this call. Its result is the button that closed the sheet.
    EXPECT_EQ(jobb.Egenskaper(nullptr), StandardDialog::IDOK);
    // The room between columns in the tenths of a millimetre the drawer keeps.
    EXPECT_EQ(spalte, "15.0");
    EXPECT_EQ(posisjon, "H\xF8yre");
    EXPECT_TRUE(antallAktiv);
    EXPECT_FALSE(breddeAktiv);
    EXPECT_FALSE(intervallAktiv);
    EXPECT_TRUE(t.intervallfilter);
    EXPECT_EQ(t.intervall, 25);
    EXPECT_EQ(t.antallSpalter, 1);
    EXPECT_EQ(t.profilmellomrom, 70);
    EXPECT_EQ(t.profilnummerPosisjon, 0);
    EXPECT_TRUE((t.alternativer >> 4) & 1u);
    EXPECT_TRUE(jobb.IsDirty());
}
