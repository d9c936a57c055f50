/*
 * Paints push buttons and tool buttons through the current Qt style, steered by a word of ODS_
 * flags. A paint collects the flags from the widget, adds the hot flag, lets the virtual
 * GetThemePart turn them into a part and state number, draws the frame for that state and passes
 * the rectangle the frame returns to DrawContent. The pointer events set or clear the hot flag,
 * and a change of it asks for a repaint. ToolButton replaces the part, frame and content steps but
 * keeps this sequence.
 */
#include "toolkit/controls/ThemeButton.h"

#include "platform/Text.h"
#include "toolkit/controls/WindowUtilities.h"

#include <QBitmap>
#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionToolButton>

namespace tkl::owl {
namespace {

// The order of the tests is the priority when several flags are set: disabled wins over pressed,
// pressed over hot, hot over default. A pressed default button thus gives 3, not 5.
int StateOf(unsigned itemState, bool withDefault) {
    if (itemState & ODS_DISABLED) return 4;
    if (itemState & ODS_SELECTED) return 3;
    if (itemState & ODS_HOTLIGHT) return 2;
    if (withDefault && (itemState & ODS_DEFAULT)) return 5;
    return 1;
}

// State 5 gives the same flags as state 1, Enabled and Raised; the default look comes from a
// button feature that DrawFrame sets.
QStyle::State StyleState(int themeState, bool hasFocus) {
    QStyle::State s = QStyle::State_None;
    if (themeState != 4) s |= QStyle::State_Enabled;
    if (themeState == 3) s |= QStyle::State_Sunken;
    else s |= QStyle::State_Raised;
    if (themeState == 2) s |= QStyle::State_MouseOver;
    if (hasFocus) s |= QStyle::State_HasFocus;
    return s;
}

}  // namespace

ThemeButton::ThemeButton(QWidget* parent, int id) : QPushButton(parent) {
    SetControlId(this, id);
    // Without tracking, Qt sends move events only while a mouse button is held, and mouseMoveEvent
    // could not light the button for a pointer that merely moves.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

// A checked button counts as selected, so it is drawn pressed. The hot flag is not included;
// paintEvent adds it.
unsigned ThemeButton::ItemState() const {
    unsigned state = 0;
    if (isDown() || isChecked()) state |= ODS_SELECTED;
    if (!isEnabled()) state |= ODS_DISABLED;
    if (hasFocus()) state |= ODS_FOCUS;
    if (isDefault()) state |= ODS_DEFAULT;
    return state;
}

ThemePart ThemeButton::GetThemePart(unsigned itemState) const { return {"BUTTON", 1, StateOf(itemState, true)}; }

void ThemeButton::DrawContent(QPainter&, const QRect&, unsigned) {}

void ThemeButton::Redraw() { update(); }

QRect ThemeButton::DrawFrame(QPainter& painter, const ThemePart& part, unsigned itemState) {
    QStyleOptionButton option;
    option.initFrom(this);
    // Replaces the state initFrom took from the widget, so that the frame follows the state number
    // GetThemePart chose.
    option.state = StyleState(part.state, itemState & ODS_FOCUS);
    option.features = QStyleOptionButton::None;
    // A default button that is pressed or hot has state 3 or 2 but still carries ODS_DEFAULT, so
    // the second test keeps its default look.
    if (part.state == 5 || (itemState & ODS_DEFAULT)) option.features |= QStyleOptionButton::DefaultButton;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    if ((itemState & ODS_FOCUS) && !(itemState & ODS_NOFOCUSRECT)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void ThemeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    unsigned state = ItemState();
    if (hot_) state |= ODS_HOTLIGHT;
    const ThemePart part = GetThemePart(state);
    const QRect content = DrawFrame(painter, part, state);
    painter.save();
    DrawContent(painter, content, state);
    painter.restore();
}

void ThemeButton::SetHot(bool hot) {
    // Enter and move events may both ask for the same state; only a change costs a repaint.
    if (hot == hot_) return;
    hot_ = hot;
    Redraw();
}

void ThemeButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    // While a mouse button is held, moves keep coming from outside the widget too, so the position
    // is tested first.
    if (!hot_ && rect().contains(event->position().toPoint())) SetHot(true);
}

void ThemeButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    SetHot(true);
}

void ThemeButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    SetHot(false);
}

ToolButton::ToolButton(QWidget* parent, int id, const QImage& bitmap, const std::string& caption, int x, int y,
                       int width, int height, bool isDefault)
    : ThemeButton(parent, id) {
    bitmap_ = QPixmap::fromImage(bitmap);
    // A null image gives a null pixmap, which gets no mask and which DrawContent skips.
    if (!bitmap_.isNull()) bitmap_.setMask(bitmap_.createMaskFromColor(QColor(192, 192, 192)));
    setToolTip(platform::toQt(caption));
    setAccessibleName(platform::toQt(caption));
    setGeometry(x, y, width, height);
    setDefault(isDefault);
    // The Tab key reaches the button, but a click does not take the focus from another control.
    setFocusPolicy(Qt::TabFocus);
}

// Passing false keeps state 5 out, as DrawFrame below handles only states 1 to 4.
ThemePart ToolButton::GetThemePart(unsigned itemState) const { return {"TOOLBAR", 1, StateOf(itemState, false)}; }

QRect ToolButton::DrawFrame(QPainter& painter, const ThemePart& part, unsigned itemState) {
    QStyleOptionToolButton option;
    option.initFrom(this);
    option.state = StyleState(part.state, itemState & ODS_FOCUS) | QStyle::State_AutoRaise;
    // At rest or disabled the button stays flat: no raised flag and no panel. Only hot and pressed
    // get a panel.
    if (part.state == 1 || part.state == 4) option.state &= ~QStyle::State_Raised;
    if (part.state == 2 || part.state == 3) style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
    if ((itemState & ODS_FOCUS) && !(itemState & ODS_NOFOCUSRECT)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    return rect().adjusted(2, 2, -2, -2);
}

void ToolButton::DrawContent(QPainter& painter, const QRect& content, unsigned itemState) {
    if (bitmap_.isNull()) return;
    QPixmap shown = bitmap_;
    if (itemState & ODS_DISABLED) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, bitmap_, &option);
    }
    // The size is in the painter's units, not in pixels, so a bitmap with a device pixel ratio
    // above 1 is still centred. In a button 24 wide the content starts at 2 and is 20 wide; a
    // bitmap 16 wide is then drawn at 2 + (20 - 16) / 2 = 4.
    const QSize size = shown.deviceIndependentSize().toSize();
    QPoint at(content.x() + (content.width() - size.width()) / 2, content.y() + (content.height() - size.height()) / 2);
    if (itemState & ODS_SELECTED) at += QPoint(1, 1);
    painter.drawPixmap(at, shown);
}

}  // namespace tkl::owl
