#pragma once
// platform::DC: the device context every drawer of the program draws on.
//
// It stands in for a Windows GDI device context and keeps its rules, so that
// drawers can keep the arithmetic they are written with:
// - coordinates are integer logical units; the map mode says what a unit is
//   (MM_TEXT: a device pixel, y down; MM_LOMETRIC: 0.1 mm, y up; MM_HIMETRIC:
//   0.01 mm, y up), the window origin is the logical point that lands on the
//   viewport origin, a device point;
// - one pen, one brush and one font are selected at a time. Selecting returns the
//   description that was selected before, so a caller puts it back by selecting
//   that again (there are no object handles to delete);
// - SaveDC / RestoreDC keep the whole state: map mode, origins, selected pen,
//   brush and font, colours, background and text modes, raster operation, clip;
// - colours may be system colours (0x80000000 + index), resolved when drawn
//   (see DCColours.h).
//
// Implementations: QtDC (platform/gui, over a QPainter: widget, image, printer,
// PDF) and RecordingDC (keeps a list of the calls, for tests). A TWorldDC of the
// drawers forwards every call to the DC it wraps.

#include "platform/DCTypes.h"
#include "platform/Region.h"

#include <span>
#include <string_view>

namespace platform {

// Metrics of the selected font, in logical units.
struct TextMetrics {
    int height = 0;           // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;  // cell height minus character height
    int aveCharWidth = 0;
};

class DC {
public:
    virtual ~DC() = default;
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    // State. SaveDC returns the saved level (1 for the first); RestoreDC(n) goes
    // back to level n (n > 0) or to the n-th last save (n < 0; -1 the last), and
    // forgets that level and those saved after it. false on a level that is not saved.
    virtual int SaveDC() = 0;
    virtual bool RestoreDC(int level) = 0;
    virtual int GetDeviceCaps(int index) const = 0;

    // Mapping. Setters return the previous value.
    virtual int SetMapMode(int mode) = 0;
    virtual int GetMapMode() const = 0;
    virtual Point SetWindowOrg(Point origin) = 0;
    virtual Point GetWindowOrg() const = 0;
    virtual Point SetViewportOrg(Point origin) = 0;
    virtual Point OffsetViewportOrg(Point delta) = 0;
    virtual Point GetViewportOrg() const = 0;
    // Extents as GDI reports them for the fixed map modes: the viewport extent over
    // the window extent is device units per logical unit, negative along y when
    // logical y grows upwards.
    virtual Size GetWindowExt() const = 0;
    virtual Size GetViewportExt() const = 0;
    // Convert in place, rounding to the nearest unit.
    virtual void DPtoLP(std::span<Point> points) const = 0;
    virtual void LPtoDP(std::span<Point> points) const = 0;

    // Drawing objects: each returns what was selected before.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;
    virtual const Pen& GetPen() const = 0;
    virtual const Brush& GetBrush() const = 0;
    virtual const Font& GetFont() const = 0;

    // Attributes: setters return the previous value.
    virtual Colour SetTextColor(Colour colour) = 0;
    virtual Colour GetTextColor() const = 0;
    virtual Colour SetBkColor(Colour colour) = 0;
    virtual Colour GetBkColor() const = 0;
    // TRANSPARENT or OPAQUE: whether the gaps of hatches, of dashed lines and the
    // cells of text are filled with the background colour.
    virtual int SetBkMode(int mode) = 0;
    virtual int GetBkMode() const = 0;
    // TA_LEFT / TA_CENTER / TA_RIGHT combined with TA_TOP / TA_BASELINE / TA_BOTTOM.
    virtual unsigned SetTextAlign(unsigned flags) = 0;
    virtual unsigned GetTextAlign() const = 0;
    virtual int SetROP2(int rop) = 0;
    virtual int GetROP2() const = 0;
    virtual int SetPolyFillMode(int mode) = 0;
    virtual int GetPolyFillMode() const = 0;

    // Clipping, in logical units; the clip is kept in device units, so it stays
    // where it is when the mapping changes afterwards.
    virtual void IntersectClipRect(const Rect& rect) = 0;
    virtual void SelectClipRect(const Rect* rect) = 0;  // nullptr: no clip
    virtual Rect GetClipBox() const = 0;

    // Drawing, in logical units, with the selected pen and brush. Rectangle and
    // Ellipse take the bounding box; FillRect fills without outline and leaves
    // the selected brush alone. Each returns whether it drew.
    virtual Point MoveTo(Point p) = 0;  // returns the previous current position
    virtual Point GetCurrentPosition() const = 0;
    virtual bool LineTo(Point p) = 0;
    virtual bool Polyline(std::span<const Point> points) = 0;
    virtual bool Polygon(std::span<const Point> points) = 0;
    virtual bool Rectangle(const Rect& rect) = 0;
    virtual bool Ellipse(const Rect& rect) = 0;
    virtual bool FillRect(const Rect& rect, const Brush& brush) = 0;
    // Regions (logical units): PaintRgn fills the region with the selected brush;
    // FrameRgn draws a border of the brush along the region's edges, width w and
    // height h logical units, inside the region. Neither uses the pen.
    virtual bool PaintRgn(const Region& region) = 0;
    virtual bool FrameRgn(const Region& region, const Brush& brush, int w, int h) = 0;

    // Text (Windows-1252) with the selected font, text colour, alignment and
    // background mode, at a logical point.
    virtual bool TextOut(Point p, std::string_view text) = 0;
    // The same for text holding characters that Windows-1252 lacks (the infinity
    // sign of a straight's radius), as UTF-16.
    virtual bool TextOutW(Point p, std::u16string_view text) = 0;
    // Width and height of the unturned text in logical units.
    virtual Size GetTextExtent(std::string_view text) const = 0;
    virtual TextMetrics GetTextMetrics() const = 0;

protected:
    DC() = default;
};

}  // namespace platform
