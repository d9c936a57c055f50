/*
 * Carries a numeric command id from a menu item, shortcut or action to the object that handles it.
 * Route fixes a starting widget, asks the enablers from there up through the parents and last the
 * application target, and, unless the answer is that the command is disabled, walks the same way
 * again to run the first handler found. Actions take their enabled, checked and text state from
 * the same enabler walk, run when a menu opens and by a zero-delay timer after user input. The
 * constructor hooks into the application, so the QApplication must exist before the first call of
 * Instance().
 */
#include "platform/gui/CommandRouter.h"
#include "platform/gui/RoutedActions.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace platform {

void CommandTarget::SetCommand(int id, Handler handler, Enabler enabler) {
    table_[id] = Entry{std::move(handler), std::move(enabler)};
}

// For an unknown id, operator[] makes an entry with an empty handler: this target then answers for
// the command's state, while ProcessCommand returns false and lets the walk go on to a parent that
// has the handler.
void CommandTarget::SetEnabler(int id, Enabler enabler) { table_[id].enabler = std::move(enabler); }

void CommandTarget::RemoveCommand(int id) { table_.erase(id); }

bool CommandTarget::HasCommand(int id) const { return table_.count(id) != 0; }

bool CommandTarget::ProcessCommand(int id) {
    const auto it = table_.find(id);
    if (it == table_.end() || !it->second.handler) return false;
    // A copy: the handler may rebind its own entry.
    const Handler handler = it->second.handler;
    handler();
    return true;
}

bool CommandTarget::ProcessEnabler(CommandEnabler& enabler) {
    const auto it = table_.find(enabler.Id());
    if (it == table_.end()) return false;
    if (it->second.enabler) {
        const Enabler e = it->second.enabler;
        e(enabler);
        // An enabler that decides nothing leaves the answer to whether a handler is bound. One
        // that only calls SetCheck or SetText already counts as handled, so the command keeps the
        // default of enabled.
        if (!enabler.Handled()) enabler.Enable(static_cast<bool>(it->second.handler));
    } else {
        enabler.Enable(static_cast<bool>(it->second.handler));
    }
    return true;
}

namespace {

// An action of a built menu: its command routes from the widget the menu is for.
class RoutedAction : public QAction {
public:
    RoutedAction(int id, QWidget* origin, QObject* parent) : QAction(parent), id_(id), origin_(origin) {}
    int Id() const { return id_; }
    QWidget* Origin() const { return origin_; }
    bool HasOrigin() const { return hasOrigin_; }
    void SetHasOrigin(bool has) { hasOrigin_ = has; }

private:
    int id_;
    QPointer<QWidget> origin_;
    bool hasOrigin_ = true;
};

bool IsPopup(const QWidget* w) { return w && w->window()->windowType() == Qt::Popup; }

// A menu bar takes the focus while the user walks it with the keys (Alt, Alt+letter,
// F10); the command then belongs to the view that had the focus before, as when the
// menu is opened with the mouse, which leaves the focus where it was.
bool CanOriginate(const QWidget* w) { return w && !IsPopup(w) && !qobject_cast<const QMenuBar*>(w); }

// Walks from the origin up through its parents; `visit` answers true to stop.
template <class Visit>
bool Walk(QWidget* origin, CommandTarget* application, Visit visit) {
    // parentWidget() also leads from a dialog to its parent window, so a command that nobody in
    // the dialog knows can still reach the frame behind it.
    for (QWidget* w = origin; w; w = w->parentWidget())
        if (auto* target = dynamic_cast<CommandTarget*>(w); target && visit(*target)) return true;
    return application && visit(*application);
}

// Each submenu gets its own aboutToShow connection because UpdateActions does not descend into
// submenus; BuildMenu connects the top menu. An item with items becomes a submenu whatever its id.
void AddItems(QMenu* menu, const MenuDescription& items, QWidget* origin) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (!item.items.empty()) {
            QMenu* sub = menu->addMenu(toQt(item.text));
            AddItems(sub, item.items, origin);
            QObject::connect(sub, &QMenu::aboutToShow, sub,
                             [sub] { CommandRouter::Instance().UpdateActions(sub->actions()); });
        } else {
            auto* action = new RoutedAction(item.id, origin, menu);
            action->setText(toQt(item.text));
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, action, [action, id] {
                CommandRouter::Instance().Route(id, action->Origin());
            });
            menu->addAction(action);
        }
    }
}

}  // namespace

int RoutedCommandId(const QAction* action) {
    const auto* routed = dynamic_cast<const RoutedAction*>(action);
    return routed ? routed->Id() : 0;
}

QWidget* RoutedCommandOrigin(const QAction* action) {
    const auto* routed = dynamic_cast<const RoutedAction*>(action);
    return routed && routed->HasOrigin() ? routed->Origin() : nullptr;
}

CommandRouter& CommandRouter::Instance() {
    // Never deleted, so no destructor touches the timer or the actions at exit, when the
    // application object may already be gone.
    static CommandRouter* router = new CommandRouter;
    return *router;
}

CommandRouter::CommandRouter() {
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, [this] { UpdateAll(); });
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->installEventFilter(this);
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (CanOriginate(now)) lastFocus_ = now;
        });
    }
}

QWidget* CommandRouter::Origin() const {
    QWidget* focus = QApplication::focusWidget();
    if (CanOriginate(focus)) return focus;
    // Reached when, say, Alt has moved the focus from an edit field to the menu bar: the bar
    // cannot originate, so the edit field is the answer, unless it has since been destroyed and
    // the pointer is null.
    if (lastFocus_) return lastFocus_;
    QWidget* active = QApplication::activeWindow();
    if (active && !IsPopup(active)) return CanOriginate(active->focusWidget()) ? active->focusWidget() : active;
    return nullptr;
}

bool CommandRouter::RouteEnabler(CommandEnabler& enabler, QWidget* origin) {
    if (!origin) origin = Origin();
    try {
        return Walk(origin, application_, [&](CommandTarget& t) { return t.ProcessEnabler(enabler); });
    } catch (const std::exception& e) {
        Report(e);
        return false;
    }
}

bool CommandRouter::IsEnabled(int id, QWidget* origin) {
    CommandEnabler enabler(id);
    return RouteEnabler(enabler, origin) && enabler.Enabled();
}

bool CommandRouter::Dispatch(int id, QWidget* origin) {
    try {
        return Walk(origin, application_, [&](CommandTarget& t) { return t.ProcessCommand(id); });
    } catch (const std::exception& e) {
        Report(e);
        // The exception came while a target was handling the command, so the command counts as
        // handled.
        return true;
    }
}

bool CommandRouter::Route(int id, QWidget* origin) {
    if (!origin) origin = Origin();
    CommandEnabler enabler(id);
    // The first answer is enough to stop the command, even when the handler sits further up: if a
    // view's enabler disables id 40 and the frame handles 40, Route returns false without asking
    // the frame.
    if (RouteEnabler(enabler, origin) && !enabler.Enabled()) return false;
    const bool handled = Dispatch(id, origin);
    ScheduleIdle();
    return handled;
}

QAction* CommandRouter::Action(int id) {
    auto it = actions_.find(id);
    if (it != actions_.end()) return it->second;
    auto* action = new RoutedAction(id, nullptr, this);
    // With no fixed origin the action routes from wherever the focus is when it is triggered,
    // which lets a single action per id serve different views.
    action->SetHasOrigin(false);
    connect(action, &QAction::triggered, this, [this, id] { Route(id); });
    actions_[id] = action;
    return action;
}

void CommandRouter::UpdateActions(const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        auto* action = dynamic_cast<RoutedAction*>(a);
        if (!action) continue;
        QWidget* origin = action->HasOrigin() ? action->Origin() : Origin();
        // Without this, the null origin would make RouteEnabler start from the focused widget, and
        // the item of a destroyed view would take its state from another one.
        if (action->HasOrigin() && !origin) {
            action->setEnabled(false);
            continue;
        }
        CommandEnabler enabler(action->Id());
        const bool answered = RouteEnabler(enabler, origin);
        action->setEnabled(answered && enabler.Enabled());
        if (enabler.Checked()) {
            // QAction ignores setChecked until it is checkable, so the order matters. Setting the
            // mark emits toggled, not triggered, and so does not route the command.
            action->setCheckable(true);
            action->setChecked(*enabler.Checked());
        }
        if (enabler.Text()) action->setText(toQt(*enabler.Text()));
    }
}

void CommandRouter::UpdateAll() {
    QList<QAction*> all;
    for (const auto& [id, action] : actions_) all.push_back(action);
    UpdateActions(all);
}

void CommandRouter::WatchMenu(QMenu* menu) {
    connect(menu, &QMenu::aboutToShow, menu, [this, menu] { UpdateActions(menu->actions()); });
}

QMenu* CommandRouter::BuildMenu(const MenuDescription& items, QWidget* origin, QWidget* parent) {
    auto* menu = new QMenu(parent);
    AddItems(menu, items, origin);
    WatchMenu(menu);
    return menu;
}

QMenu* CommandRouter::ShowContextMenu(const MenuDescription& items, QPoint global, QWidget* origin) {
    QMenu* menu = BuildMenu(items, origin, origin);
    // popup() returns at once, so the menu must free itself on closing; the returned pointer is
    // valid only until then, or until the origin, its parent, is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
    return menu;
}

std::vector<QShortcut*> CommandRouter::InstallAccelerators(QWidget* owner, const std::vector<Accelerator>& table) {
    std::vector<QShortcut*> made;
    for (const Accelerator& acc : table) {
        auto* shortcut = new QShortcut(acc.key, owner);
        made.push_back(shortcut);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int id = acc.id;
        QPointer<QWidget> guard(owner);
        connect(shortcut, &QShortcut::activated, owner, [this, id, guard] {
            QWidget* origin = QApplication::focusWidget();
            // isAncestorOf is false for the owner itself and for widgets in another window, so in
            // both cases the command starts at the owner.
            if (!origin || !guard || !guard->isAncestorOf(origin)) origin = guard;
            Route(id, origin);
        });
    }
    return made;
}

namespace {

// Whether a widget from `focus` up to (not including) `owner` has an enabled
// shortcut or action of its own on `key` that is live while the focus is there.
bool NearerShortcut(QWidget* focus, const QWidget* owner, const QKeySequence& key) {
    for (QWidget* w = focus; w && w != owner; w = w->parentWidget()) {
        for (QShortcut* s : w->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
            if (!s->isEnabled() || !s->keys().contains(key)) continue;
            // A WidgetShortcut is live only on the widget with the focus: while a cell editor
            // inside a table has it, such a key on the table does not count, but one with
            // WidgetWithChildrenShortcut does.
            if (s->context() != Qt::WidgetShortcut || w == focus) return true;
        }
        for (QAction* a : w->actions()) {
            if (!a->isEnabled() || !a->shortcuts().contains(key)) continue;
            if (a->shortcutContext() != Qt::WidgetShortcut || w == focus) return true;
        }
        if (w->isWindow()) break;
    }
    return false;
}

class YieldingShortcuts : public QObject {
public:
    explicit YieldingShortcuts(QWidget* owner) : QObject(owner), owner_(owner) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The override request comes before Qt looks the key up among the
        // shortcuts, so the owner's key can step aside for this key press.
        if (event->type() != QEvent::ShortcutOverride) return false;
        // The request also travels up the parents of the focus widget: the answer
        // is always the focus widget's.
        QWidget* focus = QApplication::focusWidget();
        if (!focus && watched->isWidgetType()) focus = static_cast<QWidget*>(watched);
        if (!focus || !owner_->isAncestorOf(focus)) return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that Ctrl+5 on the numeric keypad compares equal to a
        // shortcut on Ctrl+5.
        const QKeySequence key(QKeyCombination(keyEvent->modifiers() & ~Qt::KeypadModifier,
                                               static_cast<Qt::Key>(keyEvent->key())));
        // Set both ways at each such press: off when a nearer widget has the key, on again when
        // none has. An enabled state given to these shortcuts elsewhere therefore lasts only until
        // the key is next pressed below the owner.
        for (QShortcut* s : owner_->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (s->keys().contains(key)) s->setEnabled(!NearerShortcut(focus, owner_, key));
        return false;
    }

private:
    QWidget* owner_;
};

}  // namespace

void CommandRouter::YieldToNearerShortcuts(QWidget* owner) {
    if (owner) new YieldingShortcuts(owner);
}

void CommandRouter::SetErrorHandler(std::function<void(const std::exception&)> handler) {
    errorHandler_ = std::move(handler);
}

void CommandRouter::Report(const std::exception& error) {
    if (errorHandler_) {
        errorHandler_(error);
        return;
    }
    MessageBox(error.what(), fromQt(QCoreApplication::applicationName()), MB_OK | MB_ICONEXCLAMATION,
               QApplication::activeWindow());
}

void CommandRouter::SetIdleUpdates(bool on) {
    idleUpdates_ = on;
    // A pass already scheduled is dropped as well; after updates are turned on again, the next
    // input schedules one.
    if (!on) idle_->stop();
}

void CommandRouter::ScheduleIdle() {
    // A running timer is left alone, so a burst of events leads to one UpdateAll.
    if (idleUpdates_ && !idle_->isActive()) idle_->start();
}

bool CommandRouter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        ScheduleIdle();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
