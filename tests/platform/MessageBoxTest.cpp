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

// A question before work is replaced: shown with its buttons and icon, Nei
// (Avbryt) the default whatever the flags named; true only for Ja (OK).
TEST(MessageBoxHandler, AQuestionBeforeOverwritingDefaultsToNo) {
    struct Case {
        unsigned flags;
        int answer;  // 0: Enter, the default button
        bool confirmed;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONWARNING, 0, false},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1, 0, false},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, 0, false},
        {MB_YESNO | MB_ICONWARNING, IDYES, true},
        {MB_YESNO | MB_ICONWARNING, IDNO, false},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK, true},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.answer);
        ScriptedMessageBoxes boxes;
        if (c.answer) boxes.Answer(c.answer);
        EXPECT_EQ(ConfirmOverwrite("Overskrive?", "Tavo", c.flags), c.confirmed);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const unsigned shown = boxes.Shown()[0].flags;
        EXPECT_EQ(shown & (MB_TYPEMASK | MB_ICONMASK), c.flags & (MB_TYPEMASK | MB_ICONMASK));
        EXPECT_EQ(MessageBoxDefaultButton(shown), (c.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL);
    }
}

TEST(MessageBoxHandler, WithoutHandlerTheDefaultButtonAnswers) {
    MessageBoxHandler* before = SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox("Feil", "Tavo", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    SetMessageBoxHandler(before);
}

}  // namespace
