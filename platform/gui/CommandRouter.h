#pragma once
// Commands by numeric id, as the program's menus, tool bars, accelerators and
// shortcut menus give them. Owners declare their commands in an ActionTable
// (ActionTable.h), which binds them here and builds their menus, keys and tool
// bars.
//
// A CommandTarget is a response table: command id -> handler, and id -> enabler
// (which says whether the command is possible now, checked, or what it reads).
// Widgets that handle commands derive from CommandTarget beside their Qt base.
// The CommandRouter sends a command from the widget with the focus up through its
// parents (view, MDI child, frame) to the application's target; the first target
// that knows the id handles it. Enablers are asked the same way when a menu opens
// and when the program is idle. There is one QAction per command id.
//
// Texts are Windows-1252, as everywhere in the program.

#include <QKeySequence>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QShortcut;
class QTimer;
class QWidget;

namespace platform {

// What the enabler of one command decides. A command nobody answers for is
// disabled.
class CommandEnabler {
public:
    explicit CommandEnabler(int id) : id_(id) {}

    int Id() const { return id_; }

    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }
    void SetCheck(bool checked) {
        checked_ = checked;
        handled_ = true;
    }
    void SetText(const std::string& text) {
        text_ = text;
        handled_ = true;
    }

    bool Handled() const { return handled_; }
    bool Enabled() const { return handled_ && enabled_; }
    const std::optional<bool>& Checked() const { return checked_; }
    const std::optional<std::string>& Text() const { return text_; }

private:
    int id_;
    bool handled_ = false;
    bool enabled_ = true;
    std::optional<bool> checked_;
    std::optional<std::string> text_;
};

class CommandTarget {
public:
    using Handler = std::function<void()>;
    using Enabler = std::function<void(CommandEnabler&)>;

    virtual ~CommandTarget() = default;

    // Binds (or rebinds) a command id. A handler without an enabler is always
    // enabled; an enabler without a handler answers for a command that another
    // target further up handles.
    void SetCommand(int id, Handler handler, Enabler enabler = {});
    void SetEnabler(int id, Enabler enabler);
    void RemoveCommand(int id);
    bool HasCommand(int id) const;

    // Runs the handler of the id; false when this target has none.
    virtual bool ProcessCommand(int id);
    // Runs the enabler of the id (or enables a command with only a handler);
    // false when this target knows nothing of the id.
    virtual bool ProcessEnabler(CommandEnabler& enabler);

private:
    struct Entry {
        Handler handler;
        Enabler enabler;
    };
    std::map<int, Entry> table_;
};

// A key that gives a command while the focus is inside the widget it belongs to.
struct Accelerator {
    QKeySequence key;
    int id = 0;
};

// An item of a menu description: a command, a separator (id 0 and no text) or a
// popup (a text and items).
struct MenuItem {
    int id = 0;
    std::string text;
    std::vector<MenuItem> items;

    static MenuItem Separator() { return MenuItem{}; }
    bool IsSeparator() const { return id == 0 && text.empty() && items.empty(); }
};
using MenuDescription = std::vector<MenuItem>;

class CommandRouter : public QObject {
public:
    static CommandRouter& Instance();

    // The target asked last, after every widget (the application object).
    void SetApplicationTarget(CommandTarget* target) { application_ = target; }
    CommandTarget* ApplicationTarget() const { return application_; }

    // Where routing starts: the widget with the focus in the active window (not a
    // popup menu, nor a menu bar walked by keys: then the view that had it before).
    QWidget* Origin() const;

    // Sends the command up from `origin` (Origin() when null). False when no
    // target handled it or its enabler disabled it. An exception of a handler is
    // caught here and given to the error handler.
    bool Route(int id, QWidget* origin = nullptr);
    // Asks the enablers up from `origin`. False when nobody answered.
    bool RouteEnabler(CommandEnabler& enabler, QWidget* origin = nullptr);
    bool IsEnabled(int id, QWidget* origin = nullptr);

    // The one action of a command id (made on first use). Triggering it routes
    // the command from Origin().
    QAction* Action(int id);
    // Runs the enablers of the given actions (those made by this router or by
    // BuildMenu) and applies their answers.
    void UpdateActions(const QList<QAction*>& actions);
    // Runs the enablers of every action of the router.
    void UpdateAll();
    // Runs the menu's enablers each time it opens.
    void WatchMenu(QMenu* menu);

    // A menu of the description whose commands route from `origin`. Enablers run
    // when it opens.
    QMenu* BuildMenu(const MenuDescription& items, QWidget* origin, QWidget* parent = nullptr);
    // Shows such a menu at a global position without waiting; it deletes itself
    // when closed. Returns it, so that tests can pick an item.
    QMenu* ShowContextMenu(const MenuDescription& items, QPoint global, QWidget* origin);

    // Keys that give commands while the focus is inside `owner`; the command
    // routes from the focused widget (or `owner`) and runs only when enabled.
    // Returns the shortcuts made (children of `owner`).
    std::vector<QShortcut*> InstallAccelerators(QWidget* owner, const std::vector<Accelerator>& table);

    // Lets the keys of `owner`'s own shortcuts (a main window's menu keys) give way
    // to a nearer one: while the focus is inside a widget below `owner` that has a
    // shortcut or action on the same key (a table whose Ctrl+S deletes its row),
    // that one runs; elsewhere the owner's does. Without this Qt finds the two keys
    // ambiguous and runs neither.
    void YieldToNearerShortcuts(QWidget* owner);

    // What to do with an exception that a command handler throws; by default a
    // message box with its text.
    void SetErrorHandler(std::function<void(const std::exception&)> handler);

    // Idle processing: enablers run on the next pass of the event loop after
    // user input. On by default.
    void SetIdleUpdates(bool on);

private:
    CommandRouter();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ScheduleIdle();
    void Report(const std::exception& error);
    bool Dispatch(int id, QWidget* origin);

    CommandTarget* application_ = nullptr;
    std::map<int, QAction*> actions_;
    std::function<void(const std::exception&)> errorHandler_;
    QPointer<QWidget> lastFocus_;
    QTimer* idle_ = nullptr;
    bool idleUpdates_ = true;
};

}  // namespace platform
