/*
 * Tests the dialog that lists the command history and the undo and redo buttons that lead to it.
 * Commands act on a shared list of numbers, Prosjekt(), and are recorded in the global history; a
 * test fills that history, works the dialog or a button, and compares the list and the history's
 * position with what is expected. File dialogs, message boxes and the drop-down choice are
 * answered by callbacks or queued answers, which must be in place before the click that needs
 * them. The fixture empties the list and the history before a test and removes the callbacks after
 * it.
 */
#include "core/action/UndoApplication.h"
#include "core/psl/TOStream_PSL.h"
#include "toolkit/util/LoadString.h"
#include <sstream>
#include "platform/MessageBox.h"
#include "platform/gui/CommandRouter.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "tests/ui/history/TestKommando.h"
#include "toolkit/controls/WindowUtilities.h"
#include "ui/gui/filedialog/OpenSaveDialog.h"
#include "ui/gui/history/CommandHistoryDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <iterator>

namespace fs = std::filesystem;
using historietest::Prosjekt;

namespace {

// Passes undo and redo straight on to the history, so the buttons and the dialog can be tested
// without the application's own handling around them.
class DirectUndo : public TUndoApplication {
public:
    void Undo(Action::History& h, unsigned n) override { h.Undo(n); }
    void Redo(Action::History& h, unsigned n) override { h.Redo(n); }
};

class CommandHistoryDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        historietest::Registrer();
        // Install returns the handler that was active, and TearDown puts it back. undo_ is a
        // member of the fixture, so it must not stay installed once the test is over.
        previous_ = TUndoApplication::Install(&undo_);
        Prosjekt().clear();
        Action::GlobalHistory::Instance()->Clear();
    }
    void TearDown() override {
        TUndoApplication::Install(previous_);
        TCustomOpenSaveDialog::SetRunner(nullptr);
        TUndoRedoButton::SettVelger(nullptr);
        Action::GlobalHistory::Instance()->Clear();
    }
    static Action::History& global() { return *Action::GlobalHistory::Instance(); }
    // The cast is unchecked: the id must belong to a push button in the given window.
    static QPushButton* button(QWidget* w, int id) { return static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)); }

    DirectUndo undo_;
    TUndoApplication* previous_ = nullptr;
};

TEST_F(CommandHistoryDialogTest, UndoAndRedoToTheChosenCommand) {
    // Five commands done and two undone. The list shows the newest first: rows 0 and 1 are the
    // undone 7 and 6, and row 2 is 5, the last one done, which is selected at the start.
    historietest::Fyll(global(), 5, 2);
    {
        TCommandHistoryDialog dlg(nullptr, 0);
        dlg.Create();
        ASSERT_EQ(dlg.Liste()->count(), 7);
        EXPECT_EQ(dlg.Liste()->currentRow(), 2);
        // Choosing an undone command redoes up to and including it, so row 0 brings back both 6
        // and 7.
        dlg.Liste()->setCurrentRow(0);
        button(&dlg, StandardDialog::IDOK)->click();
        EXPECT_EQ(dlg.result(), StandardDialog::IDOK);
    }
    EXPECT_EQ(Prosjekt(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    {
        TCommandHistoryDialog dlg(nullptr, 0);
        dlg.Create();
        dlg.Liste()->setCurrentRow(4);  // "Utførte Legg til 3"
        // A double click acts like OK on the current row. Command 3 is already done, so it is
        // undone together with those after it, leaving 1 and 2.
        emit dlg.Liste()->itemDoubleClicked(dlg.Liste()->currentItem());
    }
    EXPECT_EQ(Prosjekt(), (std::vector<int>{1, 2}));
}

TEST_F(CommandHistoryDialogTest, NothingDoneNothingSelected) {
    historietest::Fyll(global(), 0, 3);
    TCommandHistoryDialog dlg(nullptr, 0);
    dlg.Create();
    // With no command done there is no row to start on, and OK stays disabled until a row is
    // chosen.
    EXPECT_TRUE(dlg.Liste()->selectedItems().isEmpty());
    EXPECT_FALSE(button(&dlg, StandardDialog::IDOK)->isEnabled());
    dlg.Liste()->setCurrentRow(2);
    EXPECT_TRUE(button(&dlg, StandardDialog::IDOK)->isEnabled());
    modaltest::Bilde(&dlg, "command-history");
}

TEST_F(CommandHistoryDialogTest, SavedHistoryReplaysOnAFreshCopy) {
    historietest::Fyll(global(), 4, 1);
    const std::vector<int> state = Prosjekt();
    // Empty: a file left by an earlier run would make the save dialog ask to replace it.
    const fs::path folder = tavo::test::freshDir("chst");
    TCommandHistoryDialog dlg(nullptr, 0);
    dlg.Create();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder.string()));
        // The name is given without an extension; the file checked below shows that the save adds
        // ".chst".
        d.Dialog()->selectFile("historie");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    button(&dlg, TCommandHistoryDialog::kLagre)->click();
    ASSERT_TRUE(fs::exists(folder / "historie.chst"));

    // A fresh copy of the project: nothing in it, no history.
    Prosjekt().clear();
    global().Clear();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder.string()));
        d.Dialog()->selectFile("historie.chst");
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    platform::ScriptedMessageBoxes boxes;
    // The answer is queued before the click, because the question appears while click() is still
    // running.
    boxes.Answer(platform::IDNO);
    button(&dlg, TCommandHistoryDialog::kAapne)->click();
    EXPECT_TRUE(Prosjekt().empty());  // the user said no
    ASSERT_EQ(boxes.Shown().size(), 1u);
    boxes.Answer(platform::IDYES);
    button(&dlg, TCommandHistoryDialog::kAapne)->click();
    EXPECT_EQ(Prosjekt(), state);
    // The undone command is saved as well: the history returns with five commands and position 4,
    // so the newest done one is at row 1, below the one that can be redone.
    EXPECT_EQ(global().Position(), 4u);
    EXPECT_EQ(dlg.Liste()->count(), 5);
    EXPECT_EQ(dlg.Liste()->currentRow(), 1);
}

// A saved history is read back as Aapne reads one before it replaces a file: a
// command the reading would refuse is said, and the file there stays as it was.
TEST_F(CommandHistoryDialogTest, AHistoryTheOpenWouldRefuseIsNotSaved) {
    historietest::Fyll(global(), 2, 0);
    // This command can be executed and recorded, but its value is refused on reading, so the fault
    // only shows when the saved text is read back.
    historietest::LeggTil feil(-999);
    global().Execute(feil);
    const fs::path folder = tavo::test::freshDir("chst-tilbake");
    const std::string gammel("CHST gammel\r\n");
    tavo::test::writeFile(folder / "historie.chst", gammel);
    TCommandHistoryDialog dlg(nullptr, 0);
    dlg.Create();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->setDirectory(QString::fromStdString(folder.string()));
        d.Dialog()->selectFile("historie.chst");
        d.Dialog()->setOption(QFileDialog::DontConfirmOverwrite);
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    platform::ScriptedMessageBoxes boxes;
    button(&dlg, TCommandHistoryDialog::kLagre)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const std::string& tekst = boxes.Shown()[0].text;
    // rfind with start position 0 can only match at the beginning, so this checks how the message
    // starts.
    EXPECT_EQ(tekst.rfind("Kommandohistorien kan ikke skrives slik", 0), 0u) << tekst;
    EXPECT_NE(tekst.find("Verdien -999 kan ikke leses"), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("historie.chst\" er ikke endret."), std::string::npos) << tekst;
    EXPECT_EQ(tavo::test::readFile(folder / "historie.chst"), gammel);
    // The old file is the only entry in the folder, so the refused save leaves no extra file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(CommandHistoryDialogTest, InvalidFileLeavesProjectAndHistory) {
    Action::History fil;
    // Ten seconds apart on the history's clock: two commands, never merged.
    fil.SetTickSource([t = 0u]() mutable { return t += 10000; });
    // The first command is readable and the second is not. If reading applied commands as it went,
    // the 1 would end up in the project, which the check for {1, 2} at the end would catch.
    fil.Add(historietest::LeggTil(1));
    fil.Add(historietest::LeggTil(-13));
    const fs::path path = tavo::test::homeDir() / "ugyldig.chst";
    {
        std::ostringstream out;
        PSL::TOStream_PSL psl(out);
        // Written straight from the history and not with the dialog's save button, since that
        // reads the history back first and refuses one like this.
        fil.Write(psl);
        tavo::test::writeFile(path, out.str());
    }
    historietest::Fyll(global(), 2, 0);
    TCommandHistoryDialog dlg(nullptr, 0);
    dlg.Create();
    TCustomOpenSaveDialog::SetRunner([&](TCustomOpenSaveDialog& d) {
        d.Dialog()->selectFile(QString::fromStdString(path.string()));
        static_cast<QDialog*>(d.Dialog())->accept();
    });
    platform::ScriptedMessageBoxes boxes;
    boxes.Answer(platform::IDYES);
    button(&dlg, TCommandHistoryDialog::kAapne)->click();
    // The first box is the question answered with yes, the second the error about the file.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].caption, tkl::LoadStringA(10007));
    EXPECT_EQ(Prosjekt(), (std::vector<int>{1, 2}));
    EXPECT_EQ(global().Size(), 2u);
}

TEST_F(CommandHistoryDialogTest, UndoDropDownShowsTenAndOpensTheDialog) {
    historietest::Fyll(global(), 15, 0);
    ASSERT_EQ(Prosjekt().size(), 15u);
    ASSERT_EQ(global().Size(), 15u);
    TUndoRedoButton angre(nullptr, true, 24321);
    std::vector<std::string> shown;
    // The callback takes the place of the drop-down: it gets the entries and returns the chosen
    // one counted from 1. Returning 3 undoes three commands, 15 down to 12.
    TUndoRedoButton::SettVelger([&](const std::vector<std::string>& p) {
        shown = p;
        return 3;
    });
    angre.VisNedtrekk();
    // Ten commands and the closing "..." entry, although fifteen could be undone.
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown.back(), "...");
    EXPECT_EQ(Prosjekt().size(), 12u);  // three undone

    // Returning the size picks the last entry, which is "..." here and opens the full dialog.
    TUndoRedoButton::SettVelger([](const std::vector<std::string>& p) { return static_cast<int>(p.size()); });
    // -2 is never a row, and it also differs from the -1 that Qt gives for no current row, so a
    // dialog that never opened can be told from one without a selection.
    int selected = -2;
    // Registered before VisNedtrekk, which does not return until the modal dialog is closed; the
    // callback has to close it.
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* dlg = dynamic_cast<TCommandHistoryDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        selected = dlg->Liste()->currentRow();
        dlg->reject();
    });
    angre.VisNedtrekk();
    // Three undone on top, then the done ones: the eleventh newest done is at 3 + 10.
    EXPECT_EQ(selected, 13);

    TUndoRedoButton gjoerOm(nullptr, false, 24329);
    // Rejecting the dialog changed nothing, so three commands are still undone. They fit without a
    // "..." entry, and the last one is a real command.
    TUndoRedoButton::SettVelger([](const std::vector<std::string>& p) { return static_cast<int>(p.size()); });
    gjoerOm.VisNedtrekk();  // three entries, the last chosen: redo all three
    EXPECT_EQ(Prosjekt().size(), 15u);
}

// A frame with the two buttons on its tool bar, answering their commands.
struct Ramme : QWidget, platform::CommandTarget {
    Ramme() {
        auto* layout = new QHBoxLayout(this);
        auto* verktoey = new QToolBar(this);
        angre = new TUndoButtonGadget(verktoey);
        gjoerOm = new TRedoButtonGadget(verktoey);
        verktoey->addWidget(angre);
        verktoey->addWidget(gjoerOm);
        layout->addWidget(verktoey);
        // The handlers only note the command ids, in the order they arrive, so the test can check
        // both which command a button sends and the order of the clicks.
        SetCommand(TUndoButtonGadget::kAngre, [this] { sendt.push_back(TUndoButtonGadget::kAngre); });
        SetCommand(TRedoButtonGadget::kGjoerOm, [this] { sendt.push_back(TRedoButtonGadget::kGjoerOm); });
    }
    TUndoRedoButton* angre;
    TUndoRedoButton* gjoerOm;
    std::vector<int> sendt;
};

// The picture on a button: pixels of the icons' blue in the part left of the arrow.
int blaaPiksler(const QImage& bilde) {
    int n = 0;
    for (int y = 0; y < bilde.height(); ++y)
        for (int x = 0; x < bilde.width(); ++x) {
            const QColor c = bilde.pixelColor(x, y);
            // The blue must be strong and clearly above red and green: (40, 90, 180) counts, with
            // differences of 140 and 90, while a grey such as (200, 200, 200) has differences of 0
            // and does not.
            if (c.blue() > 110 && c.blue() - c.red() > 60 && c.blue() - c.green() > 30) ++n;
        }
    return n;
}

TEST_F(CommandHistoryDialogTest, UndoAndRedoButtonsShowTheirPicturesAndSendTheirCommands) {
    Ramme ramme;
    ramme.resize(200, 60);
    ramme.show();
    QApplication::processEvents();
    const QImage bilde = ramme.grab().toImage();
    bilde.save(QString::fromStdString((tavo::test::artifactDir() / "undo_redo_buttons.png").string()));
    for (TUndoRedoButton* b : {ramme.angre, ramme.gjoerOm}) {
        ASSERT_FALSE(b->icon().isNull()) << b->Angre();
        // Drawn, and drawn differently: the arrows turn opposite ways.
        const QImage knapp = b->grab().toImage();
        EXPECT_GT(blaaPiksler(knapp), 20) << b->Angre();
        // The main part of the button, left of the drop-down arrow, sends the command.
        const int pil = b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        // Clicks the middle of what is left when the arrow part is taken off: for a button 40 wide
        // with an arrow of 12, x is (40 - 12) / 2 = 14.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint((b->width() - pil) / 2, b->height() / 2));
    }
    EXPECT_EQ(ramme.sendt, (std::vector<int>{TUndoButtonGadget::kAngre, TRedoButtonGadget::kGjoerOm}));
    // The arrow heads, above the arrows' shafts: at the left for "Angre", at the
    // right for "Gjør om".
    auto spissX = [](const QIcon& ikon) {
        // Finds the horizontal centre of what is drawn in the top five rows of the icon, weighting
        // each x from 0 to 23 by its opacity. If nothing is drawn there the result is 12, the
        // middle, which fails both limits below.
        const QImage i = ikon.pixmap(24).toImage();
        double sum = 0, vekt = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 24; ++x) {
                const double a = qAlpha(i.pixel(x, y));
                sum += a * x;
                vekt += a;
            }
        return vekt > 0 ? sum / vekt : 12.0;
    };
    EXPECT_LT(spissX(ramme.angre->icon()), 9.0);
    EXPECT_GT(spissX(ramme.gjoerOm->icon()), 14.0);
}

}  // namespace
