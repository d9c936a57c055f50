// A three-page cross-section drawing printed to PDF through the Qt printer: three
// A4 pages (pdfinfo), every station and the title block in the text (pdftotext),
// and the pages as their golden pictures within a tolerance (pdftoppm). Without
// poppler-utils the test skips.
#include "platform/gui/QtPrinter.h"
#include "tests/printing/cross_section/TverrprofilSupport.h"
#include "tests/support/PdfTools.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace printtest;
using testsupport::pdf::Kjoer;

// Twenty cross-sections go through a real PDF print job, and the finished file is then read back
// with three external tools, one each for page count, text and picture. Those later steps work
// only on the file that the print wrote, so the asserts on the print result and on the file stop
// the test early.
TEST(TverrprofilPdf, ThreePagesOfCrossSectionsWithStationsAndTitleBlock) {
    for (const char* verktoey : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(verktoey).isEmpty()) GTEST_SKIP() << verktoey << " is missing (poppler-utils)";
    auto parsell = NyParsell();
    parsell->SettAdmInfo(Admin());
    std::vector<double> stasjoner;
    // Terrain is set by index, so the profile at station i * 10 is added first. The leftmost point
    // rises from 100 to 101.9 over the profiles, which makes each drawing differ.
    for (int i = 0; i < 20; ++i) {
        LeggTilProfiler(*parsell, {i * 10.0});
        SettTerreng(*parsell, static_cast<unsigned>(i), {{-30, 100 + i * 0.1}, {-5, 101}, {0, 100.5}, {12, 103}, {30, 99}});
    }
    TverrprofilUtskrift jobb("Tverrprofil", parsell.get());
    TverrprofilUtskriftTegner& t = jobb.GiTverrprofilTegner();
    t.antallSpalter = 2;
    t.minProfilhoeyde = 10;
    t.SettAlternativ(TverrprofilUtskriftTegner::kInnramming, true);
    auto skriver = std::make_unique<Skriver>(platform::QtPrinter::Pdf());
    // Taken before the move below, which leaves skriver empty; the job then owns the printer, and
    // s is used to set the output file before printing.
    Skriver* s = skriver.get();
    jobb.ErstattSkriver(std::move(skriver));
    jobb.GiInfo().SettTegningsnummer("T-9");
    const auto mappe = tavo::test::freshDir("tverrprofil-pdf");
    const auto fil = mappe / "tverrprofiler.pdf";
    s->Data().outputFile = fil;
    ASSERT_TRUE(jobb.SkrivUt(nullptr, true));
    ASSERT_TRUE(std::filesystem::exists(fil));
    const QString pdf = QString::fromStdString(fil.string());

    const std::string info = Kjoer("pdfinfo", {pdf});
    // The spaces belong to the match, since pdfinfo pads its labels into a column.
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;

    // The final "-" sends the text to standard output, where Kjoer collects it.
    const std::string tekst = Kjoer("pdftotext", {"-layout", pdf, "-"});
    for (int i = 0; i < 20; ++i) {
        char st[16];
        std::snprintf(st, sizeof st, "%d.00", i * 10);
        EXPECT_NE(tekst.find(st), std::string::npos) << st;
    }
    for (const char* tf : {"Statens vegvesen", "Fv. 33 Eksempel", "Tverrprofil", "Vegkonsult AS", "1: 200", "T-9-1",
                           "T-9-2", "T-9-3", "Tavo Oxa"})
        EXPECT_NE(tekst.find(tf), std::string::npos) << tf;

    // At 30 dpi an A4 page is about 248 x 351 pixels. With fewer than ten pages pdftoppm adds a
    // single digit, giving the names side-1.png to side-3.png read below.
    Kjoer("pdftoppm", {"-r", "30", "-gray", "-png", pdf, QString::fromStdString((mappe / "side").string())});
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto side = mappe / ("side-" + std::to_string(n) + ".png");
        const QImage bilde(QString::fromStdString(side.string()));
        ASSERT_FALSE(bilde.isNull());
        EXPECT_TRUE(testsupport::pdf::MatchesGoldenPage(side, "printing", "tverrprofil-pdf-" + std::to_string(n) + ".png"));
    }
}
