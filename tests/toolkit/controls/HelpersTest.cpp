/*
 * Checks the small dialog, list and module helpers by driving real Qt widgets and reading back
 * what they hold. The dialog tests queue their keystrokes on a zero timer before calling Execute,
 * then compare its result and GetBuffer with what was typed. The list tests chain the column and
 * row builders on a QTreeWidget and read the cells back by row and column. The module test walks
 * the test program's own loaded modules, so it depends on the program's name and on Qt being
 * loaded as a shared library.
 */
#include "toolkit/controls/InputDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/ListView.h"
#include "toolkit/controls/ModuleIterator.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace tkl::owl;

TEST(InputDialog, BufferSizeFollowsTheInitialText) {
    TInputDialogEx longText(nullptr, "Navn", "Oppgi navn:", std::string(2000, 'x'));
    // 2000 characters plus one for the terminator give 2001; an empty initial text gets 1024.
    EXPECT_EQ(longText.BufferSize(), 2001u);
    EXPECT_EQ(platform::fromQt(longText.Edit()->text()), std::string(2000, 'x'));
    TInputDialogEx empty(nullptr, "Navn", "Oppgi navn:", "");
    EXPECT_EQ(empty.BufferSize(), 1024u);
    EXPECT_EQ(GetDlgItem(&empty, TInputDialogEx::kEditId), empty.Edit());
    EXPECT_EQ(GetDlgItem(&empty, TInputDialogEx::kPromptId), empty.Prompt());
}

TEST(InputDialog, OkKeepsTheTypedTextCancelTheOldOne) {
    TInputDialogEx dialog(nullptr, "Nytt oppsett", "Navn på oppsettet:", "Standard");
    // Must be queued before Execute, which does not return until the dialog ends; the callback
    // runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(dialog.font(), CreateNonClientFont(NonClientFont::Message));
        dialog.Edit()->selectAll();
        QTest::keyClicks(dialog.Edit(), QStringLiteral("Veg ø"));
        QTest::keyClick(dialog.Edit(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), 1);
    EXPECT_EQ(dialog.GetBuffer(), "Veg ø");

    // The same dialog runs a second time, so the text expected after Escape is the answer accepted
    // in the first run, not "Standard".
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.Edit(), QStringLiteral("zzz"));
        QTest::keyClick(dialog.Edit(), Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Execute(), 2);
    EXPECT_EQ(dialog.GetBuffer(), "Veg ø");
}

// A text past the buffer, or a character outside Windows-1252, is refused in words on
// OK with the dialog open and the text whole; the old text stays the answer.
TEST(InputDialog, ATextTheBufferCannotHoldIsRefusedInWordsNeverCut) {
    // The first text is one over the limit: 1024 characters against 1023 plus a terminator. In the
    // second, "Veg " takes positions 1 to 4, so the emoji is number 5, counted as one character
    // although QString stores it as two units.
    const struct {
        QString tekst;
        std::string ord;
    } tilfeller[] = {
        {QString(1024, QLatin1Char('a')),
         "\xAB" "Navn p\xE5 oppsettet\xBB kan holde h\xF8yst 1023 tegn (en tekst), men teksten er 1024 tegn lang."},
        {QStringLiteral("Veg ") + QString::fromUcs4(U"\U0001F600"),
         "\xAB" "Navn p\xE5 oppsettet\xBB kan ikke holde tegnet U+1F600 (tegn nr. 5 i teksten): teksten lagres med "
         "tegnsettet Windows-1252, som ikke har det."},
    };
    for (const auto& t : tilfeller) {
        SCOPED_TRACE(t.ord);
        TInputDialogEx dialog(nullptr, "Nytt oppsett", "Navn p\xE5 oppsettet:", "Standard");
        platform::ScriptedMessageBoxes bokser;
        bool aapen = false;
        QString holdt;
        QTimer::singleShot(0, [&] {
            dialog.Edit()->selectAll();
            dialog.Edit()->insert(t.tekst);
            QTest::keyClick(dialog.Edit(), Qt::Key_Return);
            // Visibility and text are captured here, while the dialog should still be open after
            // the refused Return. The reject that follows ends Execute with 2.
            aapen = dialog.isVisible();
            holdt = dialog.Edit()->text();
            dialog.reject();
        });
        EXPECT_EQ(dialog.Execute(), 2);
        EXPECT_TRUE(aapen);
        EXPECT_EQ(holdt, t.tekst);
        ASSERT_EQ(bokser.Shown().size(), 1u);
        EXPECT_EQ(bokser.Shown()[0].text, t.ord);
        EXPECT_EQ(dialog.GetBuffer(), "Standard");
    }
}

TEST(ListView, BuildersFillColumnsAndRows) {
    QTreeWidget list;
    MakeReportList(&list);
    // Width and format apply to the columns added after them: "Navn" keeps the default 120, while
    // "Versjon" and "Størrelse" get 60 and right alignment.
    ListViewColumns(&list, 120).Add("Navn").SetWidth(60).SetFormat(LVCFMT_RIGHT).Add("Versjon").Add("Størrelse");
    ASSERT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnWidth(0), 120);
    EXPECT_EQ(list.columnWidth(2), 60);
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Størrelse"));

    ListViewRow(&list).Add("tavo").Add("4.12").Add("1 MB");
    ListViewRow(&list).Add("libz.so").Add("1.2");
    // Index 0 inserts at the top, pushing "tavo" to row 1 and "libz.so" to row 2.
    ListViewRow(&list, 0).Add("først");
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(GetItemText(&list, 0, 0), "først");
    EXPECT_EQ(GetItemText(&list, 1, 2), "1 MB");
    EXPECT_EQ(GetItemText(&list, 2, 1), "1.2");
    EXPECT_EQ(list.topLevelItem(1)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);

    // Row 2 was built with two texts, so this fills a cell that had none.
    SetItemText(&list, 2, 2, "90 kB");
    EXPECT_EQ(GetItemText(&list, 2, 2), "90 kB");
    EXPECT_THROW(SetItemText(&list, 7, 0, "x"), std::runtime_error);
    SelectItem(&list, 1);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
    EXPECT_TRUE(list.topLevelItem(1)->isSelected());
}

TEST(ModuleIterator, ListsTheOwnProcessAndEnds) {
    tkl::ToolhelpSnapshot snapshot(tkl::TH32CS_SNAPMODULE, 0);
    int count = 0;
    bool sawProgram = false, sawQt = false;
    // A default-constructed iterator serves as the end; dereferencing it throws, as checked below.
    for (tkl::ModuleIterator it(snapshot); it != tkl::ModuleIterator(); ++it) {
        ++count;
        EXPECT_GT(it->baseSize, 0u);
        if (it->module == "toolkit_gui_tests") sawProgram = true;
        // Matches only the start of the name, since a library's file name can carry a version
        // suffix.
        if (it->module.find("libQt6Widgets") == 0) sawQt = true;
    }
    EXPECT_GE(count, 3);
    EXPECT_TRUE(sawProgram);
    EXPECT_TRUE(sawQt);
    EXPECT_THROW(*tkl::ModuleIterator(), std::runtime_error);

    // Another process is read from /proc; one that does not exist throws.
    EXPECT_THROW(tkl::ToolhelpSnapshot(tkl::TH32CS_SNAPMODULE, 0x7ffffff0), std::runtime_error);
}

}  // namespace
