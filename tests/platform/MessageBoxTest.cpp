#include "platform/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBoxFlags, ButtonsDefaultsAndEscape) {
    struct Case {
        unsigned flags;
        std::vector<int> buttons;
        int defaultButton;
        int escape;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK},
        {MB_OK | MB_ICONEXCLAMATION | MB_DEFBUTTON2, {IDOK}, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, 0},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(MessageBoxButtons(c.flags), c.buttons);
        EXPECT_EQ(MessageBoxDefaultButton(c.flags), c.defaultButton);
        EXPECT_EQ(MessageBoxEscapeButton(c.flags), c.escape);
    }
}

TEST(MessageBoxHandler, ScriptedAnswersAreRecordedAndRestored) {
    MessageBoxHandler* before = GetMessageBoxHandler();
    {
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(GetMessageBoxHandler(), &boxes);
        boxes.Answer(IDNO);
        EXPECT_EQ(MessageBox("Slette?", "Tavo", MB_YESNO | MB_ICONQUESTION), IDNO);
        // Once the queue is empty the default button answers.
        EXPECT_EQ(MessageBox("Lagre?", "Tavo", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
        ASSERT_EQ(boxes.Shown().size(), 2u);
        EXPECT_EQ(boxes.Shown()[0].text, "Slette?");
        EXPECT_EQ(boxes.Shown()[0].caption, "Tavo");
        EXPECT_EQ(boxes.Shown()[0].flags, MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_EQ(GetMessageBoxHandler(), before);
}

TEST(MessageBoxHandler, WithoutHandlerTheDefaultButtonAnswers) {
    MessageBoxHandler* before = SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox("Feil", "Tavo", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    SetMessageBoxHandler(before);
}

}  // namespace
