/*
 * Checks that a scoped override answers queries for keys, buttons and the cursor position, and
 * that overrides nest.
 */
#include "platform/gui/InputState.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(InputState, ScopedStateAnswersAndNests) {
    {
        ScopedInputState outer;
        outer.Down(InputKey::Shift).Cursor({300, 200});
        EXPECT_TRUE(IsInputDown(InputKey::Shift));
        EXPECT_FALSE(IsInputDown(InputKey::RightButton));
        EXPECT_EQ(CursorPosition(), QPoint(300, 200));
        {
            ScopedInputState inner;
            inner.Down(InputKey::RightButton);
            // The inner state replaces the outer one instead of adding to it: Shift reads as up
            // here and as down again once the inner scope ends.
            EXPECT_FALSE(IsInputDown(InputKey::Shift));
            EXPECT_TRUE(IsInputDown(InputKey::RightButton));
        }
        EXPECT_TRUE(IsInputDown(InputKey::Shift));
    }
    // Without an override nothing is held on the offscreen platform.
    EXPECT_FALSE(IsInputDown(InputKey::Shift));
    EXPECT_FALSE(IsInputDown(InputKey::RightButton));
}

}  // namespace
