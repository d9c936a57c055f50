#pragma once
// What an action made by the command router stands for: its command id and the
// widget it routes from. Walks over the program's menus read them to check each
// item against the targets that answer it.

class QAction;
class QWidget;

namespace platform {

// The command id of an action made by CommandRouter::Action or by a built menu;
// 0 for any other action (a separator, a popup, a Qt widget's own menu item).
int RoutedCommandId(const QAction* action);
// The widget a built menu's action routes from; null for the router's own actions,
// which route from the focus.
QWidget* RoutedCommandOrigin(const QAction* action);

}  // namespace platform
