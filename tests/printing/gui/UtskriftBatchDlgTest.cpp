// The print dialog: its two choices with and without a current drawing, the list of
// drawings with their printers, the options button, and what OK answers; run
// through the installed dialog as printing runs it.
#include "printing/gui/UtskriftBatchDlg.h"
#include "printing/gui/UtskriftsDialoger.h"
#include "tests/printing/gui/PreviewSupport.h"
#include "tests/ui/gui/support/ModalScript.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace printtest;
using platform::RecordingPrinter;

namespace {

// Checks the dialog in two ways: built directly, to read the state of its controls, and opened by
// the batch's own printing, to count the documents that reach recording printers. In the second
// way the script for the modal dialog is registered before SkrivUt, because that call does not
// return until the dialog has ended. The factory is declared before the project, so it is in place
// when the project's printers are made and is removed only after the project is gone.
struct DialogFixture : ::testing::Test {
    Skriverfabrikk fabrikk;
    std::unique_ptr<Parsell> parsell = NyParsell();
    UtskriftBatch& batch = Batch(*parsell);

    std::vector<std::string> Tekster(UtskriftBatchDlg& d) {
        std::vector<std::string> t;
        for (int i = 0; i < d.Liste()->count(); ++i) t.push_back(platform::fromQt(d.Liste()->item(i)->text()));
        return t;
    }
};

}  // namespace

TEST_F(DialogFixture, WithoutACurrentDrawingOnlyAllPagesOfTheCheckedDrawings) {
    // -1 stands for no current drawing; other values are the job's index, as 2 in the next test.
    UtskriftBatchDlg d(nullptr, batch, -1);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.AlleSiderKnapp()->isChecked());
    EXPECT_FALSE(d.GjeldendeSide()->isEnabled());
    EXPECT_FALSE(d.BeskrivelseTekst()->isEnabled());
    EXPECT_EQ(platform::fromQt(d.BeskrivelseTekst()->text()), "(ingen aktiv)");
    // The expected texts hold å as the single byte E5, the form platform::fromQt gives; the space
    // after it also ends the hex escape.
    EXPECT_EQ(Tekster(d), (std::vector<std::string>{"Tverrprofil p\xE5 Opptaksskriver", "Lengdeprofil p\xE5 Opptaksskriver",
                                                    "Horisontalplan p\xE5 Opptaksskriver"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Liste()->item(i)->checkState(), Qt::Checked);
    // Options without a selected drawing: the button is off.
    EXPECT_FALSE(d.AlternativerKnapp()->isEnabled());
    d.Liste()->setCurrentRow(1);
    EXPECT_TRUE(d.AlternativerKnapp()->isEnabled());
    Bilde(&d, "print-dialog-all");
    d.close();
}

TEST_F(DialogFixture, WithACurrentDrawingItsPageIsTheFirstChoice) {
    UtskriftBatchDlg d(nullptr, batch, 2);
    d.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.GjeldendeSide()->isChecked());
    EXPECT_EQ(platform::fromQt(d.BeskrivelseTekst()->text()), "Horisontalplan p\xE5 Opptaksskriver");
    EXPECT_FALSE(d.Liste()->isEnabled());
    // A row can be made current from code even while the list is disabled. The button staying off
    // is therefore due to the choice of the current page, not to a missing selection.
    d.Liste()->setCurrentRow(0);
    EXPECT_FALSE(d.AlternativerKnapp()->isEnabled());
    QTest::mouseClick(d.AlleSiderKnapp(), Qt::LeftButton);
    EXPECT_TRUE(d.Liste()->isEnabled());
    // Row 0 is still current from before the click, so the button comes on without a new
    // selection.
    EXPECT_TRUE(d.AlternativerKnapp()->isEnabled());
    Bilde(&d, "print-dialog-current");
    d.close();
}

TEST_F(DialogFixture, OkAnswersTheChoiceAndUncheckingEverythingPrintsNothing) {
    PrintDialogs dialoger;
    // dialoger is declared first and so outlives the scope that installs it.
    ScopedPrintServices tjenester(dialoger);
    std::vector<RecordingPrinter*> printere;
    // The printers as the dialog has them once it is open (printers that came or
    // went would be taken in as it opens); each run starts with none printed.
    for (std::size_t i = 0; i < 3; ++i)
        static_cast<RecordingPrinter*>(&batch.GiJobb(i)->GiSkriver()->GiPrinter())->ClearDocuments();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        ASSERT_NE(d, nullptr);
        for (std::size_t i = 0; i < 3; ++i) printere.push_back(static_cast<RecordingPrinter*>(&batch.GiJobb(i)->GiSkriver()->GiPrinter()));
        d->Liste()->item(1)->setCheckState(Qt::Unchecked);
        // An empty name matches any button, so this clicks the first push button that is a direct
        // child of the dialog; the test relies on that one being OK.
        QTest::mouseClick(d->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly), Qt::LeftButton);
    });
    batch.SkrivUt(nullptr, true, -1);
    // A failed assert inside the script leaves only the script, so the size is checked here before
    // the vector is indexed.
    ASSERT_EQ(printere.size(), 3u);
    EXPECT_EQ(printere[0]->Documents().size(), 1u);
    EXPECT_EQ(printere[1]->Documents().size(), 0u);
    EXPECT_EQ(printere[2]->Documents().size(), 1u);

    for (auto* p : printere) p->ClearDocuments();
    // The script appends, so the three pointers from the run before must go first.
    printere.clear();
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* d = dynamic_cast<UtskriftBatchDlg*>(w);
        for (std::size_t i = 0; i < 3; ++i) {
            printere.push_back(static_cast<RecordingPrinter*>(&batch.GiJobb(i)->GiSkriver()->GiPrinter()));
            d->Liste()->item(static_cast<int>(i))->setCheckState(Qt::Unchecked);
        }
        // Sends OK as a command, without looking up a button.
        d->EvCommand(StandardDialog::IDOK);
    });
    batch.SkrivUt(nullptr, true, -1);
    for (auto* p : printere) EXPECT_TRUE(p->Documents().empty());

    // Cancel prints nothing.
    printere.clear();
    modaltest::VedNesteModal([&](QWidget* w) {
        for (std::size_t i = 0; i < 3; ++i) printere.push_back(static_cast<RecordingPrinter*>(&batch.GiJobb(i)->GiSkriver()->GiPrinter()));
        static_cast<UtskriftBatchDlg*>(w)->EvCommand(StandardDialog::IDCANCEL);
    });
    batch.SkrivUt(nullptr, true, -1);
    // The printers are not cleared before this run; the run above already showed them empty.
    for (auto* p : printere) EXPECT_TRUE(p->Documents().empty());
}
