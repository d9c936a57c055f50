#pragma once
// The state of keys and mouse buttons at this moment, and the pointer position:
// what code asks when it must know whether Shift is held while it handles some
// other event (the Windows GetAsyncKeyState / GetCursorPos questions).
//
// Tests override the answers with a ScopedInputState, since the offscreen
// platform has no real keyboard or mouse.

#include <QPoint>

#include <optional>

namespace platform {

enum class InputKey {
    Shift,
    Control,
    Alt,
    LeftButton,
    RightButton,
    MiddleButton,
};

// True while the key or button is held down.
bool IsInputDown(InputKey key);

// The mouse pointer in global (screen) coordinates.
QPoint CursorPosition();

// While it lives, the listed keys and the pointer answer as given; keys it does
// not set are reported up. Scopes nest: the newest one wins.
class ScopedInputState {
public:
    ScopedInputState();
    ~ScopedInputState();
    ScopedInputState(const ScopedInputState&) = delete;
    ScopedInputState& operator=(const ScopedInputState&) = delete;

    ScopedInputState& Down(InputKey key);
    ScopedInputState& Cursor(QPoint global);

    bool IsDown(InputKey key) const { return (down_ & Bit(key)) != 0; }
    const std::optional<QPoint>& CursorOverride() const { return cursor_; }

private:
    static unsigned Bit(InputKey key) { return 1u << static_cast<unsigned>(key); }
    ScopedInputState* previous_;
    unsigned down_ = 0;
    std::optional<QPoint> cursor_;
};

}  // namespace platform
