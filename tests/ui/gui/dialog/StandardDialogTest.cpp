/*
 * Drives dialogs and property sheets through Qt events and checks how they size their font, place
 * themselves, close, offer help and remember a page. Modal cases go through ExecuteWhile, which
 * queues the test's actions before entering the modal loop and ends the loop with 99 if the dialog
 * is still open afterwards. Mouse position and held keys come from a scoped input state, and
 * settings go to a file the fixture makes current. A scoped state must therefore be alive when the
 * dialog reads it, which for a posted message is later than the call that posted it.
 */
#include "ui/gui/dialog/StandardDialog.h"

#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "platform/gui/InputState.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/gui/dialog/DialogTestSupport.h"
#include "ui/profile/InnstillingsProfil.h"

#include <QApplication>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dialogtest::RecordingOpener;
using dialogtest::TestHelp;

// Doubles as the key for help: the tests map this id to a topic number to give the dialog a help
// page.
constexpr int kDialogId = 4100;
// The caption's text is also the key under which a sheet stores its last confirmed page, so
// StoredPage has to use the same words.
constexpr int kCaptionId = 5800;  // "Tilføy punkt"

// A dialog with a label, an edit, OK, Cancel and a hidden Help button.
class SampleDialog : public StandardDialog {
public:
    explicit SampleDialog(QWidget* parent = nullptr, bool centreOnParent = false, int pixelHeight = 11)
        : StandardDialog(parent, kDialogId, centreOnParent) {
        // The font is set in the constructor so that SetupWindow finds a known height to enlarge.
        // With the default of 11 pixels the finished dialog has 12.
        QFont templateFont = font();
        templateFont.setPixelSize(pixelHeight);
        setFont(templateFont);
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("Stasjon:"), this);
        edit = new QLineEdit(this);
        ok = new QPushButton(QStringLiteral("OK"), this);
        cancel = new QPushButton(QStringLiteral("Avbryt"), this);
        help = new QPushButton(QStringLiteral("Hjelp"), this);
        // No click handlers are connected here. The ids alone tell the base dialog what each
        // button means, so a button without its id would not close the dialog.
        tkl::owl::SetControlId(ok, IDOK);
        tkl::owl::SetControlId(cancel, IDCANCEL);
        tkl::owl::SetControlId(help, IDHELP);
        // Help starts hidden and disabled, so a test that finds it visible and enabled knows that
        // the base dialog turned it on.
        help->hide();
        help->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit), static_cast<QWidget*>(ok),
                           static_cast<QWidget*>(cancel), static_cast<QWidget*>(help)})
            layout->addWidget(w);
    }
    QLabel* label;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
};

// Closes the dialog with 99 when it is still open after the loop has gone round
// `rounds` more times: by then it has handled what was posted before, and what that
// posted in turn. Rounds of the loop, not time, so a busy machine changes nothing.
void CloseWhenStillOpen(StandardDialog& dialog, int rounds) {
    // The dialog is also the timer's context object, so Qt drops the call if the dialog is
    // destroyed first. With rounds = 10 the lambda runs at 10, 9 and so on down to 0, and closes
    // the dialog on the eleventh turn.
    QTimer::singleShot(0, &dialog, [&dialog, rounds] {
        if (!dialog.isVisible()) return;
        if (rounds > 0)
            CloseWhenStillOpen(dialog, rounds - 1);
        else
            dialog.done(99);
    });
}

// Runs `during` once the modal loop runs; the dialog is closed with 99 afterwards
// when `during` left it open. Returns the result of Execute.
int ExecuteWhile(StandardDialog& dialog, std::function<void()> during) {
    // Queued before Execute because Execute blocks until the dialog closes; the timer then fires
    // inside the modal loop. Capturing the dialog by reference works since this function does not
    // return before that loop has ended.
    QTimer::singleShot(0, &dialog, [&dialog, during] {
        during();
        CloseWhenStillOpen(dialog, 10);
    });
    // A result of 99 means that nothing in `during`, nor anything it posted, closed the dialog. It
    // must stay different from the button ids the tests compare with.
    return dialog.Execute();
}

// Makes a settings file in the test home directory current for each test, so that a page stored by
// one test does not decide where a sheet opens in the next.
class StandardDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ini = tavo::test::homeDir() / "dialogs.ini";
        // The file must be gone before it is made current: the first sheet of a test relies on
        // finding no stored page.
        fs::remove(ini);
        SettInnstillingsFil(ini);
    }
    void TearDown() override {
        if (fs::exists(ini)) fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
        SettInnstillingsFil({});
    }
    fs::path ini;
};

// SetupWindow takes the family from the message font but the height from the dialog's own font,
// and the result must reach the child controls too.
TEST_F(StandardDialogTest, TheMessageFontOneTenthLargerOnEveryControl) {
    const QFont message = tkl::owl::CreateNonClientFont(tkl::owl::NonClientFont::Message);
    // Pixel heights before and after. A tenth is added and the fraction dropped: 8 gives 8.8 and
    // stays 8, 11 gives 12.1 and becomes 12, 20 becomes 22.
    const std::pair<int, int> cases[] = {{8, 8}, {9, 9}, {10, 11}, {11, 12}, {13, 14}, {20, 22}};
    for (const auto& [before, after] : cases) {
        SampleDialog dialog(nullptr, false, before);
        dialog.SetupWindow();
        EXPECT_EQ(dialog.GetDialogFont().pixelSize(), after) << before;
        EXPECT_EQ(dialog.GetDialogFont().family(), message.family());
        EXPECT_EQ(dialog.font().pixelSize(), after);
        EXPECT_EQ(dialog.edit->font().pixelSize(), after);
        EXPECT_EQ(dialog.ok->font().pixelSize(), after);
    }
}

TEST_F(StandardDialogTest, AnExecutedDialogOpensCentredOnTheMouseInsideTheWorkArea) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    {
        platform::ScopedInputState input;
        input.Cursor(work.center());
        SampleDialog dialog;
        QRect frame;
        // The frame is read while the loop runs, because ExecuteWhile has closed the dialog by the
        // time it returns.
        ExecuteWhile(dialog, [&] { frame = dialog.frameGeometry(); });
        // One pixel of slack, since the centre of a rectangle with an even side falls between two
        // pixels and is rounded.
        EXPECT_LE(std::abs(frame.center().x() - work.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - work.center().y()), 1);
    }
    {
        // Near the bottom right corner: shifted inside.
        platform::ScopedInputState input;
        // Centred on this point, about half the dialog would stick out to the right and below. The
        // expected frame touches both edges exactly, so it is moved no further than needed.
        input.Cursor(QPoint(work.right() - 3, work.bottom() - 3));
        SampleDialog dialog;
        QRect frame;
        ExecuteWhile(dialog, [&] { frame = dialog.frameGeometry(); });
        EXPECT_EQ(frame.right(), work.right());
        EXPECT_EQ(frame.bottom(), work.bottom());
    }
}

// A dialog opens over the window it belongs to, wherever the mouse is: centred on
// its parent's main window (also when the parent is a view inside it), asked to or
// not.
TEST_F(StandardDialogTest, CentredOnTheMainWindowOfItsParent) {
    QWidget main;
    main.setGeometry(100, 80, 500, 400);
    auto* view = new QWidget(&main);
    // The view is placed off centre on purpose. Its middle is at (375, 300) inside a window whose
    // middle is (250, 200), so a dialog centred on the view would miss by far more than the one
    // pixel allowed.
    view->setGeometry(300, 250, 150, 100);
    main.show();
    const struct {
        QWidget* parent;
        bool centreOnParent;
    } cases[] = {{&main, true}, {&main, false}, {view, false}, {view, true}};
    for (const auto& c : cases) {
        platform::ScopedInputState input;
        // The mouse is far from the window's centre, so a dialog that followed the mouse would
        // fail the checks.
        input.Cursor(QPoint(5, 5));
        SampleDialog dialog(c.parent, c.centreOnParent);
        QRect frame;
        ExecuteWhile(dialog, [&] { frame = dialog.frameGeometry(); });
        const QRect p = main.frameGeometry();
        EXPECT_LE(std::abs(frame.center().x() - p.center().x()), 1) << c.parent << " " << c.centreOnParent;
        EXPECT_LE(std::abs(frame.center().y() - p.center().y()), 1) << c.parent << " " << c.centreOnParent;
    }
}

TEST_F(StandardDialogTest, AModelessDialogIsNotMoved) {
    platform::ScopedInputState input;
    input.Cursor(QPoint(600, 500));
    SampleDialog dialog;
    dialog.move(40, 50);
    // Create shows the dialog without a modal loop. The position given before it must survive,
    // although the mouse is somewhere else.
    dialog.Create();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsExecuting());
    EXPECT_EQ(dialog.pos(), QPoint(40, 50));
}

TEST_F(StandardDialogTest, HelpButtonAndF1OnlyWithAHelpTopic) {
    RecordingOpener opener;
    {
        // Maps the dialog's id to topic 321, which the opener records as "321.html". The button
        // and F1 each open it once, hence two equal entries below.
        TestHelp help(std::map<int, int>{{kDialogId, 321}});
        SampleDialog dialog;
        dialog.Create();
        EXPECT_TRUE(dialog.help->isVisible());
        EXPECT_TRUE(dialog.help->isEnabled());
        QTest::mouseClick(dialog.help, Qt::LeftButton);
        QTest::keyClick(dialog.edit, Qt::Key_F1);
        EXPECT_EQ(opener.opened, (std::vector<std::string>{"321.html", "321.html"}));
        EXPECT_TRUE(dialog.isVisible());
    }
    // The opener outlives both blocks, so the first block's pages must be cleared before the
    // second can show that nothing was opened.
    opener.opened.clear();
    {
        // The table is not empty but has a topic for the neighbouring id 4101 alone, so the lookup
        // for 4100 finds nothing and Help stays as the constructor left it.
        TestHelp help(std::map<int, int>{{kDialogId + 1, 322}});
        SampleDialog dialog;
        dialog.Create();
        EXPECT_FALSE(dialog.help->isVisible());  // as the dialog made it
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_TRUE(opener.opened.empty());
    }
}

TEST_F(StandardDialogTest, ButtonsCloseWithTheirIds) {
    // A closed dialog has its result already, so each way of closing gets a fresh one. The two key
    // cases send the key to the edit field, as when the user is typing.
    SampleDialog dialog;
    EXPECT_EQ(ExecuteWhile(dialog, [&] { QTest::mouseClick(dialog.ok, Qt::LeftButton); }), StandardDialog::IDOK);
    SampleDialog second;
    EXPECT_EQ(ExecuteWhile(second, [&] { QTest::mouseClick(second.cancel, Qt::LeftButton); }),
              StandardDialog::IDCANCEL);
    SampleDialog third;
    EXPECT_EQ(ExecuteWhile(third, [&] { QTest::keyClick(third.edit, Qt::Key_Escape); }), StandardDialog::IDCANCEL);
    SampleDialog fourth;
    EXPECT_EQ(ExecuteWhile(fourth, [&] { QTest::keyClick(fourth.edit, Qt::Key_Return); }), StandardDialog::IDOK);
}

TEST_F(StandardDialogTest, ASubDialogClosedWithShiftOrRightButtonClosesTheChain) {
    {
        SampleDialog dialog;
        platform::ScopedInputState input;
        input.Down(platform::InputKey::Shift);
        // Plays the part of control 300 reporting that its sub-dialog closed with OK. The report
        // is posted, so the input state has to last until the loop has delivered it, here to the
        // end of the block.
        EXPECT_EQ(ExecuteWhile(dialog, [&] { PostDialogChain(&dialog, 300, StandardDialog::IDOK); }),
                  StandardDialog::IDOK);
    }
    {
        SampleDialog dialog;
        platform::ScopedInputState input;
        input.Down(platform::InputKey::RightButton);
        EXPECT_EQ(ExecuteWhile(dialog, [&] { PostDialogChain(&dialog, 300, StandardDialog::IDCANCEL); }),
                  StandardDialog::IDCANCEL);
    }
    {
        // Neither held: nothing happens.
        SampleDialog dialog;
        platform::ScopedInputState input;
        // The result 99 comes from CloseWhenStillOpen: the report arrived within its rounds and
        // left the dialog open.
        EXPECT_EQ(ExecuteWhile(dialog, [&] { PostDialogChain(&dialog, 300, StandardDialog::IDOK); }), 99);
    }
}

TEST_F(StandardDialogTest, OkOnASubDialogWithShiftHeldClosesItsParentToo) {
    SampleDialog parent;
    auto* sample = new QPushButton(QStringLiteral("Farge..."), &parent);
    tkl::owl::SetControlId(sample, 300);
    int childResult = 0;
    // The sample button opens its editing dialog and tells its dialog how it closed.
    QObject::connect(sample, &QPushButton::clicked, &parent, [&] {
        // The child runs its own modal loop inside the parent's click handler. The parent's
        // countdown to 99 has not begun yet, as it starts when the outer `during` returns, so the
        // child cannot use up its rounds.
        SampleDialog child(&parent);
        platform::ScopedInputState input;
        input.Down(platform::InputKey::Shift);
        childResult = ExecuteWhile(child, [&] { QTest::mouseClick(child.ok, Qt::LeftButton); });
        // Posted after the child has closed, with the child's own result, so that the parent
        // closes the same way.
        PostDialogChain(&parent, 300, childResult);
    });
    // The chain is read when it arrives, so Shift is still held then.
    std::unique_ptr<platform::ScopedInputState> input;
    const int parentResult = ExecuteWhile(parent, [&] {
        // Created inside the lambda but owned outside it. The handler's own input state ends with
        // the handler, and the lambda returns before the posted report arrives, so a local
        // variable here would release Shift too early.
        input = std::make_unique<platform::ScopedInputState>();
        input->Down(platform::InputKey::Shift);
        QTest::mouseClick(sample, Qt::LeftButton);
    });
    input.reset();
    EXPECT_EQ(childResult, StandardDialog::IDOK);
    EXPECT_EQ(parentResult, StandardDialog::IDOK);
}

// ---------------------------------------------------------------------------
// Property sheets

class SamplePage : public StandardPropertyPage {
public:
    SamplePage(StandardPropertySheet* sheet, int id, const std::string& title, int pixelHeight = 11)
        : StandardPropertyPage(sheet, id, title) {
        // Each page brings its own font height, which lets a test see a page's font spread to the
        // rest of the sheet.
        QFont f = font();
        f.setPixelSize(pixelHeight);
        setFont(f);
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }
    bool Apply() override {
        // Counts refused calls as well. A test sets `accept` to false to make the page turn its
        // values down and keep the sheet open.
        ++applied;
        return accept;
    }
    void Help() override {
        ++helped;
        // Must go on to the base class, which opens the topic; the count alone would not show that
        // the help page came up.
        StandardPropertyPage::Help();
    }
    QLineEdit* edit;
    int applied = 0;
    int helped = 0;
    bool accept = true;
};

struct Sheet {
    std::unique_ptr<StandardPropertySheet> sheet;
    // These pointers are for looking at the pages. The pages are created with the sheet and handed
    // to it by AddPage, and nothing here deletes them.
    SamplePage* pages[3];

    // With -1 the sheet takes its start page from the settings, or page 0 when none is stored. A
    // page number given here overrules the settings.
    explicit Sheet(int startPage = -1) {
        sheet = StandardPropertySheet::Opprett(nullptr, kCaptionId, false, startPage);
        pages[0] = new SamplePage(sheet.get(), 4200, "Generelt");
        // The middle page alone has a 20 pixel font, so nothing changes in the sheet's font until
        // that page is selected.
        pages[1] = new SamplePage(sheet.get(), 4201, "Tekst", 20);
        pages[2] = new SamplePage(sheet.get(), 4202, "Farger");
        for (SamplePage* p : pages) sheet->AddPage(p);
    }
};

int StoredPage(const fs::path& ini) {
    // The default of -1 is no valid page index, so a missing entry cannot be mistaken for page 0.
    return platform::Profile("SistVisteDialogsider", ini).GetInt(platform::fromQt(QStringLiteral("Tilføy punkt")), -1);
}

TEST_F(StandardDialogTest, ASheetOpensOnThePageLastConfirmedWithOk) {
    {
        Sheet s;
        EXPECT_EQ(s.sheet->StartPage(), 0);  // first time: no key yet
        EXPECT_EQ(s.sheet->Caption(), platform::fromQt(QStringLiteral("Tilføy punkt")));
        s.sheet->show();
        EXPECT_EQ(s.sheet->CurrentPageIndex(), 0);
        s.sheet->SelectPage(2);
        // OK applies the pages that have been shown, 0 and 2, and then stores the index of the
        // current page, 2.
        QTest::mouseClick(s.sheet->Button(StandardDialog::IDOK), Qt::LeftButton);
        EXPECT_FALSE(s.sheet->isVisible());
        EXPECT_EQ(s.sheet->result(), StandardDialog::IDOK);
        EXPECT_EQ(s.pages[0]->applied, 1);
        EXPECT_EQ(s.pages[2]->applied, 1);
        EXPECT_EQ(s.pages[1]->applied, 0);  // never shown
    }
    EXPECT_EQ(StoredPage(ini), 2);
    {
        Sheet s;
        EXPECT_EQ(s.sheet->StartPage(), 2);
        s.sheet->show();
        EXPECT_EQ(s.sheet->CurrentPageIndex(), 2);
        // Moves away from the stored page before Cancel; otherwise a Cancel that wrote the page
        // would also leave 2 in the file.
        s.sheet->SelectPage(1);
        QTest::mouseClick(s.sheet->Button(StandardDialog::IDCANCEL), Qt::LeftButton);
        EXPECT_EQ(s.sheet->result(), StandardDialog::IDCANCEL);
    }
    EXPECT_EQ(StoredPage(ini), 2);  // Cancel stores nothing
    {
        // A start page given: the settings are not read, but OK still writes.
        Sheet s(1);
        EXPECT_EQ(s.sheet->StartPage(), 1);
        s.sheet->show();
        EXPECT_EQ(s.sheet->CurrentPageIndex(), 1);
        s.sheet->EvCommand(StandardDialog::IDOK);
    }
    EXPECT_EQ(StoredPage(ini), 1);
}

// A settings file that cannot be written (here a folder stands where the file should
// be, which fails for root too) is reported, and OK still closes with the values.
TEST_F(StandardDialogTest, AFailingWriteOfThePageIsReportedAndOkStillCloses) {
    fs::remove(ini);
    // Must be in place before OK is clicked, as that is when the page is written. The start page
    // is read earlier and falls back without a message, so the one box expected below belongs to
    // the write.
    fs::create_directories(ini);
    platform::ScriptedMessageBoxes boxes;
    Sheet s;
    s.sheet->show();
    s.sheet->SelectPage(2);
    QTest::mouseClick(s.sheet->Button(StandardDialog::IDOK), Qt::LeftButton);
    EXPECT_FALSE(s.sheet->isVisible());
    EXPECT_EQ(s.sheet->result(), StandardDialog::IDOK);
    EXPECT_EQ(s.pages[0]->applied, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_FALSE(boxes.Shown()[0].text.empty());
    // The folder is taken away here so that TearDown and the next test do not meet it where they
    // expect a file.
    fs::remove_all(ini);
}

TEST_F(StandardDialogTest, APageThatRefusesItsValuesKeepsTheSheetOpenOnIt) {
    Sheet s;
    s.sheet->show();
    // Page 1 has to be shown once, because OK passes over pages that were never shown. Going back
    // to page 0 then makes the return to page 1 the sheet's own doing.
    s.sheet->SelectPage(1);
    s.sheet->SelectPage(0);
    s.pages[1]->accept = false;
    s.sheet->EvCommand(StandardDialog::IDOK);
    EXPECT_TRUE(s.sheet->isVisible());
    EXPECT_EQ(s.sheet->CurrentPageIndex(), 1);
}

TEST_F(StandardDialogTest, APageSetUpLaterGivesItsFontToTheWholeSheet) {
    Sheet s;
    s.sheet->show();
    // The first page's 11 pixels enlarged by a tenth. Showing the sheet sets up its start page,
    // and the font reaches the sheet and that page's edit.
    EXPECT_EQ(s.sheet->font().pixelSize(), 12);
    EXPECT_EQ(s.pages[0]->edit->font().pixelSize(), 12);
    s.sheet->SelectPage(1);  // a page whose own font is 20 pixels high
    EXPECT_TRUE(s.pages[1]->IsSetUp());
    // The second page's 20 pixels become 22 when it is first selected, and tabs, buttons and the
    // page set up earlier all take the new font.
    EXPECT_EQ(s.sheet->Tabs()->font().pixelSize(), 22);
    EXPECT_EQ(s.pages[0]->edit->font().pixelSize(), 22);
    EXPECT_EQ(s.sheet->Button(StandardDialog::IDOK)->font().pixelSize(), 22);
    // Going back to the first page does not set anything up again.
    s.sheet->SelectPage(0);
    // Still 22. Setting page 0 up again would bring back 12, and enlarging the present font once
    // more would give 24.
    EXPECT_EQ(s.pages[0]->edit->font().pixelSize(), 22);
}

TEST_F(StandardDialogTest, PageFlagsAndTheSheetsHelpButton) {
    RecordingOpener opener;
    // Only the second page's id has a topic, so the help flag, and later the state of the Help
    // button, differ between the pages.
    TestHelp help(std::map<int, int>{{4201, 77}});
    Sheet s;
    EXPECT_EQ(s.pages[0]->Flags(), StandardPropertyPage::PSP_USETITLE);
    EXPECT_EQ(s.pages[1]->Flags(), StandardPropertyPage::PSP_USETITLE | StandardPropertyPage::PSP_HASHELP);
    EXPECT_EQ(StandardPropertyPage(nullptr, 1, "").Flags(), 0u);
    EXPECT_TRUE(s.sheet->ErModal());
    EXPECT_EQ(s.sheet->Button(StandardPropertySheet::kApplyNow), nullptr);  // no Apply button
    EXPECT_EQ(s.sheet->Button(StandardDialog::IDCANCEL)->text(), QStringLiteral("Avbryt"));
    s.sheet->show();
    // The button belongs to the sheet but follows the current page: disabled on page 0, enabled
    // once page 1 is selected. The click then goes through that page's Help.
    EXPECT_FALSE(s.sheet->Button(StandardDialog::IDHELP)->isEnabled());
    s.sheet->SelectPage(1);
    ASSERT_TRUE(s.sheet->Button(StandardDialog::IDHELP)->isEnabled());
    QTest::mouseClick(s.sheet->Button(StandardDialog::IDHELP), Qt::LeftButton);
    EXPECT_EQ(s.pages[1]->helped, 1);
    EXPECT_EQ(opener.opened, std::vector<std::string>{"77.html"});
}

TEST_F(StandardDialogTest, AModelessSheetIsNotMovedAndAChainThroughAPageClosesIt) {
    platform::ScopedInputState input;
    input.Cursor(QPoint(700, 500));
    auto sheet = StandardPropertySheet::Opprett(nullptr, kCaptionId, false, 0,
                                                StandardPropertySheet::kStandardFlags |
                                                    StandardPropertySheet::PSH_MODELESS);
    auto* page = new SamplePage(sheet.get(), 4200, "Generelt");
    sheet->AddPage(page);
    EXPECT_FALSE(sheet->ErModal());
    sheet->move(30, 40);
    sheet->show();
    EXPECT_EQ(sheet->pos(), QPoint(30, 40));

    // Posted to the page and not to the sheet: the report has to find its way up to the sheet that
    // holds the page.
    PostDialogChain(page, 500, StandardDialog::IDOK);
    // Two rounds, so that the posted report is handled along with anything it posts in turn.
    // Without them the sheet would still be visible simply because nothing had arrived yet.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(sheet->isVisible());  // Shift not held
    input.Down(platform::InputKey::Shift);
    PostDialogChain(page, 500, StandardDialog::IDOK);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), StandardDialog::IDOK);
}

// What one button column holds, top to bottom.
struct KolonneTilfelle {
    const char* navn;
    KnappeValg valg;
    const char* okTekst;
    const char* avbrytTekst;
    bool medHjelp;
    bool hjelpSkjult;
    bool autoDefault;
    // True when the column is expected to have a fixed 34 pixel gap besides its stretch.
    bool hjoerne;
};

TEST_F(StandardDialogTest, TheButtonColumnFollowsItsOptions) {
    // Each row changes one option from the defaults and then gives the column expected from it, so
    // a failure points at a single option.
    const KolonneTilfelle tilfeller[] = {
        {"vanlig", {}, "OK", "Avbryt", true, false, true, false},
        {"hjoerne", {.oppsettHjoerne = true}, "OK", "Avbryt", true, false, true, true},
        {"skjult hjelp", {.hjelpSkjult = true}, "OK", "Avbryt", true, true, true, false},
        {"uten hjelp", {.utenHjelp = true}, "OK", "Avbryt", false, false, true, false},
        {"ikke autoDefault", {.autoDefault = false}, "OK", "Avbryt", true, false, false, false},
        {"egne tekster", {.okTekst = "Angre", .avbrytTekst = "Cancel"}, "Angre", "Cancel", true, false, true, false},
    };
    for (const KolonneTilfelle& t : tilfeller) {
        SCOPED_TRACE(t.navn);
        StandardDialog dialog(nullptr, kDialogId);
        QVBoxLayout* kolonne = KnappeKolonne(&dialog, t.valg);
        auto* hoved = new QHBoxLayout(&dialog);
        hoved->addLayout(kolonne);

        std::vector<int> ider;
        int stretch = -1;
        int avstand = 0;
        for (int i = 0; i < kolonne->count(); ++i) {
            QLayoutItem* item = kolonne->itemAt(i);
            // Sorts the layout's items by kind, since buttons, gap and stretch all sit in the same
            // list and their order is part of what is checked.
            if (QWidget* w = item->widget()) {
                ider.push_back(tkl::owl::GetControlId(w));
            } else if (QSpacerItem* s = item->spacerItem()) {
                // Both the stretch and the fixed gap are spacer items; a stretch factor above 0
                // tells them apart. If neither turns up, `stretch` stays -1 and `avstand` stays 0.
                if (kolonne->stretch(i) > 0)
                    stretch = i;
                else
                    avstand = s->sizeHint().height();
            }
        }
        const std::vector<int> ventet = t.medHjelp ? std::vector<int>{1, 2, 9} : std::vector<int>{1, 2};
        EXPECT_EQ(ider, ventet);
        // The stretch comes right after the buttons, so its index equals their number: 3 with
        // Help, 2 without.
        EXPECT_EQ(stretch, static_cast<int>(ventet.size()));
        EXPECT_EQ(avstand, t.hjoerne ? 34 : 0);
        // Three buttons and the stretch make 4 items, and the corner layout's gap makes 5. Without
        // Help there are 3.
        EXPECT_EQ(kolonne->count(), static_cast<int>(ventet.size()) + (t.hjoerne ? 2 : 1));

        auto* ok = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(&dialog, StandardDialog::IDOK));
        auto* avbryt = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(&dialog, StandardDialog::IDCANCEL));
        auto* hjelp = qobject_cast<QPushButton*>(tkl::owl::GetDlgItem(&dialog, StandardDialog::IDHELP));
        ASSERT_TRUE(ok && avbryt);
        // A hidden Help button still exists and keeps its place in the column, while `utenHjelp`
        // leaves it out altogether. The two cases must not be treated alike.
        ASSERT_EQ(hjelp != nullptr, t.medHjelp);
        EXPECT_EQ(ok->text(), platform::toQt(t.okTekst));
        EXPECT_EQ(avbryt->text(), platform::toQt(t.avbrytTekst));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(avbryt->isDefault());
        // Asks isHidden and not isVisible because the dialog is never shown: isVisible would be
        // false for all its buttons, while isHidden tells which were hidden explicitly.
        EXPECT_FALSE(ok->isHidden());
        EXPECT_FALSE(avbryt->isHidden());
        EXPECT_EQ(ok->autoDefault(), t.autoDefault);
        EXPECT_EQ(avbryt->autoDefault(), t.autoDefault);
        if (hjelp) {
            EXPECT_EQ(hjelp->text(), QStringLiteral("Hjelp"));
            EXPECT_EQ(hjelp->isHidden(), t.hjelpSkjult);
            EXPECT_FALSE(hjelp->isDefault());
            EXPECT_EQ(hjelp->autoDefault(), t.autoDefault);
        }
    }
}

TEST_F(StandardDialogTest, PictureOfASheet) {
    Sheet s;
    s.sheet->resize(360, 220);
    s.sheet->show();
    QApplication::processEvents();
    const QImage image = s.sheet->grab().toImage();
    EXPECT_FALSE(image.isNull());
    // Saved for a person to look at. The test itself asks just that the grabbed image is not null,
    // and does not compare its pixels.
    image.save(QString::fromStdString((tavo::test::artifactDir() / "property-sheet.png").string()));
}

}  // namespace
