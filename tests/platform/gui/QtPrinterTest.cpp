// The Qt printer: a PDF printer prints pages through QtDC to its file, one page of
// the printer's paper per page, and takes orientation and output from the print
// data.
#include "platform/gui/QtPrinter.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <filesystem>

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
