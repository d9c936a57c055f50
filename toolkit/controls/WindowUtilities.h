#pragma once
// Window utilities that dialogs, property pages, graphic windows and the main
// frame add beside their Qt base: check and enable operations on child controls
// by control id, message boxes whose texts are string ids, placement inside the
// work area of a screen, size, coordinate mapping, and the system's fonts.
//
// Control ids: the program's dialogs address their controls by numeric id, as
// the dialog descriptions give them. A widget gets its id with SetControlId and
// is found again under its dialog with GetDlgItem.

#include "toolkit/util/LoadString.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <string>

class QAbstractButton;
class QWidget;

namespace tkl::owl {

// Gives a widget its control id (0 removes it).
void SetControlId(QWidget* control, int id);
// The widget's control id, 0 when it has none.
int GetControlId(const QWidget* control);
// The first descendant of `parent` with the control id, null when none has it.
QWidget* GetDlgItem(const QWidget* parent, int id);

class TWindowUtilities {
public:
    explicit TWindowUtilities(QWidget* window) : window_(window) {}
    virtual ~TWindowUtilities() = default;

    // Check boxes and radio buttons by id. IsDlgButtonChecked is true for a
    // checked and for an indeterminate (partially checked) box.
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;

    // Enables or disables one control, or every id of [first, last) in order.
    void EnableDlgItem(int id, bool enable);
    void EnableDlgItems(int first, int last, bool enable);

    // Message boxes owned by this window; they answer the id of the pressed
    // button. A text id without a string shows an empty text. The module is
    // accepted for symmetry with string loading and has no effect.
    int MessageBox(int textId, int captionId, unsigned flags, ModuleHandle module = nullptr);
    int MessageBox(int textId, const std::string& caption, unsigned flags, ModuleHandle module = nullptr);
    int MessageBox(const std::string& text, int captionId, unsigned flags, ModuleHandle module = nullptr);
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags);

    // Moves the window's top-left corner to `screenPoint` and then into the work
    // area of the screen that holds its centre. False when there is no window.
    bool MoveIntoWorkArea(QPoint screenPoint);
    // Resizes the window and brings it to the top.
    void SetSize(int width, int height);

    QPoint ScreenToClient(QPoint screenPoint) const;
    QRect ScreenToClient(const QRect& screenRect) const;
    // From this window's coordinates to those of `target`.
    QPoint MapWindowPoints(QPoint point, const QWidget* target) const;

    QWidget* UtilityWindow() const { return window_; }

private:
    QWidget* window_;
};

// Check state on a button object: SetCheck checks or unchecks; IsChecked is true
// only for a fully checked box (indeterminate counts as not checked).
void SetCheck(QAbstractButton* button, bool checked);
bool IsChecked(const QAbstractButton* button);

// The placement of MoveIntoWorkArea for any window: corrections in the order
// left, top, right, bottom, and a window larger than the work area keeps its
// left (top) edge on the work area.
void MoveWindowIntoWorkArea(QWidget* window, QPoint screenPoint);
// Where a window of `size` placed at `topLeft` ends inside `workArea`.
QPoint PlaceInWorkArea(QPoint topLeft, QSize size, const QRect& workArea);

// The system's fonts for the parts of a window: the message font serves dialogs,
// grids and list views; the status font the status bar.
enum class NonClientFont { Message, Status, Caption, SmallCaption, Menu };
QFont CreateNonClientFont(NonClientFont which);

}  // namespace tkl::owl
