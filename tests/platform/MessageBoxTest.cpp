/*
 * Checks how message box flags turn into buttons, a default and an Escape answer, and how boxes
 * are answered without a user. The current handler is state shared by the whole program: a
 * ScriptedMessageBoxes installs itself for its scope, answers from a queue, records the boxes
 * shown and puts the former handler back. The tests therefore script answers first, raise boxes
 * next and read the record last, while the script still lives. The remaining tests fix which
 * function names are taken out of a text before it is shown.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBoxFlags, ButtonsDefaultsAndEscape) {
    struct Case {
        unsigned flags;
        std::vector<int> buttons;
        int defaultButton;
        // 0 where the box has neither Cancel nor a lone OK, so that Escape has no button to stand
        // for.
        int escape;
    };
    // A default that names a button the box lacks falls back to the first: MB_OK with
    // MB_DEFBUTTON2 still gives IDOK. Icon flags change none of the three results.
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
        // The inner block ends the script's life before the last check, which needs the former
        // handler back in place.
        ScriptedMessageBoxes boxes;
        EXPECT_EQ(GetMessageBoxHandler(), &boxes);
        boxes.Answer(IDNO);
        EXPECT_EQ(MessageBox("Slette?", "Tavo", MB_YESNO | MB_ICONQUESTION), IDNO);
        // Once the queue is empty the default button answers.
        EXPECT_EQ(MessageBox("Lagre?", "Tavo", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
        // Stops the test here if the count is wrong, since the lines below index into the record.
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
        // A new script for each case keeps the record to one box and lets no answer carry over to
        // the next.
        ScriptedMessageBoxes boxes;
        // With 0 nothing is queued, so the box takes its default, as Enter would.
        if (c.answer) boxes.Answer(c.answer);
        EXPECT_EQ(ConfirmOverwrite("Overskrive?", "Tavo", c.flags), c.confirmed);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const unsigned shown = boxes.Shown()[0].flags;
        // Only the button set and the icon must come through unchanged; the default button is left
        // out of the masks because ConfirmOverwrite sets it itself.
        EXPECT_EQ(shown & (MB_TYPEMASK | MB_ICONMASK), c.flags & (MB_TYPEMASK | MB_ICONMASK));
        // Read from the flags the box was shown with: the case naming MB_DEFBUTTON1 must still
        // arrive with IDNO as its default.
        EXPECT_EQ(MessageBoxDefaultButton(shown), (c.flags & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL);
    }
}

// An answer scripted for a box that never came fails the test, naming the answers
// left and the boxes that did come; a script whose answers were all taken says nothing.
TEST(MessageBoxHandler, AnAnswerNoBoxTookFailsTheTest) {
    // The script reports when it is destroyed, so it lives and ends inside the braces, where the
    // failure is caught and its text matched. The one box takes IDYES, the first in the queue,
    // which leaves IDNO and IDCANCEL to be named.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedMessageBoxes boxes;
            boxes.Answer(IDYES);
            boxes.Answer(IDNO);
            boxes.Answer(IDCANCEL);
            MessageBox("Slette?", "Tavo", MB_YESNO);
        },
        "scripted answers that no box took: IDNO, IDCANCEL (after 1 box: \"Slette?\")");
    // Here the single answer is taken, so a report at the end of the scope would fail this test.
    ScriptedMessageBoxes boxes;
    boxes.Answer(IDNO);
    EXPECT_EQ(MessageBox("Slette?", "Tavo", MB_YESNO), IDNO);
}

TEST(MessageBoxHandler, WithoutHandlerTheDefaultButtonAnswers) {
    // The setter returns the handler it replaces, which is kept to be put back below; otherwise
    // later tests would run without one.
    MessageBoxHandler* before = SetMessageBoxHandler(nullptr);
    EXPECT_EQ(MessageBox("Feil", "Tavo", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    SetMessageBoxHandler(before);
}

// A model's refusal names the function that refused; the user reads the words alone,
// wherever the text was put together, and nothing else that has colons loses a word.
TEST(ShownText, DropsTheFunctionNamesOfModelErrorsWhereverTheyStand) {
    // What goes is a run of two or more names joined by "::", followed by a colon and a blank,
    // with text after it on the same line. "Lesefeil: " stays for want of "::", and
    // "Parsell::Open:x" for want of the blank. The name must also start a word: after a bracket or
    // quote it goes, after the hyphen in "fil-Parsell" it stays.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"the whole text", "Horisontalkurvatur::BeregnSirkelbue: Kan bare beregne bue mellom to rettlinjer!",
         "Kan bare beregne bue mellom to rettlinjer!"},
        {"three names", "Persistent::Class::Read: Feil", "Feil"},
        {"after a line", "Feil ved import av vertikalkurvatur.\nVertikalkurvatur::ImporterNYLP: Formatfeil",
         "Feil ved import av vertikalkurvatur.\nFormatfeil"},
        {"in brackets", "Kommandoen \"x\" kan ikke utf\xF8res (Parsell::Open: Utpakking feilet!).",
         "Kommandoen \"x\" kan ikke utf\xF8res (Utpakking feilet!)."},
        {"after a colon", "Filen \"a.psl\": Parsell::Open: Komprimert fil er korrupt!",
         "Filen \"a.psl\": Komprimert fil er korrupt!"},
        {"in quotes", "\xABTavo::Dereference: Unknown reference!\xBB", "\xABUnknown reference!\xBB"},
        {"two in a row", "Tavo::Gjenopprett: Ledning::GiFall: Ingen ledning", "Ingen ledning"},
        // Nothing else changes.
        {"a name alone", "Parsell::Open:", "Parsell::Open:"},
        {"a name with nothing after it on its line", "Parsell::Open: \nmer", "Parsell::Open: \nmer"},
        {"one name", "Lesefeil: linje 3", "Lesefeil: linje 3"},
        {"one name before a function's name", "Lesefeil: Parsell::Open: Utpakking feilet!",
         "Lesefeil: Utpakking feilet!"},
        {"a path", "Filen \"C:\\veg::a.psl\" finnes ikke.", "Filen \"C:\\veg::a.psl\" finnes ikke."},
        {"a time", "Lagret kl. 10:30: ferdig", "Lagret kl. 10:30: ferdig"},
        {"inside a word", "fil-Parsell::Open: x", "fil-Parsell::Open: x"},
        {"no blank after the colon", "Parsell::Open:x", "Parsell::Open:x"},
        {"a number", "1::2: x", "1::2: x"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.text), c.shown) << c.what;
}

// Every box shows its text so; only the crash report is shown as it is.
TEST(ShownText, EveryBoxButTheCrashReportShowsIt) {
    // No answers are queued, so each box takes its default button and the script is used only for
    // its record.
    ScriptedMessageBoxes boxes;
    MessageBox("Parsell::Commit: Skrivefeil!", "Tavo", MB_OK);
    ConfirmOverwrite("Kan ikke lagre.\nParsell::Commit: Skrivefeil!", "Tavo", MB_YESNO);
    // This text holds "Tavo::CmFilGenererKrasj: ", a name the other two calls would drop, so an
    // unchanged record shows that the verbatim call leaves it alone.
    MessageBoxVerbatim("Unhandled exception: std::runtime_error: Tavo::CmFilGenererKrasj: krasj", "Tavo", MB_OK);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].text, "Skrivefeil!");
    EXPECT_EQ(boxes.Shown()[1].text, "Kan ikke lagre.\nSkrivefeil!");
    EXPECT_EQ(boxes.Shown()[2].text, "Unhandled exception: std::runtime_error: Tavo::CmFilGenererKrasj: krasj");
}

}  // namespace
