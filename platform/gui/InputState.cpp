/*
 * Answers whether a key or mouse button is down and where the pointer is, from the newest living
 * ScopedInputState if there is one and otherwise from Qt. The scopes form a stack through
 * gOverride and previous_, so they must be destroyed in the reverse order of their making.
 */
#include "platform/gui/InputState.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

ScopedInputState* gOverride = nullptr;

}  // namespace

bool IsInputDown(InputKey key) {
    if (gOverride) return gOverride->IsDown(key);
    switch (key) {
    case InputKey::Shift:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    case InputKey::Control:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    case InputKey::Alt:
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
    case InputKey::LeftButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    case InputKey::RightButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    case InputKey::MiddleButton:
        return QGuiApplication::mouseButtons().testFlag(Qt::MiddleButton);
    }
    return false;
}

QPoint CursorPosition() {
    // A scope without a pointer position of its own falls back to the real pointer, not to an
    // outer scope.
    if (gOverride && gOverride->CursorOverride()) return *gOverride->CursorOverride();
    return QCursor::pos();
}

ScopedInputState::ScopedInputState() : previous_(gOverride) { gOverride = this; }

ScopedInputState::~ScopedInputState() { gOverride = previous_; }

ScopedInputState& ScopedInputState::Down(InputKey key) {
    down_ |= Bit(key);
    return *this;
}

ScopedInputState& ScopedInputState::Cursor(QPoint global) {
    cursor_ = global;
    return *this;
}

}  // namespace platform
