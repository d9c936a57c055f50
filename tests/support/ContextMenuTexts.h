#pragma once
// The texts of a view's context menu as the user sees them, each with its key after
// a tab ("&Slett element\tDel"), for the tests that a command names its key.

#include "platform/Text.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

// Opens the view's context menu, reads its items and closes it again.
template <class View>
std::vector<std::string> ContextMenuTexts(View& view) {
    std::vector<std::string> texts;
    QMenu* menu = view.ShowContextMenu(QPoint(0, 0));
    if (!menu) {
        ADD_FAILURE() << "the view has no context menu";
        return texts;
    }
    for (QAction* a : menu->actions()) texts.push_back(platform::fromQt(a->text()));
    menu->close();
    return texts;
}

}  // namespace testsupport
