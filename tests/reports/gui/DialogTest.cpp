// The report dialogs offscreen, worked with clicks and keys as a new user would:
// the content choice (Alle, Ingen, a double click, an empty choice refused or
// cancelled), the style sheets of the export options (listed by extension without
// regard to case, a typed name, a name with a path refused), the export dialog's
// summary and format by extension, and button 10 of the report command's dialog.

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "reports/gui/RapportDialoger.h"
#include "reports/project_report/ProsjektRapport.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Null both when the id is missing and when the control is not a push button, so Klikk can report
// it by number.
QPushButton* Knapp(QWidget* dlg, int id) { return qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(dlg, id)); }

// A click on a hidden or disabled button would be lost without a sign, hence the checks. A failed
// ASSERT leaves only this function; the caller's next steps still run.
void Klikk(QWidget* dlg, int id) {
    QPushButton* b = Knapp(dlg, id);
    ASSERT_NE(b, nullptr) << id;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << id;
    QTest::mouseClick(b, Qt::LeftButton);
}

// One value for each row in list order; only a full tick counts as true.
std::vector<bool> Kryss(const QListWidget* l) {
    std::vector<bool> ut;
    for (int i = 0; i < l->count(); ++i) ut.push_back(l->item(i)->checkState() == Qt::Checked);
    return ut;
}

// Runs the dialog modally with `handling` done by the user; its result.
template <class Dlg>
int Kjoer(Dlg& dlg, std::function<void(Dlg&)> handling) {
    // Registered before Execute, which does not return until the dialog has ended. For the same
    // reason each handling finishes with the click or key that closes its dialog.
    modaltest::VedNesteModal([&dlg, handling](QWidget*) { handling(dlg); });
    return dlg.Execute();
}

TEST(UtvalgDlg, AlleIngenOgDobbeltklikk) {
    Rapport::UtvalgDlg dlg(nullptr, 0b101);
    // The dialog type is written out because a lambda does not let the compiler deduce the
    // parameter of std::function.
    const int svar = Kjoer<Rapport::UtvalgDlg>(dlg, [](Rapport::UtvalgDlg& d) {
        QListWidget* l = d.Liste();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Lag rapport"));
        ASSERT_EQ(l->count(), 11);
        EXPECT_EQ(l->item(3)->text(), QStringLiteral("Horisontalkurvatur"));
        EXPECT_EQ(l->item(10)->text(), QStringLiteral("Detaljerte mengder"));
        // Bit n of the choice is row n: 0b101 ticks rows 0 and 2 of the eleven.
        EXPECT_EQ(Kryss(l), (std::vector<bool>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
        modaltest::Bilde(&d, "rapport-2600");
        Klikk(&d, Rapport::UtvalgDlg::kAlle);
        EXPECT_EQ(Kryss(l), std::vector<bool>(11, true));
        Klikk(&d, Rapport::UtvalgDlg::kIngen);
        EXPECT_EQ(Kryss(l), std::vector<bool>(11, false));
        // A double click on an entry toggles it; so does Space on the current one.
        const QRect r = l->visualItemRect(l->item(6));
        // The clicks land in the middle of the row, away from its check box. The single click
        // followed by the double click must leave the row ticked, so together they may toggle it
        // only once.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
        l->setCurrentRow(9);
        l->setFocus();
        QTest::keyClick(l, Qt::Key_Space);
        EXPECT_EQ(Kryss(l), (std::vector<bool>{0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}));
        Klikk(&d, StandardDialog::IDOK);
    });
    EXPECT_EQ(svar, StandardDialog::IDOK);
    // Rows 6 and 9 were ticked after everything had been cleared, so the result is 64 + 512 and
    // nothing is left of the 0b101 it started with.
    EXPECT_EQ(dlg.GiUtvalg(), (1 << 6) | (1 << 9));
}

TEST(UtvalgDlg, TomtValgAvvises) {
    platform::ScriptedMessageBoxes bokser;
    // The answers are used in the order they are queued: the first question gets OK, the second
    // Cancel.
    bokser.Answer(platform::IDOK);
    bokser.Answer(platform::IDCANCEL);
    Rapport::UtvalgDlg dlg(nullptr, 0);
    const int svar = Kjoer<Rapport::UtvalgDlg>(dlg, [&bokser](Rapport::UtvalgDlg& d) {
        // Nothing is ticked, so OK leads to the question and not to a result.
        Klikk(&d, StandardDialog::IDOK);
        // OK of the question leaves the dialog open.
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, "Rapport kan ikke lages f\xf8r innhold er valgt.\n\nVelg hvilke data du vil ha "
                                          "med i rapporten.");
        EXPECT_EQ(bokser.Shown()[0].caption, "Feilmelding");
        EXPECT_EQ(bokser.Shown()[0].flags, platform::MB_OKCANCEL | platform::MB_ICONEXCLAMATION);
        // Cancel of the question ends the dialog with Cancel.
        Klikk(&d, StandardDialog::IDOK);
    });
    EXPECT_EQ(svar, StandardDialog::IDCANCEL);
    // One question for each press of OK, and none on the way out with Cancel.
    EXPECT_EQ(bokser.Shown().size(), 2u);
}

TEST(RapportUtvalgDlgEx, AlternativknappenFoelgerTjenesten) {
    {
        // Without the function as third argument the button is still there, but disabled.
        // SetupWindow alone builds the controls, so nothing has to be run modally.
        OpprettRapport::RapportUtvalgDlgEx dlg(nullptr, Rapport::kAlleDeler);
        dlg.SetupWindow();
        ASSERT_NE(Knapp(&dlg, Rapport::UtvalgDlg::kAlternativer), nullptr);
        EXPECT_FALSE(Knapp(&dlg, Rapport::UtvalgDlg::kAlternativer)->isEnabled());
        EXPECT_EQ(Knapp(&dlg, Rapport::UtvalgDlg::kAlternativer)->text(), QStringLiteral("A&lternativer for &rapport..."));
    }
    int kalt = 0;
    // The function given here enables the button and is called with a window that can own another
    // dialog.
    OpprettRapport::RapportUtvalgDlgEx dlg(nullptr, Rapport::kAlleDeler, [&kalt](QWidget* eier) {
        EXPECT_NE(eier, nullptr);
        ++kalt;
    });
    const int svar = Kjoer<OpprettRapport::RapportUtvalgDlgEx>(dlg, [](OpprettRapport::RapportUtvalgDlgEx& d) {
        modaltest::Bilde(&d, "rapport-2600-301");
        Klikk(&d, Rapport::UtvalgDlg::kAlternativer);
        // Klikk demands a visible button, so this also shows that the options button left the
        // dialog open.
        Klikk(&d, StandardDialog::IDCANCEL);
    });
    EXPECT_EQ(kalt, 1);
    EXPECT_EQ(svar, StandardDialog::IDCANCEL);
}

class Stiler : public ::testing::Test {
protected:
    void SetUp() override {
        mappe = tavo::test::freshDir("stiler");
        // Four style sheets with the extension in different cases and one text file that must stay
        // out of the list.
        for (const char* f : {"b.css", "A.CSS", "notat.txt", "standard.css", "Stor.Css"})
            tavo::test::writeFile(mappe / f, "p {}\n");
    }
    fs::path mappe;
};

TEST_F(Stiler, ListerArkeneOgVelgerDetGjeldende) {
    // The path serves twice: its folder is the one that is listed, and its file name picks the
    // current entry.
    Rapport::EksportAlternativerDlg dlg(nullptr, 0b111, mappe / "standard.css");
    const int svar = Kjoer<Rapport::EksportAlternativerDlg>(dlg, [](Rapport::EksportAlternativerDlg& d) {
        QComboBox* c = d.Stil();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Alternativer for eksport av rapport"));
        QStringList navn;
        for (int i = 0; i < c->count(); ++i) navn << c->itemText(i);
        // The names stand without their extension and are sorted by character code, which puts the
        // capitals A and S before b and s.
        EXPECT_EQ(navn, (QStringList{"A", "Stor", "b", "standard"}));
        EXPECT_EQ(c->currentText(), QStringLiteral("standard"));
        modaltest::Bilde(&d, "rapport-2601");
        c->setCurrentIndex(c->findText(QStringLiteral("b")));
        Klikk(&d, StandardDialog::IDOK);
    });
    EXPECT_EQ(svar, StandardDialog::IDOK);
    // The dialog puts the folder and the extension back: the entry b becomes b.css in the same
    // folder.
    EXPECT_EQ(dlg.GiStilark(), mappe / "b.css");
    EXPECT_EQ(dlg.GiUtvalg(), 0b111);
}

TEST_F(Stiler, SkrevetNavnTasMenStiAvvises) {
    platform::ScriptedMessageBoxes bokser;
    Rapport::EksportAlternativerDlg dlg(nullptr, 1, mappe / "finnes-ikke.css");
    const int svar = Kjoer<Rapport::EksportAlternativerDlg>(dlg, [&bokser](Rapport::EksportAlternativerDlg& d) {
        // The folder exists but the sheet does not, so the list is filled and no entry is chosen
        // in its place.
        EXPECT_EQ(d.Stil()->currentIndex(), -1) << "a sheet that is not there is not selected";
        // A step up, a forward slash and a backslash: each would lead out of the folder on some
        // system, so the backslash is refused also where it is an ordinary character.
        for (const char* ond : {"../ut", "a/b", "..\\x"}) {
            // Selecting everything first makes the typing replace the name from the round before.
            d.Stil()->lineEdit()->selectAll();
            QTest::keyClicks(d.Stil()->lineEdit(), QString::fromLatin1(ond));
            Klikk(&d, StandardDialog::IDOK);
            EXPECT_TRUE(d.isVisible()) << ond;
        }
        EXPECT_EQ(bokser.Shown().size(), 3u);
        d.Stil()->lineEdit()->selectAll();
        QTest::keyClicks(d.Stil()->lineEdit(), QStringLiteral("Min stil"));
        // Return in the text field must do the same as OK.
        QTest::keyClick(d.Stil()->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(svar, StandardDialog::IDOK);
    // The typed name is accepted although no such file exists; the space is kept and .css is
    // added.
    EXPECT_EQ(dlg.GiStilark(), mappe / "Min stil.css");
}

// A style sheet's name is a path's: typed past 260 characters it is kept whole, with
// any character the system takes; past the 4096 bytes a path holds it is refused in
// words with the dialog open, never cut.
TEST_F(Stiler, LangtNavnHoldesHeltOgForLangtAvvisesMedOrd) {
    // 999 letters and one that takes two bytes in UTF-8: 1001 bytes, far past 260 and well below
    // the limit.
    const QString langt = QString(999, QLatin1Char('s')) + QString::fromUcs4(U"\u00F8");
    // 4095 + 1 is 4096 characters, but 4095 + 2 is 4097 bytes. A limit counted in characters would
    // let this name through.
    const QString forLangt = QString(4095, QLatin1Char('s')) + QString::fromUcs4(U"\u00F8");
    platform::ScriptedMessageBoxes bokser;
    Rapport::EksportAlternativerDlg dlg(nullptr, 1, mappe / "standard.css");
    bool aapen = false;
    QString vist;
    const int svar = Kjoer<Rapport::EksportAlternativerDlg>(dlg, [&](Rapport::EksportAlternativerDlg& d) {
        d.Stil()->lineEdit()->selectAll();
        d.Stil()->lineEdit()->insert(forLangt);
        Klikk(&d, StandardDialog::IDOK);
        aapen = d.isVisible();
        // Read while the dialog is still open and before the next name replaces it, to show that
        // the refused text stands there in full.
        vist = d.Stil()->currentText();
        d.Stil()->lineEdit()->selectAll();
        d.Stil()->lineEdit()->insert(langt);
        Klikk(&d, StandardDialog::IDOK);
    });
    EXPECT_TRUE(aapen);
    EXPECT_EQ(vist, forLangt) << "cut";
    // One message only: the long name that follows is taken without a word.
    ASSERT_EQ(bokser.Shown().size(), 1u);
    EXPECT_EQ(bokser.Shown()[0].text, "\xAB" "Stil (gjelder bare HTML)\xBB kan holde h\xF8yst 4096 byte (en sti), men teksten er "
                                      "4097 byte lang.");
    EXPECT_EQ(svar, StandardDialog::IDOK);
    EXPECT_EQ(dlg.GiStilark(), mappe / (platform::toUtf8(platform::fromQt(langt)) + ".css"));
}

TEST_F(Stiler, UlesbarMappeGirTomListe) {
    // The folder "borte" was never made. Listing it has to end in an empty list and not in an
    // exception out of SetupWindow.
    Rapport::EksportAlternativerDlg dlg(nullptr, 1, mappe / "borte" / "x.css");
    dlg.SetupWindow();
    EXPECT_EQ(dlg.Stil()->count(), 0);
}

// The export dialog: the chosen file by the runner, the summary by file type.
TEST_F(Stiler, EksportDialogensSammendragOgFormat) {
    // The format follows the extension whatever its case, .xhtml counts as HTML, and .doc gives
    // plain text just as .txt does.
    const struct {
        const char* fil;
        Rapport::Format format;
    } tilfeller[] = {{"r.HTML", Rapport::Html}, {"r.xhtml", Rapport::Html}, {"r.rtf", Rapport::Rtf},
                     {"r.doc", Rapport::Text},  {"r.txt", Rapport::Text}};
    // A global switch, turned on again after the loop because the tests that follow in the same
    // process share it.
    VisAlternativerVedEksport = false;
    for (const auto& t : tilfeller) {
        Rapport::EksportDlg dlg(nullptr, mappe / "rapport.htm", Rapport::kAlleDeler, mappe / "standard.css");
        const fs::path fil = mappe / t.fil;
        // The runner stands in for the user and is called with the dialog by Execute. It holds a
        // reference to fil, so it is valid only within this round of the loop and is replaced in
        // the next.
        TCustomOpenSaveDialog::SetRunner([&fil](TCustomOpenSaveDialog& d) {
            // A file of that name would otherwise bring up a question that nobody is there to
            // answer.
            d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
            d.Dialog()->selectFile(QString::fromStdString(fil.string()));
            // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
            // through the base still runs the file dialog's own version.
            static_cast<QDialog*>(d.Dialog())->accept();
        });
        ASSERT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK) << t.fil;
        EXPECT_EQ(dlg.FileName().filename(), fs::path(t.fil));
        EXPECT_EQ(dlg.GiFormat(), t.format) << t.fil;
    }
    // The last runner refers to a variable of the loop that no longer exists, so it must not stay
    // set.
    TCustomOpenSaveDialog::SetRunner(nullptr);
    VisAlternativerVedEksport = true;

    Rapport::EksportDlg alle(nullptr, mappe / "rapport.rtf", Rapport::kAlleDeler, mappe / "standard.css");
    // The number passed in decides whether the style is named, not the file name: 3 names it,
    // while 1 and 2 give the content alone.
    EXPECT_EQ(alle.GiAlternativtekst(2), "Innhold: Alt");
    EXPECT_EQ(alle.GiAlternativtekst(3), "Innhold: Alt, Stil: standard");
    // Three of the parts are chosen, neither all nor none, so the summary says Utvalg.
    Rapport::EksportDlg tre(nullptr, mappe / "rapport.htm", 0b10011, mappe / "standard.css");
    EXPECT_EQ(tre.GiAlternativtekst(3), "Innhold: Utvalg, Stil: standard");
    EXPECT_EQ(tre.GiAlternativtekst(1), "Innhold: Utvalg");
    Rapport::EksportDlg ingen(nullptr, mappe / "rapport.htm", 0, mappe / "standard.css");
    EXPECT_EQ(ingen.GiAlternativtekst(1), "Innhold: Ingenting");
}

TEST_F(Stiler, EksportDialogensAlternativKnappOgSammendrag) {
    Rapport::EksportDlg dlg(nullptr, mappe / "rapport.htm", Rapport::kAlleDeler, mappe / "standard.css");
    std::string foer, etter;
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        foer = platform::fromQt(d.Alternativtekst()->text());
        // The options: only three sections, another sheet.
        modaltest::VedNesteModal([](QWidget* w) {
            auto* a = dynamic_cast<Rapport::EksportAlternativerDlg*>(w);
            ASSERT_NE(a, nullptr);
            modaltest::Bilde(a, "rapport-2601-fra-eksport");
            Klikk(a, Rapport::UtvalgDlg::kIngen);
            // Rows 0, 1 and 4 give 1 + 2 + 16 = 19, the 0b10011 expected at the end. Ingen was
            // pressed first, since the dialog opens with all parts ticked.
            for (int i : {0, 1, 4}) a->Liste()->item(i)->setCheckState(Qt::Checked);
            a->Stil()->setCurrentIndex(a->Stil()->findText(QStringLiteral("A")));
            Klikk(a, StandardDialog::IDOK);
        });
        QTest::mouseClick(d.AlternativKnapp(), Qt::LeftButton);
        // The options dialog has ended with OK by now, so the text must already show the new
        // choice while the export dialog is still open.
        etter = platform::fromQt(d.Alternativtekst()->text());
        modaltest::Bilde(d.Dialog(), "rapport-eksport");
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        d.Dialog()->selectFile(QString::fromStdString((mappe / "ut.htm").string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    ASSERT_EQ(dlg.Execute(), TCustomOpenSaveDialog::IDOK);
    // The runner refers to the local strings foer and etter and is removed before they go.
    TCustomOpenSaveDialog::SetRunner(nullptr);
    EXPECT_EQ(foer, "Innhold: Alt, Stil: standard");
    EXPECT_EQ(etter, "Innhold: Utvalg, Stil: A");
    // The choice made in the options dialog must reach the export dialog's own result, not just
    // its summary.
    EXPECT_EQ(dlg.GiUtvalg(), 0b10011);
    EXPECT_EQ(dlg.GiStilark(), mappe / "A.css");
    EXPECT_EQ(dlg.GiFormat(), Rapport::Html);
}

}  // namespace
