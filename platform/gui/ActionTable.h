#pragma once
// The commands of one owner (a window, a view, the frame, the application),
// declared once each: id, menu text, keys, icon, what it does and when it is
// possible. Menus, accelerators, tool bars and the command router all read the
// owner's table, so a text or a key is never written twice.
//
//   handlinger_ = {
//       {CM_ZOOMINN, "Zoom &inn", {QKeySequence(Qt::CTRL | Qt::Key_I)}, "", [this] { CmZoomInn(); }},
//       platform::ActionEntry(CM_GAATILBAKE, "Gå tilbake", {QKeySequence(Qt::Key_Backspace)}, "",
//                             [this] { CmGaaTilbake(); }, [this](auto& e) { e.Enable(KanGaaTilbake()); })
//           .ShortcutText("Tilbaketast"),
//   };
//   handlinger_.Bind(*this);                       // the response table of the owner
//   handlinger_.InstallAccelerators(this);         // its keys
//   handlinger_.ShowContextMenu({CM_ZOOMINN, 0, CM_GAATILBAKE}, global, this);
//   handlinger_.FillToolBar(bar, {CM_ZOOMINN, CM_ZOOMUT});
//
// Texts are Windows-1252, as everywhere in the program.

#include "platform/gui/CommandRouter.h"

#include <initializer_list>
#include <string>
#include <vector>

class QMenu;
class QShortcut;
class QToolBar;

namespace platform {

struct ActionEntry {
    ActionEntry() = default;
    // keys: the accelerators, the first of them named in menus. icon: the name of
    // a program icon (platform::Icon), empty for none. No handler: the command is
    // handled further up the routing (the entry declares text and keys only).
    ActionEntry(int id, std::string text, std::vector<QKeySequence> keys = {}, std::string icon = {},
                CommandTarget::Handler handler = {}, CommandTarget::Enabler enabler = {});

    // What menus name the shortcut when Qt's name of the first key is not the
    // program's ("Tilbaketast" for Backspace).
    ActionEntry& ShortcutText(std::string text);
    // The same declaration with another handler and enabler: for an owner that
    // offers another owner's command (a corner passing zoom on to its window).
    ActionEntry With(CommandTarget::Handler handler, CommandTarget::Enabler enabler = {}) const;

    // The shortcut as menus show it: ShortcutText, else the first key; empty
    // without keys.
    std::string Shortcut() const;
    // The menu text: the text, and after a tab the shortcut when there is one.
    std::string MenuText() const;

    int id = 0;
    std::string text;  // with its & mnemonic, without the shortcut
    std::vector<QKeySequence> keys;
    std::string icon;
    CommandTarget::Handler handler;
    CommandTarget::Enabler enabler;
    std::string shortcutText;
};

class ActionTable {
public:
    ActionTable() = default;
    // std::logic_error when two entries have the same id.
    ActionTable(std::initializer_list<ActionEntry> entries);

    // Adds the entry, or replaces the entry of its id.
    void Add(ActionEntry entry);
    const ActionEntry* Find(int id) const;
    // std::logic_error naming the id when the table has no such entry.
    const ActionEntry& Get(int id) const;
    const std::vector<ActionEntry>& Entries() const { return entries_; }

    // A menu description of a layout: an item with an id and no text takes the
    // menu text of its entry; separators and popups (with their items laid out
    // likewise) stay. A flat layout is a list of ids, 0 a separator.
    // std::logic_error for an id without an entry or without a text.
    MenuDescription Menu(const MenuDescription& layout) const;
    MenuDescription Menu(std::initializer_list<int> ids) const;
    // The layout of a flat list of ids, 0 a separator.
    static MenuDescription Layout(std::initializer_list<int> ids);
    // The keys of every entry, in table order.
    std::vector<Accelerator> Accelerators() const;

    // Puts every entry with a handler or an enabler into the target's response
    // table, where the command router finds them.
    void Bind(CommandTarget& target) const;
    void Bind(CommandTarget& target, int id) const;
    // The keys of every entry (or of one id) as accelerators of `owner`, routed
    // through the command router; returns the shortcuts made.
    std::vector<QShortcut*> InstallAccelerators(QWidget* owner) const;
    std::vector<QShortcut*> InstallAccelerators(QWidget* owner, int id) const;
    // A menu of the layout whose commands route from `origin`, with the entries'
    // icons; enablers run when it opens (CommandRouter::BuildMenu).
    QMenu* BuildMenu(const MenuDescription& layout, QWidget* origin, QWidget* parent = nullptr) const;
    // Shows such a menu at a global position without waiting; it deletes itself
    // when closed and is returned, so that tests can pick an item.
    QMenu* ShowContextMenu(const MenuDescription& layout, QPoint global, QWidget* origin) const;
    // Tool-bar buttons for the ids (0: a separator): the router's one action of
    // each id, given the entry's text and icon. They route from the widget with
    // the focus and follow the enablers on idle.
    void FillToolBar(QToolBar* bar, std::initializer_list<int> ids) const;

private:
    std::vector<ActionEntry> entries_;
};

}  // namespace platform
