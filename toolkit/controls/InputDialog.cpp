/*
 * Asks the user for one line of text in a modal dialog. The constructor lays out the fields and
 * sets the length limit, Execute runs the dialog, and accept copies the text into buffer_ once the
 * field's check has passed. Cancelling leaves buffer_ as it was.
 */
#include "toolkit/controls/InputDialog.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tkl::owl {

TInputDialogEx::TInputDialogEx(QWidget* parent, const std::string& title, const std::string& prompt,
                               const std::string& initialText)
    : QDialog(parent), buffer_(initialText), bufferSize_(std::max<std::size_t>(initialText.size() + 1, 1024)) {
    setWindowTitle(platform::toQt(title));
    auto* layout = new QVBoxLayout(this);
    prompt_ = new QLabel(platform::toQt(prompt), this);
    SetControlId(prompt_, kPromptId);
    edit_ = new QLineEdit(this);
    SetControlId(edit_, kEditId);
    // What is longer than the buffer is refused in words on OK, never cut.
    TextKind kind;
    // One less than the buffer size: an initial text of 10 bytes gives a size of 1024 and a limit
    // of 1023, one of 2000 bytes gives 2001 and 2000. The limit is thus never below the initial
    // text's own size.
    kind.most = bufferSize_ - 1;
    SetTextKind(edit_, std::move(kind));
    edit_->setText(platform::toQt(initialText));
    edit_->setMinimumWidth(280);
    prompt_->setBuddy(edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), platform::IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), platform::IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

int TInputDialogEx::Execute() { return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL; }

void TInputDialogEx::accept() {
    // Returning before QDialog::accept keeps the dialog open and buffer_ unchanged, so the user
    // can correct the text.
    if (TextRefusal(edit_)) {
        RefuseTextField(edit_);
        return;
    }
    buffer_ = platform::fromQt(edit_->text());
    QDialog::accept();
}

void TInputDialogEx::showEvent(QShowEvent* event) {
    const QFont font = CreateNonClientFont(NonClientFont::Message);
    setFont(font);
    prompt_->setFont(font);
    edit_->setFont(font);
    // Selects the whole text at each showing, so that typing replaces it.
    edit_->selectAll();
    QDialog::showEvent(event);
}

}  // namespace tkl::owl
