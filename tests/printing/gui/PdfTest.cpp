// Printing to PDF through the Qt printer, offscreen: a three-page job gives three
// A4 pages (pdfinfo), the title block's texts and every page's drawing number are
// in the text (pdftotext), and the pages look as their golden pictures within a
// tolerance (pdftoppm). The tools come from poppler-utils (tools/setup.sh --tests);
// without them the test skips. A print to PDF with no file named asks for the
// file in the save dialog.
#include "platform/Paths.h"
#include "platform/gui/QtPrinter.h"
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/support/PdfTools.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"

#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace printtest;
using testsupport::pdf::Kjoer;

TEST(PdfUtskrift, AThreePageJobPrintsThreeA4PagesWithTitleBlockAndPageNumbers) {
    for (const char* verktoey : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(verktoey).isEmpty()) GTEST_SKIP() << verktoey << " is missing (poppler-utils)";
    auto parsell = NyParsell();
    parsell->SettAdmInfo(Admin());
    Utskrift& jobb = *Batch(*parsell).GiJobb(0);
    auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
    Skriver* s = skriver.get();
    jobb.ErstattSkriver(std::move(skriver));
    jobb.SettTegner(StegTegner(100));
    jobb.SettOmfang(1, 0, 250);
    jobb.GiInfo().SettTegningsnummer("B-7");
    jobb.GiInfo().SettTegnetAv("ABC");
    Revisjon r;
    r.tekst[Revisjon::kRev] = "A";
    r.tekst[Revisjon::kEndring] = "Ny trase";
    jobb.GiInfo().SettInnRevisjon(0, r);
    const auto mappe = tavo::test::freshDir("pdf");
    const auto fil = mappe / "tverrprofil.pdf";
    s->Data().outputFile = fil;
    ASSERT_TRUE(jobb.SkrivUt(nullptr, true));
    ASSERT_TRUE(std::filesystem::exists(fil));
    const QString pdf = QString::fromStdString(fil.string());

    const std::string info = Kjoer("pdfinfo", {pdf});
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;

    const std::string tekst = Kjoer("pdftotext", {"-layout", pdf, "-"});
    for (const char* t : {"Tegnet av", "Saksbehandler", "M\xC3\xA5lestokk", "Prosj.nr.", "Tegn.nr.", "Statens vegvesen",
                          "Fv. 33 Eksempel", "Tverrprofil", "Vegkonsult AS", "P-1234", "ABC", "1: 100", "Ny trase",
                          "Endring", "B-7-1", "B-7-2", "B-7-3", "Tavo Oxa"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t << "\n" << tekst;
    // Every page its own number, in order.
    const auto p1 = tekst.find("B-7-1"), p2 = tekst.find("B-7-2"), p3 = tekst.find("B-7-3");
    EXPECT_LT(p1, p2);
    EXPECT_LT(p2, p3);

    Kjoer("pdftoppm", {"-r", "30", "-gray", "-png", pdf, QString::fromStdString((mappe / "side").string())});
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto side = mappe / ("side-" + std::to_string(n) + ".png");
        const QImage bilde(QString::fromStdString(side.string()));
        ASSERT_FALSE(bilde.isNull());
        EXPECT_EQ(bilde.size(), QSize(248, 351));
        const std::string navn = "pdf-side-" + std::to_string(n) + ".png";
        EXPECT_TRUE(testsupport::pdf::MatchesGoldenPage(side, "printing", navn));
    }
}

TEST(PdfUtskrift, WithoutAPrinterTheDefaultPrinterIsAPdfPrinter) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has printers";
    platform::QtPrinter printer;
    EXPECT_TRUE(printer.IsPdf());
    EXPECT_EQ(printer.DeviceName(), "PDF");
    EXPECT_EQ(printer.Data().error, 0);
    EXPECT_GT(printer.Device().widthPixels, 0);
    // A job on it is ready to print and prints.
    auto parsell = NyParsell();
    Utskrift& jobb = *Batch(*parsell).GiJobb(1);
    jobb.ErstattSkriver(std::make_unique<Skriver>(std::make_unique<platform::QtPrinter>()));
    const auto fil = tavo::test::freshDir("pdf-default") / "lengdeprofil.pdf";
    jobb.GiSkriver()->Data().outputFile = fil;
    EXPECT_TRUE(jobb.Klar());
    EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
    EXPECT_TRUE(std::filesystem::exists(fil));
}

// Printed from the print dialog with no file named, the drawing asks for its file:
// the save dialog suggests "<project> - <drawing>.pdf" in the documents folder (then
// in the folder the user chose last) and asks before it replaces a file; the drawing goes where the user said, and Cancel
// prints nothing. Nothing lands in the documents folder unasked.
TEST(PdfUtskrift, APrintToPdfAsksForItsFileSuggestingProjectAndDrawing) {
    PrintDialogs dialoger;
    ScopedPrintServices tjenester(dialoger);
    auto parsell = NyParsell();
    AdmInfo admin = Admin();
    admin.ProsjektNavn = "Fv. 33";
    parsell->SettAdmInfo(admin);
    UtskriftBatch& batch = Batch(*parsell);
    Utskrift& jobb = *batch.GiJobb(0);
    jobb.ErstattSkriver(std::make_unique<Skriver>(platform::QtPrinter::Pdf()));
    jobb.SettTegner(StegTegner(100));
    jobb.SettOmfang(1, 0, 250);
    const std::filesystem::path dokumenter =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    const auto mappe = tavo::test::freshDir("pdf-valgt");
    TCustomOpenSaveDialog::ForgetFolders();
    for (const bool velg : {true, false}) {
        SCOPED_TRACE(velg);
        const auto fil = mappe / (velg ? "valgt.pdf" : "avbrutt.pdf");
        std::filesystem::path forslag;
        bool spoerOmErstatning = false;
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            QFileDialog* f = d.Dialog();
            forslag = d.FileName();
            spoerOmErstatning = !f->testOption(QFileDialog::DontConfirmOverwrite);
            if (!velg) {
                f->reject();
                return;
            }
            f->setDirectory(QString::fromStdString(mappe.string()));
            f->selectFile(QString::fromStdString(fil.filename().string()));
            static_cast<QDialog*>(f)->accept();
        });
        // The print dialog: the current page of the cross-section drawing, OK.
        modaltest::VedNesteModal([](QWidget* w) {
            ASSERT_NE(dynamic_cast<UtskriftBatchDlg*>(w), nullptr);
            QTest::keyClick(w, Qt::Key_Return);
        });
        batch.SkrivUt(nullptr, true, 0);
        // The first print of a project without a file offers the documents folder;
        // the next one the folder the first was saved in.
        EXPECT_EQ(forslag, (velg ? dokumenter : mappe) / "Fv. 33 - Tverrprofil.pdf");
        EXPECT_TRUE(spoerOmErstatning);
        EXPECT_EQ(std::filesystem::exists(fil), velg);
        EXPECT_FALSE(std::filesystem::exists(forslag));
        // The next print asks again.
        EXPECT_TRUE(jobb.GiSkriver()->Data().outputFile.empty());
    }
    TCustomOpenSaveDialog::SetRunner(nullptr);
}

// One print of the three drawings of a project whose name alone fills a file name:
// each proposal keeps its own " - <drawing>.pdf" and the project's name gives way,
// cut at the same word whatever the length of each drawing's title, so no drawing
// offers to replace another. The first save dialog opens in the
// project's folder; the second and third where the first PDF was saved: in a folder
// of the user's own, or the project's, whether or not the project has a file.
TEST(PdfUtskrift, TheDrawingsOfOnePrintGetNamesOfTheirOwnWhereTheFirstWasSaved) {
    struct Tilfelle {
        const char* hva;
        bool lagret;        // the project has a file in its folder
        bool egenMappe;     // the first PDF is saved in a folder of the user's own
    };
    const Tilfelle tilfeller[] = {
        {"never saved, the first in a folder of its own", false, true},
        {"saved, the first in a folder of its own", true, true},
        {"saved, the first where it opens", true, false},
    };
    int nummer = 0;
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.hva);
        PrintDialogs utskriftsdialoger;
        ScopedPrintServices tjenester(utskriftsdialoger);
        auto parsell = NyParsell();
        AdmInfo admin = Admin();
        admin.ProsjektNavn.clear();
        while (admin.ProsjektNavn.size() < 298)
            admin.ProsjektNavn += "Vann- og avl\xF8psledninger i \xC5svegen inklusive nye kummer, stikkrenner og ";
        admin.ProsjektNavn.resize(298);
        parsell->SettAdmInfo(admin);
        UtskriftBatch& batch = Batch(*parsell);
        // One drawing of a title much longer than the others'.
        batch.GiJobb(1)->SetTitle("Lengdeprofil med ledninger, kummer og stikkrenner langs hele \xC5svegen");
        for (int i = 0; i < 3; ++i) {
            Utskrift& jobb = *batch.GiJobb(i);
            jobb.ErstattSkriver(std::make_unique<Skriver>(platform::QtPrinter::Pdf()));
            jobb.SettTegner(StegTegner(100));
            jobb.SettOmfang(1, 0, 50);
        }
        // Folders of their own for each case: a file there would make the save dialog
        // ask before it replaces it.
        ++nummer;
        const auto prosjektmappe = tavo::test::freshDir(("pdf-prosjektmappe" + std::to_string(nummer)).c_str());
        const auto tegninger = tavo::test::freshDir(("pdf-tegninger" + std::to_string(nummer)).c_str());
        if (t.lagret) parsell->SetDocPath(prosjektmappe / "veg.psl");
        TCustomOpenSaveDialog::ForgetFolders();
        TCustomOpenSaveDialog::ProjectPlace sted;
        sted.folder = [prosjektmappe] { return prosjektmappe; };
        TCustomOpenSaveDialog::SetProjectPlace(sted);
        std::vector<std::filesystem::path> forslag;
        TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
            QFileDialog* f = d.Dialog();
            forslag.push_back(std::filesystem::path(f->directory().absolutePath().toStdString()) /
                              d.FileName().filename());
            // The user saves the first where he chooses, the others where they open.
            if (forslag.size() == 1 && t.egenMappe) f->setDirectory(QString::fromStdString(tegninger.string()));
            f->selectFile(QString::fromStdString(d.FileName().filename().string()));
            static_cast<QDialog*>(f)->accept();
        });
        batch.SkrivUt(nullptr, false, -1);
        TCustomOpenSaveDialog::SetRunner(nullptr);
        TCustomOpenSaveDialog::SetProjectPlace({});
        TCustomOpenSaveDialog::ForgetFolders();

        ASSERT_EQ(forslag.size(), 3u);
        const std::filesystem::path lagretI = t.egenMappe ? tegninger : prosjektmappe;
        const std::filesystem::path mapper[] = {prosjektmappe, lagretI, lagretI};
        std::set<std::string> navn;
        std::set<std::string> prosjektdeler;
        for (int i = 0; i < 3; ++i) {
            const std::string tegning = platform::toUtf8(batch.GiJobb(i)->GiTittel());
            SCOPED_TRACE(tegning);
            const std::string fil = forslag[i].filename().string();
            navn.insert(fil);
            EXPECT_EQ(forslag[i].parent_path(), mapper[i]);
            const std::string slutt = " - " + tegning + ".pdf";
            ASSERT_GE(fil.size(), slutt.size());
            EXPECT_EQ(fil.substr(fil.size() - slutt.size()), slutt) << fil;
            EXPECT_EQ(fil.rfind(platform::toUtf8(admin.ProsjektNavn.substr(0, 40)), 0), 0u) << fil;
            // The project's name is cut between two words, at the same word for
            // every drawing of the print.
            const std::string del = platform::fromUtf8(fil.substr(0, fil.size() - slutt.size()));
            prosjektdeler.insert(del);
            ASSERT_LT(del.size(), admin.ProsjektNavn.size());
            EXPECT_EQ(admin.ProsjektNavn.rfind(del, 0), 0u) << fil;
            EXPECT_EQ(admin.ProsjektNavn[del.size()], ' ') << fil;
            EXPECT_LE(fil.size(), platform::maxFileNameBytes(lagretI));
            EXPECT_TRUE(std::filesystem::exists(lagretI / fil));
        }
        EXPECT_EQ(navn.size(), 3u);
        EXPECT_EQ(prosjektdeler.size(), 1u);
    }
}

// A drawing whose own title is longer than the room kept for it: the proposal cuts
// the title between two words within that room, and the project's name gives way
// as for any title, so that the name fits the file system and the file is written.
TEST(PdfUtskrift, ADrawingsLongTitleIsCutToItsRoom) {
    PrintDialogs utskriftsdialoger;
    ScopedPrintServices tjenester(utskriftsdialoger);
    auto parsell = NyParsell();
    AdmInfo admin = Admin();
    admin.ProsjektNavn = "Fv. 33 Eksempel";
    while (admin.ProsjektNavn.size() < 298) admin.ProsjektNavn += " med ny gang- og sykkelveg";
    parsell->SettAdmInfo(admin);
    UtskriftBatch& batch = Batch(*parsell);
    Utskrift& jobb = *batch.GiJobb(0);
    std::string tittel = "Tverrprofil";
    while (tittel.size() < 200) tittel += " langs hovedvegen";
    jobb.SetTitle(tittel);
    const auto mappe = tavo::test::freshDir("pdf-lang-tittel");
    const std::string navn = jobb.Filforslag().string();
    SCOPED_TRACE(navn);
    EXPECT_LE(navn.size(), platform::maxFileNameBytes(mappe));
    ASSERT_EQ(navn.substr(navn.size() - 4), ".pdf");
    const std::size_t skille = navn.find(" - ");
    ASSERT_NE(skille, std::string::npos);
    // The title's part: its beginning, at most 80 characters, ending at a word's end.
    const std::string del = navn.substr(skille + 3, navn.size() - 4 - skille - 3);
    EXPECT_LE(del.size(), 80u);
    EXPECT_GT(del.size(), 60u) << "cut no more than it must be";
    EXPECT_EQ(tittel.rfind(del, 0), 0u);
    EXPECT_EQ(tittel[del.size()], ' ');
    // The project's name keeps its beginning.
    EXPECT_EQ(navn.rfind("Fv. 33 Eksempel med ny", 0), 0u);
    // And the drawing is written under it.
    jobb.ErstattSkriver(std::make_unique<Skriver>(platform::QtPrinter::Pdf()));
    jobb.SettTegner(StegTegner(100));
    jobb.SettOmfang(1, 0, 50);
    jobb.GiSkriver()->Data().outputFile = mappe / navn;
    EXPECT_TRUE(jobb.SkrivUt(nullptr, true));
    EXPECT_TRUE(std::filesystem::exists(mappe / navn));
}
