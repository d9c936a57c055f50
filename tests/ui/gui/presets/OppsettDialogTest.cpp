/*
 * Drives the pen dialog's preset button, the naming dialog and the presets dialog through real
 * widgets, then checks both the pen values and the preset files left on disk. The fixture points
 * the preset store at a new folder for each test, so saved presets do not leak between tests. A
 * modal dialog blocks its caller, so a test queues a callback with VedNesteModal before the click
 * or call that opens it, and nests another callback when that dialog opens a further one. The
 * preset menu and the message boxes are scripted too, through SettMenyVelger and
 * ScriptedMessageBoxes, and the scripts must be in place before the click.
 */
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/support/ModalScript.h"
#include "toolkit/controls/FloatEdit.h"
#include "toolkit/controls/InputDialog.h"
#include "toolkit/controls/ThemeButton.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/util/LoadString.h"
#include "ui/gui/attributes/PennDialog.h"
#include "ui/gui/attributes/PropertyButton.h"
#include "ui/gui/presets/ValgDlg.h"
#include "ui/presets/Oppsett.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test its own program and user folder and clears the menu script afterwards. The
// preset functions are called without a store object, so the folders set here apply to whatever
// the test opens.
class OppsettDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count starts again at 1 in each run of the program, so "oppsettgui-1" may be left
        // from an earlier run. That is why the folder is removed before it is made.
        root_ = tavo::test::homeDir() / ("oppsettgui-" + std::to_string(++counter_));
        fs::remove_all(root_);
        fs::create_directories(root_ / "program");
        Oppsett::SettMapper(root_ / "program", root_ / "user");
        Oppsett::GiMappe();
    }
    void TearDown() override {
        // The chooser is static and the tests' lambdas capture locals by reference. Left in place,
        // it could be called in a later test after those locals are gone.
        Oppsett::DialogBase::SettMenyVelger(nullptr);
        fs::remove_all(root_);
    }
    fs::path folder() const { return root_ / "user"; }
    // The cast is unchecked, so id must name a push button that exists in w.
    static QPushButton* button(QWidget* w, int id) { return static_cast<QPushButton*>(tkl::owl::GetDlgItem(w, id)); }

    fs::path root_;
    // Static because gtest builds a new fixture object for each test; a plain member would start
    // from 0 each time and give the tests the same folder.
    static inline int counter_ = 0;
};

// The two pens differ in each argument, so a comparison tells which preset was applied or kept.
const Penn kPlan(7, platform::RGB(200, 0, 0), 5);
const Penn kKart(2, platform::RGB(0, 0, 200), 13);

// Follows a preset from the menu into the dialog's fields and, on OK, into the pen. The fields and
// the pen are checked separately because they change at different moments.
TEST_F(OppsettDialogTest, PresetFromTheMenuIsShownAndTakenOnOk) {
    Oppsett::Lagre("Kart", kKart);
    Penn plan = kPlan;
    plan.SettStiplinger({25, 10});
    Oppsett::Lagre("Plan", plan);
    Penn pen(0, platform::RGB(0, 0, 0), 0);
    PennDialog dlg(nullptr, pen);
    dlg.Create();
    ASSERT_NE(dlg.OppsettKnapp(), nullptr);
    // The button sits in the bottom-right corner.
    EXPECT_EQ(dlg.OppsettKnapp()->geometry(), QRect(dlg.width() - 34, dlg.height() - 34, 24, 24));

    std::vector<std::string> shown;
    // The chooser stands in for the popup menu: it gets the preset names and returns the index of
    // the chosen one. Copying the names lets the test check them after the click.
    Oppsett::DialogBase::SettMenyVelger([&](const std::vector<std::string>& names) {
        shown = names;
        return 1;  // "Plan"
    });
    dlg.OppsettKnapp()->click();
    EXPECT_EQ(shown, (std::vector<std::string>{"Kart", "Plan"}));
    EXPECT_EQ(dlg.Stil()->currentIndex(), 5);
    // Dash lengths are shown divided by ten with a blank after each: 25 and 10 become "2.5 1 ".
    EXPECT_EQ(dlg.Stipling()->text().toStdString(), "2.5 1 ");
    EXPECT_EQ(dlg.Farge()->farge, platform::RGB(200, 0, 0));
    EXPECT_EQ(pen, Penn(0, platform::RGB(0, 0, 0), 0));  // only shown so far
    EXPECT_TRUE(dlg.isVisible());                          // no Shift: stays open
    // Taking a preset moves its name to the front of the order file. Six characters cover "Plan"
    // and the two line-end characters; what follows is not checked.
    EXPECT_EQ(tavo::test::readFile(folder() / "PENN.rang").substr(0, 6), "Plan\r\n");
    button(&dlg, StandardDialog::IDOK)->click();
    // Comparing with plan rather than kPlan also proves that the dash lengths went through the
    // file and the field unchanged.
    EXPECT_EQ(pen, plan);
}

TEST_F(OppsettDialogTest, ShiftAppliesAndClosesAtOnce) {
    Oppsett::Lagre("Kart", kKart);
    Penn pen;
    PennDialog dlg(nullptr, pen);
    Oppsett::DialogBase::SettMenyVelger([](const std::vector<std::string>&) { return 0; });
    // Execute does not return until the dialog closes, so the click has to come from a callback
    // that runs inside it.
    modaltest::VedNesteModal([&](QWidget* w) {
        EXPECT_EQ(w, &dlg);
        platform::ScopedInputState shift;
        shift.Down(platform::InputKey::Shift);
        dlg.OppsettKnapp()->click();
        // Runs while Shift still counts as down, so events the click has queued are handled before
        // the key state is restored.
        QApplication::processEvents();
    });
    // The callback does not press OK; the result comes from the Shift click alone.
    EXPECT_EQ(dlg.Execute(), StandardDialog::IDOK);
    EXPECT_EQ(pen, kKart);
}

TEST_F(OppsettDialogTest, DamagedPresetIsReportedAndNotShown) {
    // The text breaks off after the first number of its second line, so the file opens but reading
    // it fails partway.
    tavo::test::writeFile(folder() / "Halv.PENN", "PENN 3\n255 ");
    Penn pen(0, platform::RGB(1, 2, 3), 4);
    PennDialog dlg(nullptr, pen);
    dlg.Create();
    platform::ScriptedMessageBoxes boxes;
    Oppsett::DialogBase::SettMenyVelger([](const std::vector<std::string>&) { return 0; });
    dlg.OppsettKnapp()->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(6110));
    // The colour is still the one the dialog opened with, so a half-read preset has not reached
    // the field.
    EXPECT_EQ(dlg.Farge()->farge, platform::RGB(1, 2, 3));
}

// With nothing to list, the button goes straight to the naming dialog and saves the dialog's pen
// under the given name.
TEST_F(OppsettDialogTest, WithoutPresetsTheButtonNamesAndSaves) {
    Penn pen(0, platform::RGB(0, 128, 0), 3);
    PennDialog dlg(nullptr, pen);
    dlg.Create();
    bool menu = false;
    // The comma expression sets the flag and then returns -1, so a menu opened by mistake shows up
    // in the check of menu below.
    Oppsett::DialogBase::SettMenyVelger([&](const std::vector<std::string>&) { return menu = true, -1; });
    platform::ScriptedMessageBoxes boxes;
    // First an empty name (refused), then a forbidden one, then a good one with blanks.
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* naming = dynamic_cast<Oppsett::NyttOppsettDlg*>(w);
        // A failed ASSERT returns from this lambda only; the test body goes on after the click.
        ASSERT_NE(naming, nullptr);
        // The same dialog takes three names in turn, which works only because a refused name
        // leaves it open.
        naming->NavnFelt()->setText("   ");
        button(naming, StandardDialog::IDOK)->click();
        naming->NavnFelt()->setText("a:b");
        button(naming, StandardDialog::IDOK)->click();
        // The blanks around the name are cut before saving: the preset is later opened as "Grønn".
        // toQt turns the narrow string into Qt's own string type.
        naming->NavnFelt()->setText(platform::toQt("  Grønn  "));
        button(naming, StandardDialog::IDOK)->click();
    });
    dlg.OppsettKnapp()->click();
    EXPECT_FALSE(menu);
    // One box for the blank name and one for "a:b"; the good name adds none.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, tkl::LoadStringA(6112));
    Penn read;
    ASSERT_TRUE(Oppsett::Aapne("Grønn", read));
    EXPECT_EQ(read, pen);
}

// Saving under a name already taken asks first. The path here is "Plan", OK, the question, No, a
// second naming dialog, Cancel, and so an empty name back from LagreNytt.
TEST_F(OppsettDialogTest, ExistingNameAskedAndNoAsksAgain) {
    Oppsett::Lagre("Plan", kPlan);
    platform::ScriptedMessageBoxes boxes;
    // Must be given before the dialog opens, since the question comes up during the click on OK.
    boxes.Answer(platform::IDNO);
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* naming = dynamic_cast<Oppsett::NyttOppsettDlg*>(w);
        ASSERT_NE(naming, nullptr);
        // Choosing a listed name copies it into the field.
        naming->Liste()->setCurrentRow(0);
        EXPECT_EQ(naming->NavnFelt()->text().toStdString(), "Plan");
        // Queued before OK is clicked, because the second dialog opens inside that click and would
        // otherwise have no script to close it.
        modaltest::VedNesteModal([&](QWidget* again) {
            auto* second = dynamic_cast<Oppsett::NyttOppsettDlg*>(again);
            ASSERT_NE(second, nullptr);
            // The second dialog starts blank instead of offering the refused name again.
            EXPECT_TRUE(second->NavnFelt()->text().isEmpty());
            button(second, StandardDialog::IDCANCEL)->click();
        });
        button(naming, StandardDialog::IDOK)->click();
    });
    // LagreNytt returns the name that was saved, so an empty string tells the caller that nothing
    // was.
    EXPECT_EQ(Oppsett::LagreNytt(nullptr, kKart), "");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(6111));
    Penn read;
    ASSERT_TRUE(Oppsett::Aapne("Plan", read));
    EXPECT_EQ(read, kPlan);  // not overwritten
}

// The questions before a preset is deleted or overwritten answer Enter with "Nei"
// (Avbryt): the preset file is as it was.
TEST_F(OppsettDialogTest, EnterOnAQuestionThatOverwritesAPresetKeepsIt) {
    // One row per way of losing a preset: a label for the trace, the id of the expected question,
    // and the action that raises it.
    struct Tilfelle {
        const char* navn;
        int spoersmaal;
        std::function<void(Oppsett::ValgBaseDlg&)> gjoer;
    };
    const Tilfelle tilfeller[] = {
        {"delete", 6103, [](Oppsett::ValgBaseDlg& dlg) { button(&dlg, Oppsett::ValgBaseDlg::kSlett)->click(); }},
        {"update", 6105, [](Oppsett::ValgBaseDlg& dlg) { button(&dlg, Oppsett::ValgBaseDlg::kOppdater)->click(); }},
        {"save under a name there", 6111,
         [](Oppsett::ValgBaseDlg& dlg) {
             // "Nei" asks for another name: that dialog is cancelled.
             modaltest::VedNesteModal([](QWidget* w) {
                 // The name of the preset already saved, so that OK raises the question.
                 static_cast<Oppsett::NyttOppsettDlg*>(w)->NavnFelt()->setText("A");
                 modaltest::VedNesteModal([](QWidget* igjen) { button(igjen, StandardDialog::IDCANCEL)->click(); });
                 button(w, StandardDialog::IDOK)->click();
             });
             EXPECT_EQ(Oppsett::LagreNytt(&dlg, Penn(1, platform::RGB(5, 5, 5), 1)), "");
         }},
    };
    for (const Tilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        // SetUp runs once for the whole table, so each case saves the preset anew and reads its
        // bytes for the comparison further down.
        Oppsett::Lagre("A", kPlan);
        const std::string foer = tavo::test::readFile(folder() / "A.PENN");
        // Differs from kPlan, so an overwrite would change the file's bytes.
        Penn kopi(1, platform::RGB(5, 5, 5), 1);
        auto dlg = Oppsett::OpprettValgDlg(nullptr, "Penn", kopi);
        dlg->Create();
        // Delete and update are disabled until a row is selected.
        dlg->Liste()->setCurrentRow(0);
        platform::ScriptedMessageBoxes bokser;  // every box answers its default button
        t.gjoer(*dlg);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, tkl::LoadStringA(t.spoersmaal));
        // The button Enter would press is worked out from the flags the question was shown with.
        // Which of the two refusing answers it is depends on the buttons in that box.
        const int enter = platform::MessageBoxDefaultButton(bokser.Shown()[0].flags);
        EXPECT_TRUE(enter == platform::IDNO || enter == platform::IDCANCEL) << enter;
        ASSERT_TRUE(fs::exists(folder() / "A.PENN"));
        EXPECT_EQ(tavo::test::readFile(folder() / "A.PENN"), foer);
        // No callback may be left waiting, or it would run on a dialog belonging to the next case.
        EXPECT_EQ(modaltest::GlemVentende(), 0u);
    }
}

// Walks one dialog through its operations in sequence. Each step builds on the files and the
// selection left by the one before, so the order matters.
TEST_F(OppsettDialogTest, PresetsDialogAppliesRenamesUpdatesAndDeletes) {
    Oppsett::Lagre("A", kPlan);
    Oppsett::Lagre("B", kKart);
    Oppsett::Lagre("C", kKart);
    Oppsett::MerkBrukt("A", "PENN");
    Penn copy(1, platform::RGB(5, 5, 5), 1);
    // The dialog works on copy itself, not a duplicate: updating writes it to the preset file, and
    // applying a preset changes it.
    auto dlg = Oppsett::OpprettValgDlg(nullptr, "Penn", copy);
    dlg->Create();
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Penn");
    QListWidget* list = dlg->Liste();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text().toStdString(), "A");  // the order file's A after... new ones first
    // Nothing selected: the buttons that need a selection are off.
    for (int id : {Oppsett::ValgBaseDlg::kBruk, Oppsett::ValgBaseDlg::kOppdater, Oppsett::ValgBaseDlg::kOmdoep,
                   Oppsett::ValgBaseDlg::kSlett})
        EXPECT_FALSE(button(dlg.get(), id)->isEnabled()) << id;

    platform::ScriptedMessageBoxes boxes;
    // Rename B to an existing name: refused, both files as they were.
    const auto row = [&](const char* name) {
        // Looked up each time because rows can move or disappear between steps. The name must be
        // listed, since front() on an empty list is undefined.
        return list->row(list->findItems(name, Qt::MatchExactly).front());
    };
    list->setCurrentRow(row("B"));
    modaltest::VedNesteModal([](QWidget* w) {
        auto* input = dynamic_cast<tkl::owl::TInputDialogEx*>(w);
        ASSERT_NE(input, nullptr);
        input->Edit()->setText("C");
        input->accept();
    });
    button(dlg.get(), Oppsett::ValgBaseDlg::kOmdoep)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, tkl::LoadStringA(6107));
    EXPECT_TRUE(fs::exists(folder() / "B.PENN"));
    // Rename B to D.
    modaltest::VedNesteModal([](QWidget* w) {
        auto* input = dynamic_cast<tkl::owl::TInputDialogEx*>(w);
        ASSERT_NE(input, nullptr);
        input->Edit()->setText("D");
        input->accept();
    });
    button(dlg.get(), Oppsett::ValgBaseDlg::kOmdoep)->click();
    EXPECT_FALSE(fs::exists(folder() / "B.PENN"));
    EXPECT_TRUE(fs::exists(folder() / "D.PENN"));
    // The selection follows the renamed preset, and the update below relies on that.
    EXPECT_EQ(dlg->Valgt(), "D");
    // Update D with the copy, Shift skipping the question.
    {
        platform::ScopedInputState shift;
        shift.Down(platform::InputKey::Shift);
        // Drops the box from the refused rename, so the check for none covers this update alone.
        boxes.Clear();
        button(dlg.get(), Oppsett::ValgBaseDlg::kOppdater)->click();
        EXPECT_TRUE(boxes.Shown().empty());
    }
    Penn read;
    ASSERT_TRUE(Oppsett::Aapne("D", read));
    // Updating goes from the copy to the file: D held kKart until now.
    EXPECT_EQ(read, copy);
    // Delete C after the question.
    list->setCurrentRow(row("C"));
    // The question's default answer keeps the preset, so deleting needs an explicit OK.
    boxes.Answer(platform::IDOK);
    button(dlg.get(), Oppsett::ValgBaseDlg::kSlett)->click();
    EXPECT_FALSE(fs::exists(folder() / "C.PENN"));
    EXPECT_EQ(list->findItems("C", Qt::MatchExactly).size(), 0);
    // Apply A by double click: the copy takes it, the dialog closes with OK.
    list->setCurrentRow(row("A"));
    // Sends the list's own signal instead of mouse events, so the row's position on screen does
    // not matter.
    emit list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(dlg->result(), StandardDialog::IDOK);
    EXPECT_EQ(copy, kPlan);
}

// Breaks the files underneath an open dialog and checks that the list and the copy keep their
// state. The box count grows by one per failure, as boxes is not cleared: 1 for delete, 2 for
// rename, 3 for update, 4 for apply.
TEST_F(OppsettDialogTest, FailuresInThePresetsDialogAreReportedAndNeverShownAsDone) {
    Oppsett::Lagre("A", kPlan);
    Oppsett::Lagre("B", kKart);
    Oppsett::Lagre("C", kKart);
    Penn copy(1, platform::RGB(5, 5, 5), 1);
    const Penn before = copy;
    auto dlg = Oppsett::OpprettValgDlg(nullptr, "Penn", copy);
    dlg->Create();
    QListWidget* list = dlg->Liste();
    const auto select = [&](const char* name) {
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found.front());
    };
    const auto listed = [&](const char* name) { return list->findItems(name, Qt::MatchExactly).size() == 1; };
    platform::ScriptedMessageBoxes boxes;
    platform::ScopedInputState shift;
    shift.Down(platform::InputKey::Shift);  // no questions before deleting or updating

    // A preset removed behind the dialog's back can be neither deleted nor renamed.
    fs::remove(folder() / "A.PENN");
    select("A");
    button(dlg.get(), Oppsett::ValgBaseDlg::kSlett)->click();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The row stays, because the list changes only when the file operation has succeeded.
    EXPECT_TRUE(listed("A"));
    modaltest::VedNesteModal([](QWidget* w) {
        auto* input = dynamic_cast<tkl::owl::TInputDialogEx*>(w);
        ASSERT_NE(input, nullptr);
        input->Edit()->setText("Z");
        input->accept();
    });
    button(dlg.get(), Oppsett::ValgBaseDlg::kOmdoep)->click();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(listed("A"));
    EXPECT_FALSE(listed("Z"));
    EXPECT_FALSE(fs::exists(folder() / "Z.PENN"));

    // An update that cannot be written is reported and leaves the file as it was.
    fs::remove(folder() / "C.PENN");
    // A folder with something in it now holds the preset's file name. A file cannot be written
    // there, and a plain remove or rename cannot clear it away.
    fs::create_directories(folder() / "C.PENN" / "inside");
    select("C");
    button(dlg.get(), Oppsett::ValgBaseDlg::kOppdater)->click();
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_TRUE(fs::is_directory(folder() / "C.PENN" / "inside"));

    // A half-written preset is not applied: the dialog stays open and the copy unchanged.
    tavo::test::writeFile(folder() / "B.PENN", "PENN 3\n255 ");
    select("B");
    button(dlg.get(), Oppsett::ValgBaseDlg::kBruk)->click();
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[3].text, tkl::LoadStringA(6110));
    // The dialog was opened with Create, not Execute, so result() is where a close with OK would
    // show.
    EXPECT_NE(dlg->result(), StandardDialog::IDOK);
    EXPECT_EQ(copy, before);
}

TEST_F(OppsettDialogTest, ANewPresetThatCannotBeWrittenIsReportedAndNotNamed) {
    fs::create_directories(folder() / "Ny.PENN" / "inside");  // a folder where the file would go
    platform::ScriptedMessageBoxes boxes;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* naming = dynamic_cast<Oppsett::NyttOppsettDlg*>(w);
        ASSERT_NE(naming, nullptr);
        naming->NavnFelt()->setText("Ny");
        button(naming, StandardDialog::IDOK)->click();
    });
    // The empty result keeps a caller from treating "Ny" as a saved preset.
    EXPECT_EQ(Oppsett::LagreNytt(nullptr, kPlan), "");
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // A search limited to position 0 tests whether the message begins with the given text.
    // Anything after that beginning is left open.
    EXPECT_EQ(boxes.Shown()[0].text.rfind(tkl::LoadStringA(6116), 0), 0u) << boxes.Shown()[0].text;
    EXPECT_TRUE(fs::is_directory(folder() / "Ny.PENN" / "inside"));
}

TEST_F(OppsettDialogTest, DoubleClickOpensThePresetsDialogAndNewClosesIt) {
    Oppsett::Lagre("Plan", kPlan);
    Penn pen(0, platform::RGB(9, 9, 9), 2);
    PennDialog dlg(nullptr, pen);
    dlg.Create();
    // Keeps a value that differs from the expected one if the callback does not run.
    int presetsResult = -1;
    modaltest::VedNesteModal([&](QWidget* w) {
        auto* valg = dynamic_cast<Oppsett::ValgDlg*>(w);
        ASSERT_NE(valg, nullptr);
        EXPECT_EQ(valg->windowTitle().toStdString(), "Penn");
        // Queued before the New button is clicked, since the naming dialog opens within that
        // click.
        modaltest::VedNesteModal([](QWidget* n) {
            auto* naming = dynamic_cast<Oppsett::NyttOppsettDlg*>(n);
            ASSERT_NE(naming, nullptr);
            naming->NavnFelt()->setText("Ny");
            button(naming, StandardDialog::IDOK)->click();
        });
        button(valg, Oppsett::ValgBaseDlg::kNy)->click();
        // Read here, while the presets dialog is known to exist; valg is not used after the
        // callback.
        presetsResult = valg->result();
    });
    // Only the double-click event is sent, without the press and release that come before it from
    // a real mouse, so the single-click menu plays no part. The point (5, 5) lies within the 24 by
    // 24 button.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), dlg.OppsettKnapp()->mapToGlobal(QPointF(5, 5)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dlg.OppsettKnapp(), &dbl);
    // New closes the presets dialog with Cancel: the values came from the pen dialog, so there is
    // nothing to carry back.
    EXPECT_EQ(presetsResult, StandardDialog::IDCANCEL);
    Penn read;
    ASSERT_TRUE(Oppsett::Aapne("Ny", read));
    EXPECT_EQ(read, pen);  // the dialog's values, saved under the new name
}

TEST_F(OppsettDialogTest, ScreenshotOfThePresetsDialog) {
    // Includes a name with spaces and a hyphen and one with a letter outside ASCII, which must
    // work both as file names and in the list.
    for (const char* n : {"Hovedveg", "Gang- og sykkelveg", "Kantstein", "Grøft"}) Oppsett::Lagre(n, kPlan);
    Penn copy;
    auto dlg = Oppsett::OpprettValgDlg(nullptr, "Penn", copy);
    dlg->Create();
    dlg->Liste()->setCurrentRow(1);
    QApplication::processEvents();
    // Checks that a picture was written, not what it looks like.
    EXPECT_TRUE(fs::exists(modaltest::Bilde(dlg.get(), "presets-dialog")));
}

}  // namespace
