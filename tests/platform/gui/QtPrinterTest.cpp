// The Qt printer: a PDF printer prints pages through QtDC to its file, one page of
// the printer's paper per page, and takes orientation and output from the print
// data.
#include "platform/gui/QtPrinter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

using namespace platform;

TEST(QtPrinter, APdfPrinterPrintsItsPagesToTheOutputFile) {
    auto p = QtPrinter::Pdf();
    EXPECT_EQ(p->DeviceName(), "PDF");
    EXPECT_EQ(p->Data().orientation, DMORIENT_PORTRAIT);
    const Size staaende = p->PrintableArea();
    EXPECT_NEAR(staaende.cx, 2100, 2);
    EXPECT_NEAR(staaende.cy, 2970, 2);
    p->Data().orientation = DMORIENT_LANDSCAPE;
    EXPECT_NEAR(p->PrintableArea().cx, 2970, 2);

    const auto fil = tavo::test::freshDir("qtprinter") / "ut.pdf";
    p->Data().outputFile = fil;
    p->BeginDocument("Prøve");
    for (int i = 0; i < 3; ++i) {
        DC& dc = p->BeginPage();
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        dc.SetMapMode(MM_LOMETRIC);
        dc.Rectangle({100, -100, 500, -500});
        p->EndPage();
    }
    p->EndDocument();
    QFile f(QString::fromStdString(fil.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 3) ;
}

TEST(QtPrinter, AnEarlierFileIsReplacedOnlyByADocumentThatEndsWell) {
    const auto mappe = tavo::test::freshDir("qtprinter-replace");
    const auto fil = mappe / "plan.pdf";
    const QByteArray gammel = "an earlier drawing";
    {
        QFile f(QString::fromStdString(fil.string()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gammel);
    }
    auto les = [&] {
        QFile f(QString::fromStdString(fil.string()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto filer = [&] {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(mappe)) ++n;
        return n;
    };
    auto p = QtPrinter::Pdf();
    p->Data().outputFile = fil;
    // Cancelled after a page: the earlier file stays, no temporary file is left.
    p->BeginDocument("Plan");
    p->BeginPage().Rectangle({100, 100, 500, 500});
    p->EndPage();
    p->AbortDocument();
    EXPECT_EQ(les(), gammel);
    EXPECT_EQ(filer(), 1);
    // Ended: the new document takes the name; the printer still names the file itself.
    p->BeginDocument("Plan");
    p->BeginPage().Rectangle({100, 100, 500, 500});
    p->EndPage();
    p->EndDocument();
    EXPECT_TRUE(les().startsWith("%PDF"));
    EXPECT_EQ(filer(), 1);
    EXPECT_EQ(p->qprinter().outputFileName().toStdString(), fil.string());
}

TEST(QtPrinter, APdfThatCouldNotBeWrittenWholeLeavesTheEarlierFileAndThrows) {
    const auto mappe = tavo::test::freshDir("qtprinter-full");
    const auto fil = mappe / "Tverrprofil.pdf";
    const std::string gammel = "%PDF-1.4 an earlier drawing";
    tavo::test::writeFile(fil, gammel);
    auto p = QtPrinter::Pdf();
    p->Data().outputFile = fil;
    // Cut at the start, in the middle of the pages, and in the closing table.
    for (const rlim_t grense : {rlim_t{16}, rlim_t{3000}, rlim_t{20000}}) {
        SCOPED_TRACE(grense);
        bool feilet = false;
        {
            tavo::test::FileSizeLimit full(grense);
            // As the print loop does: whatever step fails, the document is thrown away.
            try {
                p->BeginDocument("Tverrprofil");
                for (int side = 0; side < 3; ++side) {
                    DC& dc = p->BeginPage();
                    dc.SetMapMode(MM_LOMETRIC);
                    for (int i = 0; i < 200; ++i) {
                        dc.MoveTo({(i * 37) % 2000, -(i * 53) % 2900});
                        dc.LineTo({(i * 91) % 2000, -(i * 17) % 2900});
                        dc.TextOut({100 + i % 1900, -100 - (i * 13) % 2800}, "Profil " + std::to_string(i));
                    }
                    p->EndPage();
                }
                p->EndDocument();
            } catch (const std::exception&) {
                feilet = true;
                p->AbortDocument();
            }
        }
        EXPECT_TRUE(feilet);
        EXPECT_EQ(tavo::test::readFile(fil), gammel);
        int filer = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(mappe)) ++filer;
        EXPECT_EQ(filer, 1);
        EXPECT_EQ(p->qprinter().outputFileName().toStdString(), fil.string());
    }
    // With room again the same printer writes the file, on the paper it had.
    p->Data().orientation = DMORIENT_LANDSCAPE;
    p->BeginDocument("Tverrprofil");
    p->BeginPage().Rectangle({100, 100, 500, 500});
    p->EndPage();
    p->EndDocument();
    EXPECT_EQ(tavo::test::readFile(fil).rfind("%PDF-", 0), 0u);
    EXPECT_GT(std::filesystem::file_size(fil), 100u);
    EXPECT_EQ(p->qprinter().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(p->qprinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p->qprinter().pageLayout().margins(), QMarginsF());
}
