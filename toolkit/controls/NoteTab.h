#pragma once
// TNoteTabEx: the tab strip of the views that switch their content by tab (the
// typical-section parameter view, the cross-section data view). It never keeps
// the keyboard focus itself: a click or a focus change hands the focus to the
// window that holds the strip, which decides where it goes. The selected tab's
// text is drawn bold, and every tab is as wide as its bold text needs, so the
// strip does not jump when the selection moves.
//
// Layout units: the views lay their controls out in units of the message font,
// a quarter of its average character width across and an eighth of its height
// down, so that a larger font gives larger controls.

#include <QFont>
#include <QRect>
#include <QTabBar>

#include <string>

namespace tkl::owl {

class TNoteTabEx : public QTabBar {
public:
    explicit TNoteTabEx(QWidget* parent = nullptr);

    // Adds a tab (Windows-1252 text); returns its index.
    int Add(const std::string& text);
    // The selected tab's index, -1 when there is none.
    int GetSel() const { return currentIndex(); }
    // Selects a tab; the selection-change signal fires as for a click.
    void SetSel(int index) { setCurrentIndex(index); }
    // The bold font of the selected tab: the strip's font, weight 700.
    QFont SelectedFont() const;

    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

// Pixels of layout units in a font.
int LayoutUnitsX(const QFont& font, int units);
int LayoutUnitsY(const QFont& font, int units);
// A rectangle given in layout units (left, top, width, height), in pixels.
QRect LayoutRect(const QFont& font, int left, int top, int width, int height);

}  // namespace tkl::owl
