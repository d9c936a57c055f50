/*
 * Measures and paints a tab strip with a bold selected tab, and turns layout units into pixels.
 * tabSizeHint and paintEvent both take the bold font from SelectedFont, which keeps the reserved
 * width and the drawn text in step.
 */
#include "toolkit/controls/NoteTab.h"

#include "platform/Text.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <cmath>

namespace tkl::owl {

TNoteTabEx::TNoteTabEx(QWidget* parent) : QTabBar(parent) {
    // Stops clicks and the Tab key from focusing the strip; a direct setFocus still can, and
    // focusInEvent passes that on.
    setFocusPolicy(Qt::NoFocus);
    setDrawBase(false);
    setExpanding(false);
    setUsesScrollButtons(true);
}

int TNoteTabEx::Add(const std::string& text) { return addTab(platform::toQt(text)); }

QFont TNoteTabEx::SelectedFont() const {
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    return bold;
}

QSize TNoteTabEx::tabSizeHint(int index) const {
    // Qt sizes the tab for the normal font; the bold text is wider by the
    // difference of the two advances.
    QSize size = QTabBar::tabSizeHint(index);
    const QString text = tabText(index);
    const int extra =
        QFontMetrics(SelectedFont()).horizontalAdvance(text) - QFontMetrics(font()).horizontalAdvance(text);
    if (extra > 0) size.rwidth() += extra;
    return size;
}

// With the full width as minimum, tabs that do not fit bring up the scroll buttons instead of
// shrinking.
QSize TNoteTabEx::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void TNoteTabEx::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int current = currentIndex();
    // The selected tab last, so that its shape overlaps its neighbours as the
    // style draws it.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count(); ++i) {
            // With tab 1 of three selected, the order is 0, 2, then 1.
            if ((i == current) != (pass == 1)) continue;
            QStyleOptionTab option;
            initStyleOption(&option, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            painter.setFont(i == current ? SelectedFont() : font());
            // initStyleOption filled in the normal font's metrics, which would not match bold
            // text.
            option.fontMetrics = QFontMetrics(painter.font());
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
        }
}

void TNoteTabEx::focusInEvent(QFocusEvent* event) {
    QTabBar::focusInEvent(event);
    if (QWidget* holder = parentWidget()) holder->setFocus(event->reason());
}

// With an average width of 7, 10 units are 17.5 and round to 18 pixels.
int LayoutUnitsX(const QFont& font, int units) {
    return static_cast<int>(std::lround(units * QFontMetrics(font).averageCharWidth() / 4.0));
}

int LayoutUnitsY(const QFont& font, int units) {
    return static_cast<int>(std::lround(units * QFontMetrics(font).height() / 8.0));
}

// Position and size are rounded separately: at average width 7, left 2 and width 2 end at 4 + 4 =
// 8, though 4 units alone give 7.
QRect LayoutRect(const QFont& font, int left, int top, int width, int height) {
    return QRect(LayoutUnitsX(font, left), LayoutUnitsY(font, top), LayoutUnitsX(font, width),
                 LayoutUnitsY(font, height));
}

}  // namespace tkl::owl
