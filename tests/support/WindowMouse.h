#pragma once
// Mouse steps as the window system delivers them: to the top-level window, where
// Qt picks the receiver (the pressed widget, or the one that grabbed the mouse),
// not straight to a chosen widget as QTest's widget overloads do.

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace tavo::test {

// A left-button press, release or move at a global position, sent to the window
// that holds `widget`.
inline void WindowMouse(QTest::MouseAction action, QWidget* widget, QPoint global) {
    QWindow* window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint p = window->mapFromGlobal(global);
    switch (action) {
    case QTest::MousePress: QTest::mousePress(window, Qt::LeftButton, {}, p); break;
    case QTest::MouseRelease: QTest::mouseRelease(window, Qt::LeftButton, {}, p); break;
    case QTest::MouseMove: QTest::mouseMove(window, p); break;
    default: FAIL() << "not a single mouse step";
    }
}

}  // namespace tavo::test
