#pragma once
// The address book's pick-one dialog: the cards of the folder by name; "Velg" (or a
// double click) takes the chosen one, "Avbryt" and Escape take none.

#include "toolkit/addressbook/AddressBook.h"

#include <QDialog>

class QDialogButtonBox;
class QListWidget;

namespace tkl::gui {

class ContactPickerDialog : public QDialog {
public:
    ContactPickerDialog(QWidget* parent, const std::vector<AddressBook::Entry>& entries, const std::string& caption);

    // The row chosen when the dialog was accepted.
    std::optional<std::size_t> Choice() const;

    QListWidget* List() const { return list_; }
    QDialogButtonBox* Buttons() const { return buttons_; }

private:
    QListWidget* list_;
    QDialogButtonBox* buttons_;
};

// The picker the application installs with tkl::SetContactPicker.
class DialogContactPicker : public ContactPicker {
public:
    std::optional<std::size_t> Pick(QObject* parent, const std::vector<AddressBook::Entry>& entries,
                                    const std::string& caption, const std::string& newEntryTitle) override;
};

}  // namespace tkl::gui
