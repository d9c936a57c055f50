// The Qt printer: a PDF printer prints pages through QtDC to its file, one page of
// the printer's paper per page, and takes orientation and output from the print
// data.
#include "platform/gui/QtPrinter.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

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
