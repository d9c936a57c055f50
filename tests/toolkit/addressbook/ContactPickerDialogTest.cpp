/*
 * Drives the contact picker dialog through its real event loop, with no user present. Because
 * exec() and Pick() block until the dialog closes, each test queues its click on a zero timer
 * first, and the click runs once the loop is turning. Results are row indexes into the entries
 * handed in.
 */
#include "toolkit/addressbook/gui/ContactPickerDialog.h"

#include "platform/Text.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using tkl::AddressBook;

// Display names are single-byte text; the dialog must convert them, so the \xC5 here is compared
// with the UTF-8 pair C3 85 in the list.
std::vector<AddressBook::Entry> entries() {
    return {{"a.vcf", "\xC5se \xC6rlig"}, {"k.vcf", "Kari Nordmann"}, {"p.vcf", "Per Hansen"}};
}

// Finds a button by role, independent of its label and position. It returns null when the role is
// absent, and the callers use the result unchecked.
QPushButton* button(const QDialogButtonBox* box, QDialogButtonBox::ButtonRole role) {
    for (QAbstractButton* b : box->buttons()) {
        if (box->buttonRole(b) == role) return qobject_cast<QPushButton*>(b);
    }
    return nullptr;
}

TEST(ContactPickerDialog, ListsTheNamesAndReturnsTheChosenRow) {
    tkl::gui::ContactPickerDialog dialog(nullptr, entries(), "Velg kontakt");
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Velg kontakt"));
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(0)->text(), QString::fromUtf8("\xC3\x85se \xC3\x86rlig"));
    EXPECT_EQ(button(dialog.Buttons(), QDialogButtonBox::AcceptRole)->text(), QString::fromUtf8("Velg"));
    EXPECT_EQ(button(dialog.Buttons(), QDialogButtonBox::RejectRole)->text(), QString::fromUtf8("Avbryt"));

    dialog.List()->setCurrentRow(2);
    QTimer::singleShot(0, &dialog, [&] { button(dialog.Buttons(), QDialogButtonBox::AcceptRole)->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.Choice(), std::optional<std::size_t>(2));
}

TEST(ContactPickerDialog, CancelAndEmptyBookChooseNothing) {
    tkl::gui::ContactPickerDialog dialog(nullptr, entries(), "Velg kontakt");
    QTimer::singleShot(0, &dialog, [&] { button(dialog.Buttons(), QDialogButtonBox::RejectRole)->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.Choice(), std::nullopt);

    // With no rows there is nothing to accept, so the accept button must be disabled from the
    // start.
    tkl::gui::ContactPickerDialog empty(nullptr, {}, "Velg kontakt");
    EXPECT_FALSE(button(empty.Buttons(), QDialogButtonBox::AcceptRole)->isEnabled());
}

TEST(ContactPickerDialog, PickerShowsTheDialog) {
    tkl::gui::DialogContactPicker picker;
    // Double-clicking a name chooses it.
    QTimer::singleShot(0, [] {
        // The picker creates its dialog itself, so the test has to search the top-level windows
        // for the visible one.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = dynamic_cast<tkl::gui::ContactPickerDialog*>(w); dialog && dialog->isVisible()) {
                QListWidget* list = dialog->List();
                // Emits the signal directly instead of simulating the mouse; row 1 is Kari
                // Nordmann, hence the expected index 1.
                emit list->itemDoubleClicked(list->item(1));
            }
        }
    });
    EXPECT_EQ(picker.Pick(nullptr, entries(), "Velg kontakt", "Ny kontakt"), std::optional<std::size_t>(1));
}

}  // namespace
