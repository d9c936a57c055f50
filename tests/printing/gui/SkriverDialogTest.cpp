// The printer's set-up through Qt's print and page dialogs: OK takes what the
// dialog chose into the print data, Cancel leaves it; a printer that is not Qt's
// has no dialog. A PDF printer sets its paper in the print dialog.
#include "platform/gui/QtPrinter.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "printing/job/Skriver.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QCheckBox>
#include <QDialog>
#include <QSpinBox>

#include <gtest/gtest.h>

TEST(SkriverDialog, PrintAndPageDialogsOfAQtPrinter) {
    InstallerUtskriftsdialoger();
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

    modaltest::VedNesteModal([&](QWidget* w) {
        qt->qprinter().setPageOrientation(QPageLayout::Portrait);
        static_cast<QDialog*>(w)->accept();
    });
    EXPECT_EQ(skriver.Sideoppsett(nullptr), 1);
    EXPECT_EQ(skriver.Data().orientation, platform::DMORIENT_PORTRAIT);

    modaltest::VedNesteModal([&](QWidget* w) {
        qt->qprinter().setPageOrientation(QPageLayout::Landscape);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(skriver.Sideoppsett(nullptr), 2);
    EXPECT_EQ(skriver.Data().orientation, platform::DMORIENT_PORTRAIT);

    Skriver opptak{std::make_unique<platform::RecordingPrinter>()};
    EXPECT_EQ(opptak.Oppsett(nullptr), 2);
    EXPECT_EQ(opptak.Sideoppsett(nullptr), 2);
    AvinstallerUtskriftsdialoger();
}
