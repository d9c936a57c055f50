/*
 * Finds child controls by a number kept as a dynamic property of the widget, and checks, enables,
 * places and asks on behalf of a window. The operations by id search the descendants anew at each
 * call and do nothing when no control has the id. Placement picks the screen nearest to the
 * window's centre and then corrects the corner by plain arithmetic in PlaceInWorkArea. Message
 * boxes, coordinate mapping and font choice are thin layers over the platform and Qt.
 */
#include "toolkit/controls/WindowUtilities.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <stdexcept>

namespace tkl::owl {
namespace {

const char* const kIdProperty = "tavoControlId";

std::string TextOf(int id) { return platform::StringTable::instance().find(static_cast<unsigned>(id)).value_or(""); }

// Null also when the id belongs to a widget that is no button, so callers treat both cases as not
// found.
QAbstractButton* ButtonOf(const QWidget* window, int id) {
    return qobject_cast<QAbstractButton*>(GetDlgItem(window, id));
}

// A point on no screen, such as the centre of a window dragged off the desktop, goes to the screen
// with the smallest squared distance. For a screen of 1920 x 1080 at the origin and the point
// (2000, 1100), dx is 81, dy is 21 and d is 7002. On a tie the earlier screen stays; null means
// there is no screen.
QScreen* ScreenNearest(QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point)) return screen;
    QScreen* best = nullptr;
    long long bestDistance = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const long long dx = point.x() < g.left() ? g.left() - point.x() : point.x() > g.right() ? point.x() - g.right() : 0;
        const long long dy = point.y() < g.top() ? g.top() - point.y() : point.y() > g.bottom() ? point.y() - g.bottom() : 0;
        const long long d = dx * dx + dy * dy;
        if (!best || d < bestDistance) {
            best = screen;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

void SetControlId(QWidget* control, int id) {
    // Setting an invalid QVariant removes the dynamic property, so id 0 and no id are the same to
    // GetControlId.
    control->setProperty(kIdProperty, id == 0 ? QVariant() : QVariant(id));
}

int GetControlId(const QWidget* control) {
    const QVariant v = control ? control->property(kIdProperty) : QVariant();
    return v.isValid() ? v.toInt() : 0;
}

QWidget* GetDlgItem(const QWidget* parent, int id) {
    // Id 0 must be turned away: GetControlId answers 0 for widgets without an id, so the first of
    // those would match.
    if (!parent || id == 0) return nullptr;
    const auto children = parent->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (GetControlId(child) == id) return child;
    return nullptr;
}

void TWindowUtilities::CheckDlgButton(int id, bool checked) {
    if (QAbstractButton* button = ButtonOf(window_, id)) SetCheck(button, checked);
}

// Unlike the free function IsChecked, this counts a partially checked box as checked. A missing
// control reads as unchecked.
bool TWindowUtilities::IsDlgButtonChecked(int id) const {
    const QAbstractButton* button = ButtonOf(window_, id);
    if (!button) return false;
    if (auto* box = qobject_cast<const QCheckBox*>(button)) return box->checkState() != Qt::Unchecked;
    return button->isChecked();
}

void TWindowUtilities::EnableDlgItem(int id, bool enable) {
    if (QWidget* control = GetDlgItem(window_, id)) control->setEnabled(enable);
}

void TWindowUtilities::EnableDlgItems(int first, int last, bool enable) {
    // The end is exclusive: 100 and 103 reach the ids 100, 101 and 102. Ids without a control are
    // passed over.
    for (int id = first; id < last; ++id) EnableDlgItem(id, enable);
}

int TWindowUtilities::MessageBox(int textId, int captionId, unsigned flags, ModuleHandle) {
    return MessageBox(TextOf(textId), TextOf(captionId), flags);
}

int TWindowUtilities::MessageBox(int textId, const std::string& caption, unsigned flags, ModuleHandle) {
    return MessageBox(TextOf(textId), caption, flags);
}

int TWindowUtilities::MessageBox(const std::string& text, int captionId, unsigned flags, ModuleHandle) {
    return MessageBox(text, TextOf(captionId), flags);
}

// The overloads with string ids look up their texts and end here, so the owner window is set in
// one place.
int TWindowUtilities::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    return platform::MessageBox(text, caption, flags, window_);
}

bool TWindowUtilities::MoveIntoWorkArea(QPoint screenPoint) {
    if (!window_) return false;
    MoveWindowIntoWorkArea(window_, screenPoint);
    return true;
}

void TWindowUtilities::SetSize(int width, int height) {
    if (!window_) return;
    window_->resize(width, height);
    window_->raise();
}

// The mapping functions need a window: window_ must not be null here.
QPoint TWindowUtilities::ScreenToClient(QPoint screenPoint) const { return window_->mapFromGlobal(screenPoint); }

QRect TWindowUtilities::ScreenToClient(const QRect& screenRect) const {
    // QRect's bottom right corner is its last pixel, and mapping both corners the same way keeps
    // the size.
    return QRect(ScreenToClient(screenRect.topLeft()), ScreenToClient(screenRect.bottomRight()));
}

QPoint TWindowUtilities::MapWindowPoints(QPoint point, const QWidget* target) const {
    const QPoint global = window_->mapToGlobal(point);
    return target ? target->mapFromGlobal(global) : global;
}

void SetCheck(QAbstractButton* button, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(button)) box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    else button->setChecked(checked);
}

bool IsChecked(const QAbstractButton* button) {
    if (auto* box = qobject_cast<const QCheckBox*>(button)) return box->checkState() == Qt::Checked;
    return button->isChecked();
}

// With a work area from 0 to 1920, a window 400 wide at 1700 would end at 2100, so left goes back
// by 180 to 1520. One 2000 wide at 100 is first moved to -80, and the last tests bring it back to
// 0.
QPoint PlaceInWorkArea(QPoint topLeft, QSize size, const QRect& work) {
    int left = topLeft.x();
    int top = topLeft.y();
    if (left < work.left()) left = work.left();
    if (top < work.top()) top = work.top();
    // QRect::right() is the last pixel; the window's right edge is one past it.
    const int workRight = work.left() + work.width();
    const int workBottom = work.top() + work.height();
    if (left + size.width() > workRight) left -= left + size.width() - workRight;
    if (top + size.height() > workBottom) top -= top + size.height() - workBottom;
    // A window larger than the work area keeps its left and top edges on it, so
    // that its caption and first controls stay reachable.
    if (left < work.left()) left = work.left();
    if (top < work.top()) top = work.top();
    return {left, top};
}

void MoveWindowIntoWorkArea(QWidget* window, QPoint screenPoint) {
    if (!window) return;
    // A top-level window not yet shown and never given a size has no final size yet. It is
    // polished and fitted to its content first, or the placement would be reckoned from a wrong
    // size.
    if (window->isWindow() && !window->isVisible() && !window->testAttribute(Qt::WA_Resized)) {
        window->ensurePolished();
        window->adjustSize();
    }
    // A top-level window is measured with its title bar and borders, so that these too end inside
    // the work area.
    const QSize size = window->isWindow() ? window->frameGeometry().size() : window->size();
    const QPoint centre(screenPoint.x() + size.width() / 2, screenPoint.y() + size.height() / 2);
    QScreen* screen = ScreenNearest(centre);
    if (!screen) throw std::runtime_error("tkl::owl::MoveWindowIntoWorkArea: No screen!");
    const QPoint place = PlaceInWorkArea(screenPoint, size, screen->availableGeometry());
    // The place is in screen coordinates, while move() of a child takes its parent's.
    if (window->isWindow() || !window->parentWidget()) window->move(place);
    else window->move(window->parentWidget()->mapFromGlobal(place));
}

QFont CreateNonClientFont(NonClientFont which) {
    switch (which) {
    case NonClientFont::Message: return QApplication::font("QMessageBox");
    case NonClientFont::Status: return QApplication::font("QStatusBar");
    case NonClientFont::Menu: return QApplication::font("QMenu");
    case NonClientFont::Caption:
    case NonClientFont::SmallCaption: return QFontDatabase::systemFont(QFontDatabase::TitleFont);
    }
    // Reached only with a value outside the enumeration.
    return QApplication::font();
}

}  // namespace tkl::owl
