// The printer's set-up through Qt's print dialog: OK takes what the dialog chose
// (orientation, paper, copies) into the print data, Cancel leaves it; a printer
// that is not Qt's has no dialog. The dialog and the printer's properties speak
// Norwegian.
#include "platform/gui/QtPrinter.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "printing/job/Skriver.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include "platform/Text.h"
#include "printing/gui/GenereltPage.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(SkriverDialog, PrintDialogOfAQtPrinter) {
    PrintDialogs dialoger;
    ScopedPrintServices tjenester(dialoger);
    Skriver skriver{platform::QtPrinter::Pdf()};
    auto* qt = static_cast<platform::QtPrinter*>(&skriver.GiPrinter());
    unsigned flagg = 0;
    modaltest::VedNesteModal([&](QWidget* w) {
        flagg = skriver.Data().flags;
        // What the user chose in the dialog: landscape and two collated copies.
        qt->qprinter().setPageOrientation(QPageLayout::Landscape);
        auto* kopier = w->findChild<QSpinBox*>("copies");
        ASSERT_NE(kopier, nullptr);
        kopier->setValue(2);
        if (auto* samle = w->findChild<QCheckBox*>("collateCheckBox")) samle->setChecked(true);
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(skriver.Oppsett(nullptr), 1);
    EXPECT_TRUE(flagg & platform::PD_PRINTSETUP);
    EXPECT_FALSE(skriver.Data().flags & platform::PD_PRINTSETUP);
    EXPECT_EQ(skriver.Data().orientation, platform::DMORIENT_LANDSCAPE);
    EXPECT_EQ(skriver.Data().copies, 2);
    EXPECT_TRUE(skriver.Data().collate);

    // The paper chosen there is the print data's from now on, and Cancel leaves
    // what was chosen before.
    modaltest::VedNesteModal([&](QWidget* w) {
        qt->qprinter().setPageSize(QPageSize(QPageSize::A3));
        qt->qprinter().setPageOrientation(QPageLayout::Portrait);
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(skriver.Oppsett(nullptr), 1);
    EXPECT_EQ(skriver.Data().paper, "A3");
    EXPECT_EQ(skriver.Data().orientation, platform::DMORIENT_PORTRAIT);
    EXPECT_TRUE(skriver.Data().orientationSet);

    modaltest::VedNesteModal([&](QWidget* w) {
        qt->qprinter().setPageOrientation(QPageLayout::Landscape);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(skriver.Oppsett(nullptr), 2);
    EXPECT_EQ(skriver.Data().orientation, platform::DMORIENT_PORTRAIT);

    // The print data's paper and orientation reach the device again.
    EXPECT_EQ(skriver.GiPrinter().FormName(), "A3");
    const platform::Size a3 = skriver.GiPrinter().PrintableArea();
    EXPECT_NEAR(a3.cx, 2970, 2);
    EXPECT_NEAR(a3.cy, 4200, 2);

    Skriver opptak{std::make_unique<platform::RecordingPrinter>()};
    EXPECT_EQ(opptak.Oppsett(nullptr), 2);
}

namespace {

// Every text a dialog shows or can show: its caption, buttons, labels, group
// titles, tabs and list entries, hidden ones too (the options behind "Alternativer").
std::vector<std::string> Tekster(QWidget* w) {
    std::vector<std::string> r{platform::fromQt(w->windowTitle())};
    for (QWidget* c : w->findChildren<QWidget*>()) {
        QStringList t;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) t << b->text();
        if (auto* l = qobject_cast<QLabel*>(c)) t << l->text();
        if (auto* g = qobject_cast<QGroupBox*>(c)) t << g->title();
        if (auto* k = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < k->count(); ++i) t << k->itemText(i);
        if (auto* f = qobject_cast<QTabWidget*>(c))
            for (int i = 0; i < f->count(); ++i) t << f->tabText(i);
        for (const QString& s : t)
            if (!s.isEmpty()) r.push_back(platform::fromQt(s));
    }
    return r;
}

bool Har(const std::vector<std::string>& tekster, const std::string& tekst) {
    return std::find(tekster.begin(), tekster.end(), tekst) != tekster.end();
}

// Words of the English dialogs that no text may hold.
void IngenEngelsk(const std::vector<std::string>& tekster) {
    static const char* const engelsk[] = {
        "Print",   "Properties", "Options", "Output", "Name:",     "Location", "Page",     "Paper",
        "Orientation", "Portrait", "Landscape", "Margins", "Copies", "Collate", "Color",  "Job ",
        "Envelope", "Custom",   "Left to", "Top to", "Hold Indef",     "Banner",   "Secret",   "None",
        "Selection", "Reverse", "Width",   "Height", " in)",     "Millimeters", "Inches",
    };
    for (const std::string& t : tekster)
        for (const char* e : engelsk) EXPECT_EQ(t.find(e), std::string::npos) << "\"" << t << "\" holds " << e;
}

}  // namespace

// The printer set-up from the general print page ("Navn:" and the space key) and
// its printer properties ("Egenskaper" and the space key) show the program's own
// Norwegian texts; pictures of both in the test artefacts.
TEST(SkriverDialog, ThePrinterSetUpAndItsPropertiesSpeakNorwegian) {
    PrintDialogs dialoger;
    ScopedPrintServices tjenester(dialoger);
    auto parsell = printtest::NyParsell();
    Utskrift& jobb = *printtest::Batch(*parsell).GiJobb(2);
    jobb.ErstattSkriver(std::make_unique<Skriver>(platform::QtPrinter::Pdf()));
    std::vector<std::string> oppsett, utvidet, egenskaper;
    auto ark = StandardPropertySheet::Opprett(nullptr, 3200, true);
    auto* side = new UtskriftModul::GenereltPage(ark.get(), jobb);
    ark->AddPage(side);
    modaltest::VedNesteModal([&](QWidget* arket) {
        auto* navn = dynamic_cast<QPushButton*>(tkl::owl::GetDlgItem(side, UtskriftModul::GenereltPage::kSkriver));
        ASSERT_NE(navn, nullptr);
        modaltest::VedNesteModal([&](QWidget* dialog) {
            oppsett = Tekster(dialog);
            printtest::Bilde(dialog, "skriveroppsett");
            auto* alternativer = [&]() -> QPushButton* {
                for (auto* b : dialog->findChildren<QPushButton*>())
                    if (b->text().startsWith(QStringLiteral("&Alternativer"))) return b;
                return nullptr;
            }();
            ASSERT_NE(alternativer, nullptr);
            alternativer->setFocus();
            QTest::keyClick(alternativer, Qt::Key_Space);
            utvidet = Tekster(dialog);
            printtest::Bilde(dialog, "skriveroppsett-alternativer");
            auto* egenskap = dialog->findChild<QPushButton*>(QStringLiteral("properties"));
            ASSERT_NE(egenskap, nullptr);
            modaltest::VedNesteModal([&](QWidget* e) {
                egenskaper = Tekster(e);
                printtest::Bilde(e, "skriveregenskaper");
                QTest::keyClick(e, Qt::Key_Escape);
            });
            egenskap->setFocus();
            QTest::keyClick(egenskap, Qt::Key_Space);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        navn->setFocus();
        QTest::keyClick(navn, Qt::Key_Space);
        static_cast<StandardPropertySheet*>(arket)->EvCommand(StandardDialog::IDCANCEL);
    });
    ark->Execute();
    ASSERT_FALSE(oppsett.empty());
    ASSERT_FALSE(egenskaper.empty());
    EXPECT_EQ(oppsett[0], "Skriveroppsett");
    for (const char* t : {"Skriver", "&Navn:", "&Egenskaper", "Plassering:", "Type:", "Utdata&fil:", "OK", "Avbryt",
                          "&Alternativer >>", "Skriv til fil (PDF)", "Lokal fil", "Skriv PDF-fil"})
        EXPECT_TRUE(Har(oppsett, t)) << t;
    for (const char* t : {"&Alternativer <<", "Kopier", "Alternativer", "Utskriftsområde", "Alle sider", "Fra",
                          "til", "Antall kopier:", "Sorter", "Omvendt rekkefølge", "Tosidig utskrift", "Gråtoner"})
        EXPECT_TRUE(Har(utvidet, t)) << t;
    EXPECT_EQ(egenskaper[0], "Skriveregenskaper");
    for (const char* t : {"Side", "Jobbalternativer", "Papir", "Papirstørrelse:", "Bredde:", "Høyde:", "Retning",
                          "Stående", "Liggende", "Marger", "Sider per ark:", "A4", "Konvolutt C5",
                          "Executive (7,5 x 10 tommer)", "Millimeter (mm)", "Skillesider", "Skriv ut straks"})
        EXPECT_TRUE(Har(egenskaper, t)) << t;
    IngenEngelsk(oppsett);
    IngenEngelsk(utvidet);
    IngenEngelsk(egenskaper);
}
