#pragma once
// QtDC: platform::DC over a QPainter, for widgets, images, printers and PDF.
//
// Logical coordinates are mapped to the painter's coordinates (device pixels of
// the paint device) by the DC's map mode, origins and the device resolution
// (LOGPIXELSX/Y = the device's logical dpi), then drawn with antialiasing:
// - a cosmetic pen (pen type PS_COSMETIC) is one device pixel wide and lies on
//   whole pixels, so thin lines stay crisp; a geometric pen is its width in
//   logical units wide, at least one pixel, with the end cap and join of its style;
// - dash patterns of user-styled pens are logical units, those of the predefined
//   kinds are given in DCTypes.h;
// - R2_NOT inverts the pixels under lines and shapes without antialiasing, so
//   drawing the same figure twice restores the picture (on raster devices:
//   widgets and images; printers ignore it);
// - text: see platform::Font for escapement and alignment. A positive escapement
//   turns text counter-clockwise as seen, in MM_TEXT and in the y-up modes alike
//   (checked by tests that render to a QImage).

#include "platform/DCBase.h"
#include "platform/DCColours.h"

#include <QFont>
#include <QPainter>
#include <QRegion>

#include <memory>
#include <optional>

class QPaintDevice;

namespace platform {

// How a paint device is seen as a DC: pixels, dpi, and technology (printer for
// QPrinter and QPdfWriter, display otherwise) unless technology is given (>= 0).
DeviceInfo describeDevice(const QPaintDevice& device, int technology = -1);

// Qt colour of a DC colour (system colours resolved).
QColor toQColor(Colour colour);

class QtDC : public DCBase {
public:
    // On a painter that is already active (a paint event, a printer page); the
    // painter is not owned and keeps its own transform and clip as the base.
    explicit QtDC(QPainter& painter, int technology = -1);
    // Opens its own painter on the device and ends it when destroyed.
    explicit QtDC(QPaintDevice& device, int technology = -1);
    ~QtDC() override;

    QPainter& painter() { return *painter_; }

    bool Polyline(std::span<const Point> points) override;
    bool Polygon(std::span<const Point> points) override;
    bool Rectangle(const Rect& rect) override;
    bool Ellipse(const Rect& rect) override;
    bool FillRect(const Rect& rect, const Brush& brush) override;
    bool PaintRgn(const Region& region) override;
    bool FrameRgn(const Region& region, const Brush& brush, int w, int h) override;
    bool TextOut(Point p, std::string_view text) override;
    bool TextOutW(Point p, std::u16string_view text) override;
    Size GetTextExtent(std::string_view text) const override;
    TextMetrics GetTextMetrics() const override;

protected:
    void stateChanged() override { clipDirty_ = true; }

private:
    void init();
    void applyClip();
    bool drawText(Point p, const QString& text);
    bool prepareStroke(QPen& pen, bool& snap) const;
    void fillPath(const QPainterPath& path, const Brush& brush);
    void strokePolyline(std::span<const Point> points, bool closed);
    const QFont& qfont() const;
    QRectF deviceRect(const Rect& rect) const;
    QPainterPath regionPath(const Region& region) const;

    std::unique_ptr<QPainter> owned_;
    QPainter* painter_ = nullptr;
    // The painter's own scale when the DC was made (1 for an unscaled painter).
    double baseScale_ = 1;
    bool baseClipping_ = false;
    QRegion baseClip_;
    bool clipDirty_ = true;
    // The clip last given to the painter, once one was.
    bool clipApplied_ = false;
    std::optional<DeviceBox> appliedClip_;
    bool rasterOps_ = false;
    mutable bool fontValid_ = false;
    mutable Font fontKey_;
    mutable double fontScale_ = 0;
    mutable QFont qfont_;
};

// Makes system colours (0x80000000 + index) follow the application's palette.
// Call once after the QApplication exists.
void installPaletteSystemColours();

}  // namespace platform
