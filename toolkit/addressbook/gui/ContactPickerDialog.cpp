/*
 * Shows the address book's entries in a modal list and turns the selected row back into an index
 * into the caller's vector. Pick runs the dialog and asks Choice for the row only after it was
 * accepted.
 */
#include "toolkit/addressbook/gui/ContactPickerDialog.h"

#include "platform/Text.h"
#include "toolkit/addressbook/AddressBookTexts.h"
#include "toolkit/util/LoadString.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tkl::gui {

ContactPickerDialog::ContactPickerDialog(QWidget* parent, const std::vector<AddressBook::Entry>& entries,
                                         const std::string& caption)
    : QDialog(parent), list_(new QListWidget(this)), buttons_(new QDialogButtonBox(this)) {
    setWindowTitle(platform::toQt(caption));
    auto* layout = new QVBoxLayout(this);
    if (entries.empty()) layout->addWidget(new QLabel(platform::toQt(LoadStringA(kTextPickerEmpty)), this));
    // Rows must keep the order of entries, because Choice returns the row number as the index: row
    // 2 stands for entries[2].
    for (const auto& entry : entries) list_->addItem(platform::toQt(entry.displayName));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(list_);

    QPushButton* choose = buttons_->addButton(platform::toQt(LoadStringA(kTextPickerChoose)), QDialogButtonBox::AcceptRole);
    buttons_->addButton(platform::toQt(LoadStringA(kTextPickerCancel)), QDialogButtonBox::RejectRole);
    choose->setDefault(true);
    layout->addWidget(buttons_);
    // Preselecting the first card lets Enter take it at once; without entries the current row
    // stays -1 and the button is disabled.
    if (!entries.empty()) list_->setCurrentRow(0);
    choose->setEnabled(!entries.empty());

    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        accept();
    });
}

// Checks the result as well as the row, since the preselected row 0 is still current after a
// cancel.
std::optional<std::size_t> ContactPickerDialog::Choice() const {
    const int row = list_->currentRow();
    if (result() != QDialog::Accepted || row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

// A parent that is null or no widget casts to null, which leaves the dialog without a parent.
std::optional<std::size_t> DialogContactPicker::Pick(QObject* parent, const std::vector<AddressBook::Entry>& entries,
                                                     const std::string& caption, const std::string&) {
    // New entries are made with the user's own contact tools; the dialog only chooses.
    ContactPickerDialog dialog(qobject_cast<QWidget*>(parent), entries, caption);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Choice();
}

}  // namespace tkl::gui
