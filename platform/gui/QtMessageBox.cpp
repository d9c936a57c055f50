/*
 * Runs a message-box request as a modal QMessageBox and returns the ID of the button that closed
 * it. The request's flags give the button, default and escape IDs, which are turned into Qt
 * buttons for display and mapped back afterwards. A single handler object is registered to serve
 * the requests.
 */
#include "platform/gui/QtMessageBox.h"

#include "platform/Text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <map>

namespace platform {
namespace {

QMessageBox::StandardButton ToQt(int id) {
    switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconOf(unsigned flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtMessageBox::Show(const MessageBoxRequest& request) {
    QWidget* owner = qobject_cast<QWidget*>(request.owner);
    // A null or non-widget owner falls through to the active window, which may itself be null and
    // leaves the box without a parent.
    if (owner) owner = owner->window();
    if (!owner) owner = QApplication::activeWindow();

    QMessageBox box(IconOf(request.flags), toQt(request.caption), toQt(request.text),
                    QMessageBox::NoButton, owner);
    std::map<QAbstractButton*, int> ids;
    for (int id : MessageBoxButtons(request.flags)) ids[box.addButton(ToQt(id))] = id;
    // Qt looks this button up among those already added, so it must follow the loop.
    box.setDefaultButton(ToQt(MessageBoxDefaultButton(request.flags)));
    const int escape = MessageBoxEscapeButton(request.flags);
    if (escape != 0) box.setEscapeButton(ToQt(escape));
    box.exec();

    // With no clicked button the lookup key is null.
    const auto it = ids.find(box.clickedButton());
    if (it != ids.end()) return it->second;
    // Closed without a button (only possible where Escape is allowed).
    return escape != 0 ? escape : MessageBoxDefaultButton(request.flags);
}

void InstallQtMessageBox() {
    // Static, because the registered pointer must outlive this call.
    static QtMessageBox handler;
    SetMessageBoxHandler(&handler);
}

}  // namespace platform
