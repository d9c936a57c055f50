// Editing a grid's cells: the editor, the keys, the enter mode and the clipboard.

#include "toolkit/controls/TableBox.h"
#include "toolkit/controls/TableBoxParts.h"

#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "toolkit/controls/NumberFields.h"
#include "toolkit/controls/TextFields.h"
#include "toolkit/controls/WindowUtilities.h"
#include "toolkit/help/HelpApp.h"
#include "toolkit/util/LoadString.h"
#include "toolkit/util/NumberText.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace tkl::owl {
namespace {

// One setting shared by every grid in the program: what Enter does once a cell is finished. 1 goes
// a row down, 2 a column on, 3 moves as Tab does (backwards with Shift), and any other value stays
// put.
int gEnterMode = 3;

void ShowHelpContext(int context) { tkl::HelpApp::ShowContext(context); }

}  // namespace

using tablebox::HorizontalAlignment;

// ---------------------------------------------------------------------------
// TableEdit

TableEdit::TableEdit(TTableBox* grid) : QLineEdit(grid), grid_(grid) {
    SetControlId(this, 3);
    // The whole text is kept, however long: a text is never cut short silently.
    setMaxLength(INT_MAX);
}

// Qt's own event handling would use Tab and Backtab to move the focus to another widget before
// keyPressEvent saw them. They are sent to keyPressEvent directly, so that the grid can move to
// another cell.
bool TableEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

// The grid has first claim on each key. Only what OnKeyDown declines, such as letters, Left,
// Right, Home, End and Delete during editing, reaches the line edit.
void TableEdit::keyPressEvent(QKeyEvent* event) {
    if (grid_ && grid_->OnKeyDown(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TableEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A shortcut menu does not take the focus away from the cell.
    if (grid_ && event->reason() != Qt::PopupFocusReason) grid_->OnEditorLostFocus(this);
}

// ---------------------------------------------------------------------------
// TTableBox: editing and keys

void TTableBox::SetEnterMode(int mode) { gEnterMode = mode; }

int TTableBox::GetEnterMode() { return gEnterMode; }

void TTableBox::ApplyEnterMode(bool shift) {
    switch (gEnterMode) {
    case 1: list_->MoveSelection(Qt::Key_Down); break;
    case 2: SetCurrentColumn(currentColumn_ + 1); break;
    case 3: MoveColumn(shift ? Qt::Key_Backtab : Qt::Key_Tab, shift); break;
    default: break;
    }
}

bool TTableBox::IsCellEditable(int, int column) const {
    const Column* c = GetColumn(column);
    return c && c->IsEditable();
}

// Opens the editor over the current cell, or returns null when no row is selected or the cell is
// not editable. The scrolling comes first because the rectangle is measured from where the cell
// then stands. It happens for a locked cell too.
TableEdit* TTableBox::BeginEdit() {
    const int row = GetCurrentRow();
    if (row < 0) return nullptr;
    ScrollToCurrentCell();
    if (!IsCellEditable(row, currentColumn_)) return nullptr;
    QRect r = GetCellRect(row, currentColumn_).adjusted(-2, 0, 2, 0);
    // The cell's rectangle is in the viewport's coordinates, but the editor is a child of the
    // grid, so its corner is translated. PositionEditor repeats the same steps and must give the
    // same rectangle.
    r.moveTopLeft(list_->viewport()->mapTo(this, r.topLeft()));
    // Two pixels more above and below: a row 20 pixels high gets an editor of 24.
    r.adjust(0, -2, 0, 2);
    // There is at most one editor. One still open is closed as cancelled, so its typed text is not
    // stored.
    if (editor_) EndEdit(true);
    editor_ = CreateEditor(row, currentColumn_, r);
    list_->InvalidateItem(row);
    return editor_;
}

TableEdit* TTableBox::CreateEditor(int row, int column, const QRect& rect) {
    // Kept so that EndEdit can tell whether anything was changed; an unchanged text is never
    // written back to the cell.
    textBeforeEditing_ = GetCellText(row, column);
    auto* editor = new TableEdit(this);
    editor->setText(platform::toQt(textBeforeEditing_));
    editor->setGeometry(rect);
    const Column* c = GetColumn(column);
    editor->setAlignment(HorizontalAlignment(c ? c->GetAlignment() : kLeft) | Qt::AlignVCenter);
    editor->setFont(font_);
    // With everything selected, the first key typed replaces the old text, and the Delete key's
    // del() empties the cell.
    editor->selectAll();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

// Closes the editor and, unless cancelled or unchanged, checks the text and stores it through
// SetCellText. The editor is gone before the checks, so a refused text is dropped and the cell
// keeps its old value. Calling it with no editor open does nothing.
void TTableBox::EndEdit(bool cancel) {
    TableEdit* editor = editor_;
    if (!editor) return;
    editor_ = nullptr;  // forgotten first: closing moves the focus, which comes back here
    const QString typed = editor->text();
    const std::string text = platform::fromQt(typed);
    const bool hadFocus = editor->hasFocus();
    // The focus is handed to the list only if the editor still had it. When the user has already
    // gone to another widget, taking the focus back would pull them away from it.
    if (hadFocus) list_->setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deletion waits for the event loop, because this is often called from within the editor's own
    // key or focus handler.
    editor->deleteLater();
    list_->InvalidateItem(GetCurrentRow());
    if (cancel || text == textBeforeEditing_) return;
    const int row = GetCurrentRow();
    const int column = currentColumn_;
    if (row < 0) return;
    // A character the project's character set has no byte for is refused in words,
    // naming the column, as in every dialog's field: never kept as '?'.
    const Column* c = GetColumn(column);
    if (std::optional<std::string> words = CharacterRefusal(c ? CleanLabel(c->GetHeading()) : std::string(), typed)) {
        platform::MessageBox(*words, tkl::LoadStringA(kTekstVerdikontroll), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                             this);
        return;
    }
    // A number cell refuses text that is no number at once, naming its column,
    // before the window reads it; the cell keeps its value.
    if (dynamic_cast<const NumericColumn*>(c) && !HoldsNumberOrBlank(text)) {
        ShowNotANumber(this, CleanLabel(c->GetHeading()));
        return;
    }
    Guarded([&] { SetCellText(row, column, text); });
}

void TTableBox::OnEditorLostFocus(TableEdit* editor) {
    // EndEdit clears editor_ before it moves the focus, so the focus loss it causes itself fails
    // this comparison and does not end the edit twice.
    if (editor == editor_) EndEdit(false);
}

// Puts an open editor back over its cell after the cell has moved on screen. It neither touches
// the text nor ends the edit.
void TTableBox::PositionEditor() {
    if (!editor_) return;
    const int row = GetCurrentRow();
    if (row < 0) return;
    QRect r = GetCellRect(row, currentColumn_).adjusted(-2, 0, 2, 0);
    r.moveTopLeft(list_->viewport()->mapTo(this, r.topLeft()));
    r.adjust(0, -2, 0, 2);
    editor_->setGeometry(r);
    editor_->update();
}

// Starts an edit with the typed character in place of the old text, the cursor after it. False
// means that no editor could be opened, and the list then treats the key as unhandled.
bool TTableBox::OnPrintableChar(char ch) {
    TableEdit* editor = BeginEdit();
    if (!editor) return false;
    editor->setText(platform::toQt(std::string(1, ch)));
    editor->setCursorPosition(1);
    return true;
}

// Called by both the list and the editor. True means the key is used up; false lets the caller
// apply its own meaning, which is how Up and Down without an editor reach the list's
// MoveSelection.
bool TTableBox::OnKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With an editor open, Enter stores the text and then moves on. Without one it opens the
        // editor and stays; if the cell cannot be edited, it moves on at once, so Enter never gets
        // stuck on a locked cell.
        if (editor_) {
            EndEdit(false);
        } else if (BeginEdit()) {
            return true;
        }
        if (gEnterMode != 0) ApplyEnterMode(shift);
        return true;
    case Qt::Key_Escape:
        if (editor_) EndEdit(true);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Without an editor the list moves the selection itself. With one, the text must be stored
        // before the selection moves, since EndEdit writes to whichever row is current.
        if (!editor_) return false;
        EndEdit(false);
        list_->MoveSelection(key);
        return true;
    case Qt::Key_Home:
        // When the first column is already current, Home is declined, and the list then goes to
        // the first row. End works the same way with the last column and the last row.
        if (editor_ || currentColumn_ == 0) return false;
        SetCurrentColumn(0);
        return true;
    case Qt::Key_End:
        if (editor_ || currentColumn_ == GetColumnCount() - 1) return false;
        SetCurrentColumn(GetColumnCount() - 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (editor_) return false;
        MoveColumn(key, false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        MoveColumn(key, shift || key == Qt::Key_Backtab);
        return true;
    case Qt::Key_Delete:
        if (editor_) return false;
        // BeginEdit leaves the whole text selected, so del() empties the editor, not the cell:
        // Escape still brings the old value back. In a locked cell the key does nothing.
        if (TableEdit* editor = BeginEdit()) editor->del();
        return true;
    case Qt::Key_Menu:
        ShowContextMenu(QPoint(0, 0));
        return true;
    case Qt::Key_F1:
        if (helpContext_ != 0) ShowHelpContext(helpContext_);
        return true;
    case Qt::Key_F2:
        if (editor_) editor_->selectAll();
        else BeginEdit();
        return true;
    default:
        return false;
    }
}

void TTableBox::CmCopy() {
    const int row = GetCurrentRow();
    if (row < 0) return;
    QApplication::clipboard()->setText(platform::toQt(GetCellText(row, currentColumn_)));
}

void TTableBox::CmCut() {
    const int row = GetCurrentRow();
    if (row < 0 || !IsCellEditable(row, currentColumn_)) return;
    // The copy must come first, since the cell is emptied right after.
    CmCopy();
    const int column = currentColumn_;
    Guarded([&] { SetCellText(row, column, std::string()); });
}

void TTableBox::CmPaste() {
    const int row = GetCurrentRow();
    if (row < 0 || !IsCellEditable(row, currentColumn_)) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    const std::string text = platform::fromQt(data->text());
    const int column = currentColumn_;
    Guarded([&] { SetCellText(row, column, text); });
}

template <class F>
void TTableBox::Guarded(F apply) {
    // SetCellText may refuse a value by throwing. The exception is shown as a message here and
    // goes no further, so it does not escape into Qt's event handling.
    try {
        apply();
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void TTableBox::ReportError(const std::exception& e) {
    platform::MessageBox(e.what(), platform::fromQt(window()->windowTitle()), platform::MB_OK | platform::MB_ICONEXCLAMATION,
                         this);
}

}  // namespace tkl::owl
