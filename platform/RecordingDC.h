#pragma once
// RecordingDC: a device context that draws nothing and keeps a list of the calls
// made on it, with the logical coordinates and the drawing state in force, so
// tests can check what a drawer did. Mapping, save/restore and clipping work as
// on a real device (DCBase). Text is measured with a fixed rule: a character is
// half the character height wide, and the cell is 6/5 of the character height.

#include "platform/DCBase.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

struct RecordedCall {
    enum class Kind {
        SaveDC,
        RestoreDC,
        SetMapMode,
        SetWindowOrg,
        SetViewportOrg,
        SelectPen,
        SelectBrush,
        SelectFont,
        SetTextColor,
        SetBkColor,
        SetBkMode,
        SetTextAlign,
        SetROP2,
        SetPolyFillMode,
        IntersectClipRect,
        SelectClipRect,
        MoveTo,
        LineTo,
        Polyline,
        Polygon,
        Rectangle,
        Ellipse,
        FillRect,
        TextOut,
        PaintRgn,
        FrameRgn,
        TextOutW,
    };

    Kind kind = Kind::Polyline;
    // Logical points of drawing calls (two corners for rectangles and ellipses),
    // the point of MoveTo/SetWindowOrg/SetViewportOrg/TextOut.
    std::vector<Point> points;
    std::string text;  // TextOut
    // PaintRgn and FrameRgn: the region's polygons; FrameRgn: the frame's width
    // and height in frameSize and its brush in brush.
    std::vector<std::vector<Point>> polygons;
    Size frameSize;
    std::u16string wideText;  // TextOutW
    // The value set by Set... calls and RestoreDC; the level returned by SaveDC.
    long long value = 0;

    // The state when the call was made (after it, for Select/Set calls).
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = 0;
    Colour bkColour = 0;
    int bkMode = 0;
    unsigned textAlign = 0;
    int rop2 = 0;
    int mapMode = 0;

    bool isDrawing() const;
};

const char* kindName(RecordedCall::Kind kind);
std::string describe(const RecordedCall& call);
std::ostream& operator<<(std::ostream& out, const RecordedCall& call);

class RecordingDC : public DCBase {
public:
    // A 1000 x 800 pixel display of 96 dots per inch unless told otherwise.
    RecordingDC();
    explicit RecordingDC(const DeviceInfo& device);

    const std::vector<RecordedCall>& calls() const { return calls_; }
    // Only the calls that draw (lines, shapes, fills, text).
    std::vector<RecordedCall> drawingCalls() const;
    std::vector<RecordedCall> callsOf(RecordedCall::Kind kind) const;
    void clear() { calls_.clear(); }
    // One call a line, for failure messages.
    std::string describeAll() const;

    int SaveDC() override;
    bool RestoreDC(int level) override;
    int SetMapMode(int mode) override;
    Point SetWindowOrg(Point origin) override;
    Point SetViewportOrg(Point origin) override;
    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    Colour SetTextColor(Colour colour) override;
    Colour SetBkColor(Colour colour) override;
    int SetBkMode(int mode) override;
    unsigned SetTextAlign(unsigned flags) override;
    int SetROP2(int rop) override;
    int SetPolyFillMode(int mode) override;
    void IntersectClipRect(const Rect& rect) override;
    void SelectClipRect(const Rect* rect) override;

    Point MoveTo(Point p) override;
    bool LineTo(Point p) override;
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

private:
    RecordedCall& record(RecordedCall::Kind kind, long long value = 0);

    std::vector<RecordedCall> calls_;
};

}  // namespace platform
