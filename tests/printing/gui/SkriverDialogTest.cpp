// The printer's set-up through Qt's print dialog: OK takes what the dialog chose
// (orientation, paper, copies) into the print data, Cancel leaves it; a printer
// that is not Qt's has no dialog.
#include "platform/gui/QtPrinter.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "printing/job/Skriver.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>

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
