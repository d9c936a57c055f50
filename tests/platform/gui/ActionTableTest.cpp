// A table of commands declared once: the menus, the keys, the tool bar and the
// routing of its owner all come from it.
#include "platform/gui/ActionTable.h"

#include "platform/Text.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform;

// Checks that one table of commands yields menu texts, nested menus, accelerators, tool bar
// buttons and routed handlers. The fixture fills a fresh table before each test, and its handlers
// append their own id to a shared list, so a test reads there which commands ran and in what
// order. Two flags feed the one enabler, that of command 101; a test flips a flag and then makes
// the enablers run again. Tests that press keys or buttons bind the table to the widget first,
// then install the keys or fill the bar, and show the window last.
class Owner : public QWidget, public CommandTarget {
public:
    Owner() {
        auto* layout = new QVBoxLayout(this);
        bar = new QToolBar(this);
        edit = new QLineEdit(this);
        layout->addWidget(bar);
        layout->addWidget(edit);
    }
    QToolBar* bar;
    QLineEdit* edit;
};

struct ActionTableTest : ::testing::Test {
    void SetUp() override {
        // Each entry stands for one case: 100 has two keys, 101 an enabler, 102 a given shortcut
        // text, 103 no key and 104 keys but no menu text.
        table = {
            {100, "Zoom &inn", {QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)},
             "", [this] { calls.push_back(100); }},
            {101, "&Rutenett", {QKeySequence(Qt::CTRL | Qt::Key_R)}, "angre", [this] { calls.push_back(101); },
             [this](CommandEnabler& e) {
                 // The flags are read each time the enabler runs, so a test can change them after
                 // Bind without binding again.
                 e.Enable(allowed);
                 e.SetCheck(checked);
             }},
            ActionEntry(102, "Gå tilbake", {QKeySequence(Qt::Key_Backspace)}, "", [this] { calls.push_back(102); })
                .ShortcutText("Tilbaketast"),
            {103, "Se&ntrer", {}, "gjoer-om", [this] { calls.push_back(103); }},
            {104, "", {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}, "",
             [this] { calls.push_back(104); }},
        };
    }
    void Show() {
        owner.resize(300, 200);
        owner.show();
        // The window is made active before the edit field takes the focus, because Qt matches
        // shortcuts against the active window; the pending events are then run so that both have
        // taken effect.
        QApplication::setActiveWindow(&owner);
        owner.edit->setFocus();
        QApplication::processEvents();
    }

    ActionTable table;
    Owner owner;
    std::vector<int> calls;
    bool allowed = true;
    bool checked = false;
};

TEST_F(ActionTableTest, MenuTextsNameTheFirstKeyOrTheGivenShortcutText) {
    EXPECT_EQ(table.Get(100).MenuText(), "Zoom &inn\tCtrl+I");
    EXPECT_EQ(table.Get(102).MenuText(), "Gå tilbake\tTilbaketast");
    EXPECT_EQ(table.Get(103).MenuText(), "Se&ntrer");
    // The id 0 becomes a separator, so four ids give four items and 103 stands at index 2.
    const MenuDescription menu = table.Menu({100, 0, 103, 102});
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].id, 100);
    EXPECT_EQ(menu[0].text, "Zoom &inn\tCtrl+I");
    EXPECT_TRUE(menu[1].IsSeparator());
    EXPECT_EQ(menu[3].text, "Gå tilbake\tTilbaketast");
    // A popup keeps its text; its items are laid out from the table too.
    MenuItem popup;
    popup.text = "&Vis";
    popup.items = table.Menu({101});
    MenuItem command;
    command.id = 103;
    const MenuDescription nested = table.Menu(MenuDescription{popup, command});
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[0].text, "&Vis");
    ASSERT_EQ(nested[0].items.size(), 1u);
    EXPECT_EQ(nested[0].items[0].text, "&Rutenett\tCtrl+R");
    EXPECT_EQ(nested[1].text, "Se&ntrer");
}

TEST_F(ActionTableTest, DeclarationMistakesAreCaught) {
    EXPECT_THROW(table.Menu({999}), std::logic_error);  // no such command
    EXPECT_THROW(table.Menu({104}), std::logic_error);  // a command without a menu text
    // Two entries of the same id in one declaration throw, whereas Add with a known id replaces
    // the entry.
    EXPECT_THROW((ActionTable{{1, "a"}, {1, "b"}}), std::logic_error);
    EXPECT_THROW(table.Get(999), std::logic_error);
    // Adding an entry of a known id replaces it.
    table.Add({103, "&Midt"});
    EXPECT_EQ(table.Get(103).text, "&Midt");
    // Still the five entries of SetUp: the replacement took the place of 103 and was not appended.
    EXPECT_EQ(table.Entries().size(), 5u);
}

TEST_F(ActionTableTest, AcceleratorsAreEveryKeyOfEveryEntry) {
    const std::vector<Accelerator> keys = table.Accelerators();
    // 2 keys of 100, 1 of 101, 1 of 102, none of 103 and 2 of 104 make 6; 104 counts although it
    // cannot stand in a menu.
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[0].key, QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(keys[0].id, 100);
    EXPECT_EQ(keys[1].key, QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
    EXPECT_EQ(keys[1].id, 100);
    EXPECT_EQ(keys[5].id, 104);
}

TEST_F(ActionTableTest, BoundCommandsRunFromKeysAndMenusAsTheirEnablersAllow) {
    table.Bind(owner);
    table.InstallAccelerators(&owner);
    Show();
    // The key goes to the edit field, a child of the widget the accelerators were installed on.
    QTest::keyClick(owner.edit, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(owner.edit, Qt::Key_F10, Qt::ShiftModifier);
    allowed = false;
    QTest::keyClick(owner.edit, Qt::Key_R, Qt::ControlModifier);  // disabled: nothing
    allowed = true;
    checked = true;
    QTest::keyClick(owner.edit, Qt::Key_R, Qt::ControlModifier);
    // 101 appears once although Ctrl+R was pressed twice: the first press came while its enabler
    // refused.
    EXPECT_EQ(calls, (std::vector<int>{100, 104, 101}));

    calls.clear();
    QMenu* menu = table.BuildMenu(table.Menu({100, 0, 101, 103}), owner.edit, &owner);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(fromQt(actions[0]->text()), "Zoom &inn\tCtrl+I");
    EXPECT_TRUE(actions[0]->icon().isNull());
    EXPECT_FALSE(actions[2]->icon().isNull());  // the entry's icon
    EXPECT_FALSE(actions[3]->icon().isNull());
    allowed = false;
    // Emitting the signal by hand runs the enablers as an opening menu would. 101 turns disabled
    // but stays checked, since `checked` is still true from the key presses above.
    emit menu->aboutToShow();
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_TRUE(actions[2]->isChecked());
    // 103 has no enabler, so it stays enabled and runs whatever `allowed` says.
    actions[3]->trigger();
    EXPECT_EQ(calls, std::vector<int>{103});
    delete menu;
}

TEST_F(ActionTableTest, ToolBarButtonsShowTheIconsAndRouteTheirCommands) {
    table.Bind(owner);
    table.FillToolBar(owner.bar, {101, 0, 103});
    Show();
    const QList<QAction*> actions = owner.bar->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[1]->isSeparator());
    // The bar holds the router's own action for the id, not a copy, so a change of state made
    // through the router shows on the button.
    EXPECT_EQ(actions[0], CommandRouter::Instance().Action(101));
    // The action carries the plain text of the entry, without the tab and key name that MenuText
    // adds.
    EXPECT_EQ(fromQt(actions[0]->text()), "&Rutenett");
    auto* knapp = qobject_cast<QToolButton*>(owner.bar->widgetForAction(actions[2]));
    ASSERT_NE(knapp, nullptr);
    EXPECT_FALSE(knapp->icon().isNull());
    QTest::mouseClick(knapp, Qt::LeftButton);
    EXPECT_EQ(calls, std::vector<int>{103});
    // The buttons follow the enablers.
    allowed = false;
    // The enablers do not watch the flag; the button changes only once they have been run again.
    CommandRouter::Instance().UpdateAll();
    EXPECT_FALSE(owner.bar->widgetForAction(actions[0])->isEnabled());
    allowed = true;
    CommandRouter::Instance().UpdateAll();
    EXPECT_TRUE(owner.bar->widgetForAction(actions[0])->isEnabled());
}

TEST_F(ActionTableTest, AnotherOwnerOffersTheSameDeclarationWithItsOwnHandler) {
    int passedOn = 0;
    // With gives an entry that keeps the text and keys of 100 but has another handler. The entry
    // in the fixture's table keeps its own, which is why `calls` stays empty below.
    ActionTable corner{table.Get(100).With([&] { ++passedOn; })};
    EXPECT_EQ(corner.Get(100).MenuText(), "Zoom &inn\tCtrl+I");
    Owner other;
    corner.Bind(other);
    // The command is handed straight to the target, so this test needs neither a shown window nor
    // the focus.
    other.ProcessCommand(100);
    EXPECT_EQ(passedOn, 1);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
