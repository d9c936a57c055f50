#pragma once
// Owner-drawn buttons that look like the system's own whatever they show inside.
// ThemeButton draws the style's push-button frame and leaves the inside to a
// derived class (the colour, pen, fill and font samples of the attribute
// dialogs); ToolButton is a flat tool-bar button showing a bitmap. Both light up
// while the pointer is over them.

#include "toolkit/controls/OwnerDraw.h"

#include <QPixmap>
#include <QPushButton>

#include <string>

class QPainter;

namespace tkl::owl {

// The theme part a button is drawn as: class, part and state (1 normal, 2 hot,
// 3 pressed, 4 disabled, 5 defaulted).
struct ThemePart {
    std::string themeClass;
    int part = 1;
    int state = 1;
};

class ThemeButton : public QPushButton {
public:
    ThemeButton(QWidget* parent, int id);

    bool IsHot() const { return hot_; }

    // The drawing state of the button now (selected, disabled, focus, default).
    unsigned ItemState() const;

    virtual ThemePart GetThemePart(unsigned itemState) const;
    virtual void DrawContent(QPainter& painter, const QRect& content, unsigned itemState);
    virtual void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Draws the frame of the part; returns the rectangle inside it.
    virtual QRect DrawFrame(QPainter& painter, const ThemePart& part, unsigned itemState);

private:
    void SetHot(bool hot);
    bool hot_ = false;
};

class ToolButton : public ThemeButton {
public:
    // Light grey (192, 192, 192) in the bitmap is transparent.
    ToolButton(QWidget* parent, int id, const QImage& bitmap, const std::string& caption, int x, int y, int width,
               int height, bool isDefault = false);

    ThemePart GetThemePart(unsigned itemState) const override;
    void DrawContent(QPainter& painter, const QRect& content, unsigned itemState) override;

    const QPixmap& Bitmap() const { return bitmap_; }

protected:
    QRect DrawFrame(QPainter& painter, const ThemePart& part, unsigned itemState) override;

private:
    QPixmap bitmap_;
};

}  // namespace tkl::owl
