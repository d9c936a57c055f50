// The longitudinal-profile drawing printed to PDF through the Qt printer,
// offscreen: two A4 pages with all ten bands (pdfinfo), the band titles and the
// curvature, gradient and pavement texts (pdftotext), and the pages as their
// golden pictures within a tolerance (pdftoppm). Without poppler-utils it skips.

#include "platform/gui/QtPrinter.h"
#include "printing/bands/sheet/LengdeprofilUtskrift.h"
#include "printing/job/UtskriftBatch.h"
#include "tests/printing/bands/support/BandTestSupport.h"
#include "tests/support/PdfTools.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace bandtest;
using testsupport::pdf::Kjoer;

TEST(LengdeprofilPdf, TwoPagesWithAllTenBands) {
    // The first tool not found skips the whole test before anything is printed.
    for (const char* verktoey : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(verktoey).isEmpty()) GTEST_SKIP() << verktoey << " is missing (poppler-utils)";
    Parsell p;
    ASSERT_TRUE(p.Open());
    FyllEksempel(p);
    auto* batch = dynamic_cast<UtskriftBatch*>(&p.GiTegninger());
    ASSERT_NE(batch, nullptr);
    auto* jobb = dynamic_cast<LengdeprofilUtskrift*>(batch->GiJobb(1));
    ASSERT_NE(jobb, nullptr);
    auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
    // Ownership of the printer moves into the job on the next line. This plain pointer is kept to
    // set the output file afterwards, and is valid only while the job holds that printer.
    Skriver* s = skriver.get();
    jobb->ErstattSkriver(std::move(skriver));
    // Limits the print to stations 1000 to 1300, the stretch that the page count and the golden
    // pictures below depend on.
    jobb->SettOmfang(1, 1000, 1300);
    // Turns on the tick lines in every band, so that they are part of the pages compared with the
    // golden pictures.
    for (const auto& r : jobb->GiProfiltegner().GiRubrikker()) r->SettAlternativ(Rubrikk::kProfilstrek, true);
    const auto mappe = tavo::test::freshDir("lengdeprofil-pdf");
    const auto fil = mappe / "lengdeprofil.pdf";
    s->Data().outputFile = fil;
    ASSERT_TRUE(jobb->SkrivUt(nullptr, true));
    const QString pdf = QString::fromStdString(fil.string());
    // Kept in the test artefacts to be looked at.
    std::filesystem::create_directories(tavo::test::artifactDir());
    // An earlier run may have left a file of this name, and copy_file fails on an existing target
    // unless told to overwrite.
    std::filesystem::copy_file(fil, tavo::test::artifactDir() / "lengdeprofil.pdf",
                               std::filesystem::copy_options::overwrite_existing);

    const std::string info = Kjoer("pdfinfo", {pdf});
    // The text must match pdfinfo's output to the space, including the padding after the colon.
    // The output is shown on failure.
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;

    // The "-" makes pdftotext write to standard output, which Kjoer returns, instead of to a file.
    const std::string tekst = Kjoer("pdftotext", {pdf, "-"});
    for (const char* t : {"Stikkrenner", "Vann 1", "Pumpe 1", "Overbygn.", "Terreng h.", "Profil h.", "Tverrfall",
                          "(1% = 1mm)", "Breddeutv.", "Hor.kurv.", "Vert.kurv.", "R = 500", "Rv = 4000",
                          "\xE2\x80\xB0", "cm", "\xC3\x98"})
        EXPECT_NE(tekst.find(t), std::string::npos) << t << "\n" << tekst;

    // Draws the pages in grey at 40 dpi, about 331 pixels across for the 210 mm of an A4 page.
    // pdftoppm adds the page number to the given root, so "side" gives side-1.png and side-2.png,
    // the names the loop below builds.
    Kjoer("pdftoppm", {"-r", "40", "-gray", "-png", pdf, QString::fromStdString((mappe / "side").string())});
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const auto side = mappe / ("side-" + std::to_string(n) + ".png");
        const QImage bilde(QString::fromStdString(side.string()));
        // Stops here when a page was not written or cannot be read, so that a missing picture is
        // not reported as a difference from the golden one.
        ASSERT_FALSE(bilde.isNull());
        EXPECT_TRUE(
            testsupport::pdf::MatchesGoldenPage(side, "printing/bands", "lengdeprofil-side-" + std::to_string(n) + ".png"));
    }
}
