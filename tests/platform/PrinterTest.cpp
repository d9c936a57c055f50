// The printer layer: the recording printer's page for each orientation, its
// printable area, the documents and pages it keeps with the output in force, the
// order of a print's calls, and the factory of new printers.
#include "platform/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;

TEST(RecordingPrinter, PageOfEachOrientationAndItsPrintableArea) {
    RecordingPrinter a4;
    EXPECT_EQ(a4.DeviceName(), "Opptaksskriver");
    EXPECT_EQ(a4.Device().widthPixels, 2480);
    EXPECT_EQ(a4.Device().heightPixels, 3507);
    EXPECT_EQ(a4.Device().technology, DT_RASPRINTER);
    EXPECT_EQ(a4.PrintableArea(), (Size{2100, 2969}));
    a4.Data().orientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(a4.Device().widthPixels, 3507);
    EXPECT_EQ(a4.PrintableArea(), (Size{2969, 2100}));
    RecordingPrinter a1({5940, 8410}, 600, "A1");
    EXPECT_EQ(a1.Device().widthPixels, 14031);
    EXPECT_EQ(a1.PrintableArea(), (Size{5940, 8410}));
    // The measuring DC is the page of the printer.
    auto dc = a1.CreateInfoDC();
    EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 14031);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 600);
    // A standard paper in the print data takes the place of the page's own size,
    // also in what a document records; a name it does not know leaves the page.
    a4.Data().paper = "A3";
    EXPECT_EQ(a4.PrintableArea(), (Size{4199, 2969}));
    a4.BeginDocument("A3");
    a4.EndDocument();
    EXPECT_EQ(a4.Documents()[0].device.widthPixels, 4960);
    EXPECT_EQ(a4.Documents()[0].device.heightPixels, 3507);
    a4.Data().paper = "Ukjent";
    EXPECT_EQ(a4.PrintableArea(), (Size{2969, 2100}));
    EXPECT_EQ(StandardPaperSize("A0"), (Size{8410, 11890}));
    EXPECT_EQ(StandardPaperSize(""), (Size{0, 0}));
}

TEST(RecordingPrinter, KeepsDocumentsPagesAndTheOutputInForce) {
    RecordingPrinter p;
    p.Data().outputName = kFileOutput;
    p.Data().outputFile = "/tmp/ut.pdf";
    p.BeginDocument("Tegning");
    for (int i = 0; i < 2; ++i) {
        DC& dc = p.BeginPage();
        dc.TextOut({0, 0}, std::to_string(i));
        p.EndPage();
    }
    p.EndDocument();
    ASSERT_EQ(p.Documents().size(), 1u);
    const RecordedDocument& d = p.Documents()[0];
    EXPECT_EQ(d.title, "Tegning");
    EXPECT_EQ(d.outputName, "FILE:");
    EXPECT_EQ(d.outputFile, "/tmp/ut.pdf");
    EXPECT_TRUE(d.ended);
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(d.pages[1].calls.back().text, "1");

    // Out of order: refused. A failing page, then an abort.
    EXPECT_THROW(p.BeginPage(), std::runtime_error);
    EXPECT_THROW(p.EndDocument(), std::runtime_error);
    p.BeginDocument("To");
    EXPECT_THROW(p.BeginDocument("Tre"), std::runtime_error);
    p.FailAtPage(2);
    p.BeginPage();
    p.EndPage();
    EXPECT_THROW(p.BeginPage(), std::runtime_error);
    p.AbortDocument();
    EXPECT_TRUE(p.Documents()[1].aborted);
    EXPECT_FALSE(p.Documents()[1].ended);
    EXPECT_EQ(p.Documents()[1].pages.size(), 1u);
}

TEST(PrinterFactory, NewPrintersComeFromTheInstalledMaker) {
    EXPECT_NE(dynamic_cast<RecordingPrinter*>(CreateDefaultPrinter().get()), nullptr);
    int laget = 0;
    PrinterFactory forrige = InstallPrinterFactory([&laget] {
        ++laget;
        return std::make_unique<RecordingPrinter>(Size{1000, 1000}, 100, "Liten");
    });
    EXPECT_EQ(CreateDefaultPrinter()->DeviceName(), "Liten");
    EXPECT_EQ(laget, 1);
    // A maker that gives nothing: the recording printer.
    InstallPrinterFactory([] { return std::unique_ptr<Printer>(); });
    EXPECT_EQ(CreateDefaultPrinter()->DeviceName(), "Opptaksskriver");
    InstallPrinterFactory(std::move(forrige));
}
