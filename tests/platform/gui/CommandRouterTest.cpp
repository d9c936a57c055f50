/*
 * Checks how a command finds its handler: from the focused widget up through its parents and at
 * last to the application target, with an enabler deciding whether the handler may run. The
 * fixture puts an edit field in a view in a frame and focuses the field, since routing starts at
 * the focus when no origin is given. The router is one shared instance that outlives each test, so
 * the fixture sets its application target and clears it again. Actions, context menus,
 * accelerators and menu bar menus are then tested as different ways into the same routing.
 */
#include "platform/gui/CommandRouter.h"

#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace platform;

class TargetWidget : public QWidget, public CommandTarget {
public:
    using QWidget::QWidget;
};

// Not a widget, so it is never on the parent chain; it is reached only as the router's application
// target.
class AppTarget : public CommandTarget {};

struct Fixture : ::testing::Test {
    CommandRouter& router = CommandRouter::Instance();
    AppTarget app;
    TargetWidget frame;
    // The frame owns the view and the view owns the edit field, through Qt's parent links; these
    // pointers own nothing.
    TargetWidget* view = nullptr;
    QLineEdit* edit = nullptr;

    void SetUp() override {
        router.SetApplicationTarget(&app);
        auto* layout = new QVBoxLayout(&frame);
        view = new TargetWidget(&frame);
        layout->addWidget(view);
        edit = new QLineEdit(view);
        frame.show();
        frame.activateWindow();
        edit->setFocus();
        QApplication::processEvents();
    }
    // `app` dies with the fixture while the router lives on, so the pointer must be taken back
    // here.
    void TearDown() override { router.SetApplicationTarget(nullptr); }
};

TEST_F(Fixture, CommandGoesToTheNearestTargetAboveTheFocus) {
    std::vector<std::string> calls;
    view->SetCommand(100, [&] { calls.push_back("view"); });
    frame.SetCommand(100, [&] { calls.push_back("frame"); });
    frame.SetCommand(200, [&] { calls.push_back("frame200"); });
    app.SetCommand(300, [&] { calls.push_back("app"); });

    // The routes below depend on this origin. The edit field is no command target itself, so the
    // view is the first one met.
    ASSERT_EQ(router.Origin(), edit);
    // Both the view and the frame handle 100, but only the view's handler runs: the search stops
    // at the first target that has the command.
    EXPECT_TRUE(router.Route(100));
    EXPECT_TRUE(router.Route(200));
    EXPECT_TRUE(router.Route(300));
    EXPECT_FALSE(router.Route(400));
    EXPECT_EQ(calls, (std::vector<std::string>{"view", "frame200", "app"}));

    // From the frame itself the view is not on the way.
    calls.clear();
    router.Route(100, &frame);
    EXPECT_EQ(calls, std::vector<std::string>{"frame"});
}

TEST_F(Fixture, EnablersDecideAndUnknownCommandsAreDisabled) {
    bool allowed = false;
    int runs = 0;
    view->SetCommand(100, [&] { ++runs; }, [&](CommandEnabler& ce) { ce.Enable(allowed); });
    frame.SetCommand(101, [&] { ++runs; });

    EXPECT_FALSE(router.IsEnabled(100));
    // Route asks the enabler too: a refused command returns false and its handler does not run.
    EXPECT_FALSE(router.Route(100));
    EXPECT_EQ(runs, 0);
    allowed = true;
    EXPECT_TRUE(router.IsEnabled(100));
    EXPECT_TRUE(router.Route(100));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(router.IsEnabled(101));  // a handler without enabler
    EXPECT_FALSE(router.IsEnabled(999));

    QAction* a100 = router.Action(100);
    QAction* a999 = router.Action(999);
    EXPECT_EQ(router.Action(100), a100);  // one action per id
    allowed = false;
    router.UpdateAll();
    // Both actions end up disabled, for different reasons: the enabler refuses 100, and 999 has no
    // handler anywhere.
    EXPECT_FALSE(a100->isEnabled());
    EXPECT_FALSE(a999->isEnabled());
    allowed = true;
    router.UpdateAll();
    EXPECT_TRUE(a100->isEnabled());
    // Triggering the action goes through the router to the view's handler: the second run after
    // the direct Route above.
    a100->trigger();
    EXPECT_EQ(runs, 2);
}

TEST_F(Fixture, CheckAndTextFromTheEnablerReachTheAction) {
    view->SetCommand(
        120, [] {}, [](CommandEnabler& ce) {
            ce.Enable(true);
            ce.SetCheck(true);
            ce.SetText("Frys vindu");
        });
    QAction* action = router.Action(120);
    router.UpdateAll();
    // Nothing made the action checkable beforehand; the enabler's SetCheck is enough.
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->text(), QStringLiteral("Frys vindu"));
}

TEST_F(Fixture, ContextMenuRoutesFromItsWidgetAndRunsEnablersWhenOpened) {
    int copies = 0;
    bool canPaste = false;
    view->SetCommand(24323, [&] { ++copies; });
    view->SetCommand(24324, [] {}, [&](CommandEnabler& ce) { ce.Enable(canPaste); });
    const MenuDescription items{{24323, "&Kopier", {}}, MenuItem::Separator(), {24324, "&Lim inn", {}}};
    // The call returns while the menu is still open, so its items can be examined and triggered
    // here.
    QMenu* menu = router.ShowContextMenu(items, frame.mapToGlobal(QPoint(5, 5)), view);
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_FALSE(menu->actions()[2]->isEnabled());
    menu->actions()[0]->trigger();
    EXPECT_EQ(copies, 1);
    menu->close();
    QApplication::processEvents();
}

TEST_F(Fixture, AcceleratorsRunEnabledCommandsOnly) {
    int edits = 0;
    bool enabled = true;
    view->SetCommand(1103, [&] { ++edits; }, [&](CommandEnabler& ce) { ce.Enable(enabled); });
    // Installed on the view, the key also works while its child, the edit field, has the focus.
    router.InstallAccelerators(view, {{QKeySequence(Qt::CTRL | Qt::Key_E), 1103}});
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(edits, 1);
    enabled = false;
    QTest::keyClick(edit, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(edits, 1);
}

TEST_F(Fixture, AnExceptionOfAHandlerIsReportedNotThrown) {
    // Must exist before the command is routed, so that the error message is recorded instead of
    // waiting for a user.
    ScriptedMessageBoxes boxes;
    view->SetCommand(130, [] { throw std::runtime_error("Slett sviktet"); });
    EXPECT_NO_THROW(router.Route(130));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, "Slett sviktet");
}

// A main window's menu opened by the mouse leaves the focus in the view; opened by
// the keys (Alt+letter) it gives the focus to the menu bar. Either way the view's
// own commands are enabled in the menu and run in the view.
TEST(CommandRouterMenus, AMenuOpenedByMouseOrKeysRoutesFromTheView) {
    CommandRouter& router = CommandRouter::Instance();
    QMainWindow main;
    auto* view = new TargetWidget(&main);
    view->setFocusPolicy(Qt::StrongFocus);
    main.setCentralWidget(view);
    QMenu* menu = main.menuBar()->addMenu(QStringLiteral("&Rediger"));
    router.WatchMenu(menu);
    // There is one action per id for the whole program, so the text is set here rather than taken
    // as given.
    QAction* copy = router.Action(24323);
    copy->setText(QStringLiteral("&Kopier"));
    menu->addAction(copy);
    int copies = 0;
    view->SetCommand(24323, [&] { ++copies; });
    main.resize(400, 300);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    struct Way {
        const char* name;
        std::function<void()> open;
    };
    // The key way uses the mnemonic R of "&Rediger". The mouse way aims at the item's rectangle,
    // as the items of a menu bar are not widgets of their own.
    const Way ways[] = {
        {"keys", [&] { QTest::keyClick(view, Qt::Key_R, Qt::AltModifier); }},
        {"mouse",
         [&] {
             const QRect item = main.menuBar()->actionGeometry(menu->menuAction());
             QTest::mouseClick(main.menuBar(), Qt::LeftButton, {}, item.center());
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Each way starts afresh from the view, as the one before may have moved the focus.
        QApplication::setActiveWindow(&main);
        view->setFocus();
        QApplication::processEvents();
        // Disabled by hand, so that finding it enabled later proves the enablers ran because of
        // the opening.
        copy->setEnabled(false);
        way.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        // The enablers run again when the program is idle after the keys.
        QApplication::processEvents();
        EXPECT_TRUE(copy->isEnabled());
        // Holds for the keys too, where the menu bar has taken the focus: the origin must still be
        // the view.
        EXPECT_EQ(router.Origin(), view);
        // The item picked with the keys runs in the view.
        const int before = copies;
        menu->setActiveAction(copy);
        QTest::keyClick(menu, Qt::Key_Return);
        // The menu has to be closed before the count is read and before the next way opens it
        // again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
        EXPECT_EQ(copies, before + 1);
    }
}

}  // namespace
