/*
 * Turns one owner's command declarations into response-table entries, shortcuts, menus and
 * tool-bar buttons. A layout of ids is first resolved against the table into a full description,
 * the command router builds the menu from that, and the icons are put on afterwards by position.
 * Lookups go by id through one vector kept in declaration order, and an id missing from the table
 * throws wherever a menu, a button or a single binding needs it.
 */
#include "platform/gui/ActionTable.h"

#include "platform/Text.h"
#include "platform/gui/Icon.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>

#include <stdexcept>

namespace platform {

ActionEntry::ActionEntry(int id, std::string text, std::vector<QKeySequence> keys, std::string icon,
                         CommandTarget::Handler handler, CommandTarget::Enabler enabler)
    : id(id),
      text(std::move(text)),
      keys(std::move(keys)),
      icon(std::move(icon)),
      handler(std::move(handler)),
      enabler(std::move(enabler)) {}

// Returns the entry itself, so the call can be chained on a temporary inside a table's initializer
// list.
ActionEntry& ActionEntry::ShortcutText(std::string t) {
    shortcutText = std::move(t);
    return *this;
}

// Both callbacks are replaced, so leaving out the enabler clears the original one instead of
// keeping it.
ActionEntry ActionEntry::With(CommandTarget::Handler h, CommandTarget::Enabler e) const {
    ActionEntry copy = *this;
    copy.handler = std::move(h);
    copy.enabler = std::move(e);
    return copy;
}

std::string ActionEntry::Shortcut() const {
    if (!shortcutText.empty()) return shortcutText;
    if (keys.empty()) return {};
    // PortableText spells a key the same in every locale: Qt::CTRL | Qt::Key_I gives "Ctrl+I".
    return fromQt(keys.front().toString(QKeySequence::PortableText));
}

std::string ActionEntry::MenuText() const {
    const std::string s = Shortcut();
    return s.empty() ? text : text + "\t" + s;
}

// ---------------------------------------------------------------------------

ActionTable::ActionTable(std::initializer_list<ActionEntry> entries) {
    for (const ActionEntry& e : entries) {
        // A repeated id is an error here, whereas Add takes it as a replacement.
        if (Find(e.id)) throw std::logic_error("Two commands of one table have the id " + std::to_string(e.id));
        entries_.push_back(e);
    }
}

void ActionTable::Add(ActionEntry entry) {
    for (ActionEntry& e : entries_)
        if (e.id == entry.id) {
            // Replacing in place keeps the entry's position, and with it the order of
            // Accelerators.
            e = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

// The pointer reaches into entries_, so a later Add may leave it dangling; use it before the table
// changes.
const ActionEntry* ActionTable::Find(int id) const {
    for (const ActionEntry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const ActionEntry& ActionTable::Get(int id) const {
    if (const ActionEntry* e = Find(id)) return *e;
    throw std::logic_error("No command " + std::to_string(id) + " in the table");
}

MenuDescription ActionTable::Menu(const MenuDescription& layout) const {
    MenuDescription menu;
    menu.reserve(layout.size());
    for (const MenuItem& item : layout) {
        // An item with a text of its own passes through even if its id is in the table, so a
        // layout can override the declared text; no shortcut is appended then.
        if (item.IsSeparator() || !item.text.empty()) {
            MenuItem copy = item;
            // Resolves popups to any depth; for an item without children it yields an empty list.
            copy.items = Menu(item.items);
            menu.push_back(std::move(copy));
            continue;
        }
        const ActionEntry& e = Get(item.id);
        // An entry may be declared for its keys alone, but in a menu it would make a blank row.
        if (e.text.empty()) throw std::logic_error("The command " + std::to_string(item.id) + " has no menu text");
        MenuItem m;
        m.id = e.id;
        m.text = e.MenuText();
        menu.push_back(std::move(m));
    }
    return menu;
}

MenuDescription ActionTable::Layout(std::initializer_list<int> ids) {
    MenuDescription layout;
    for (int id : ids) {
        MenuItem m;
        m.id = id;
        layout.push_back(std::move(m));
    }
    return layout;
}

MenuDescription ActionTable::Menu(std::initializer_list<int> ids) const { return Menu(Layout(ids)); }

std::vector<Accelerator> ActionTable::Accelerators() const {
    std::vector<Accelerator> table;
    for (const ActionEntry& e : entries_)
        for (const QKeySequence& key : e.keys) table.push_back(Accelerator{key, e.id});
    return table;
}

namespace {

void bind(CommandTarget& target, const ActionEntry& e) {
    // With neither handler nor enabler the target gets no entry for the id, which leaves the
    // command to be handled further up the routing.
    if (e.handler)
        target.SetCommand(e.id, e.handler, e.enabler);
    else if (e.enabler)
        target.SetEnabler(e.id, e.enabler);
}

}  // namespace

void ActionTable::Bind(CommandTarget& target) const {
    for (const ActionEntry& e : entries_) bind(target, e);
}

void ActionTable::Bind(CommandTarget& target, int id) const { bind(target, Get(id)); }

std::vector<QShortcut*> ActionTable::InstallAccelerators(QWidget* owner) const {
    return CommandRouter::Instance().InstallAccelerators(owner, Accelerators());
}

std::vector<QShortcut*> ActionTable::InstallAccelerators(QWidget* owner, int id) const {
    std::vector<Accelerator> keys;
    for (const QKeySequence& key : Get(id).keys) keys.push_back(Accelerator{key, id});
    return CommandRouter::Instance().InstallAccelerators(owner, keys);
}

namespace {

// The actions of a built menu stand in the order of its description, separators
// and popups included.
void SetIcons(const ActionTable& table, QMenu* menu, const MenuDescription& description) {
    const QList<QAction*> actions = menu->actions();
    // Stopping at the shorter of the two lists keeps the index valid in both.
    for (qsizetype i = 0; i < actions.size() && i < static_cast<qsizetype>(description.size()); ++i) {
        const MenuItem& item = description[static_cast<std::size_t>(i)];
        if (!item.items.empty()) {
            if (QMenu* sub = actions[i]->menu()) SetIcons(table, sub, item.items);
        } else if (const ActionEntry* e = item.IsSeparator() ? nullptr : table.Find(item.id); e && !e->icon.empty()) {
            actions[i]->setIcon(Icon(e->icon));
        }
    }
}

}  // namespace

QMenu* ActionTable::BuildMenu(const MenuDescription& layout, QWidget* origin, QWidget* parent) const {
    const MenuDescription description = Menu(layout);
    QMenu* menu = CommandRouter::Instance().BuildMenu(description, origin, parent);
    SetIcons(*this, menu, description);
    return menu;
}

QMenu* ActionTable::ShowContextMenu(const MenuDescription& layout, QPoint global, QWidget* origin) const {
    QMenu* menu = BuildMenu(layout, origin, origin);
    // popup returns at once, so the menu has to delete itself; origin is also its parent and
    // deletes it if origin goes first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(global);
    return menu;
}

void ActionTable::FillToolBar(QToolBar* bar, std::initializer_list<int> ids) const {
    for (int id : ids) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const ActionEntry& e = Get(id);
        // The router has one action for each id, so the text and icon set here show on every bar
        // holding it, and the last table to fill a bar decides them.
        QAction* action = CommandRouter::Instance().Action(id);
        action->setText(toQt(e.text));
        if (!e.icon.empty()) action->setIcon(Icon(e.icon));
        bar->addAction(action);
    }
}

}  // namespace platform
