/*
 * Keeps a list of the calls made on a device context, so that drawing code can be checked without
 * a real device. State changes run in DCBase first and are then recorded; drawing calls are only
 * recorded. Both pass through record, which copies the current pen, brush, font, colours and modes
 * into the entry, so each entry can be read alone. The list can then be filtered by kind or turned
 * into text, and text measurements come from fixed proportions of the font height, not from a real
 * font.
 */
#include "platform/RecordingDC.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace platform {

using Kind = RecordedCall::Kind;

// Decides what drawingCalls keeps and whether describe leaves out the value. Moves, selections and
// clip changes fall to the default, so a new drawing kind must be added here.
bool RecordedCall::isDrawing() const {
    switch (kind) {
        case Kind::LineTo:
        case Kind::Polyline:
        case Kind::Polygon:
        case Kind::Rectangle:
        case Kind::Ellipse:
        case Kind::FillRect:
        case Kind::PaintRgn:
        case Kind::FrameRgn:
        case Kind::TextOut: return true;
        case Kind::TextOutW: return true;
        default: return false;
    }
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::SaveDC: return "SaveDC";
        case Kind::RestoreDC: return "RestoreDC";
        case Kind::SetMapMode: return "SetMapMode";
        case Kind::SetWindowOrg: return "SetWindowOrg";
        case Kind::SetViewportOrg: return "SetViewportOrg";
        case Kind::SelectPen: return "SelectPen";
        case Kind::SelectBrush: return "SelectBrush";
        case Kind::SelectFont: return "SelectFont";
        case Kind::SetTextColor: return "SetTextColor";
        case Kind::SetBkColor: return "SetBkColor";
        case Kind::SetBkMode: return "SetBkMode";
        case Kind::SetTextAlign: return "SetTextAlign";
        case Kind::SetROP2: return "SetROP2";
        case Kind::SetPolyFillMode: return "SetPolyFillMode";
        case Kind::IntersectClipRect: return "IntersectClipRect";
        case Kind::SelectClipRect: return "SelectClipRect";
        case Kind::MoveTo: return "MoveTo";
        case Kind::LineTo: return "LineTo";
        case Kind::Polyline: return "Polyline";
        case Kind::Polygon: return "Polygon";
        case Kind::Rectangle: return "Rectangle";
        case Kind::Ellipse: return "Ellipse";
        case Kind::FillRect: return "FillRect";
        case Kind::TextOut: return "TextOut";
        case Kind::PaintRgn: return "PaintRgn";
        case Kind::FrameRgn: return "FrameRgn";
        case Kind::TextOutW: return "TextOutW";
    }
    // Reached only by a value that has no case above.
    return "?";
}

std::string describe(const RecordedCall& call) {
    std::string s = kindName(call.kind);
    // Holds one formatted piece at a time; snprintf cuts a piece at 63 characters. Text of a
    // TextOut is appended to the string directly, so it has no such limit.
    char buf[64];
    // Kinds whose arguments are points print no value: a move to 3,4 gives "MoveTo (3,4)", while
    // SetBkMode(1) gives "SetBkMode 1".
    if (!call.isDrawing() && call.kind != Kind::MoveTo && call.kind != Kind::SetWindowOrg &&
        call.kind != Kind::SetViewportOrg) {
        std::snprintf(buf, sizeof buf, " %lld", call.value);
        s += buf;
    }
    for (const Point& p : call.points) {
        std::snprintf(buf, sizeof buf, " (%d,%d)", p.x, p.y);
        s += buf;
    }
    for (const auto& polygon : call.polygons) {
        s += " [";
        for (const Point& p : polygon) {
            std::snprintf(buf, sizeof buf, " (%d,%d)", p.x, p.y);
            s += buf;
        }
        s += " ]";
    }
    if (call.kind == Kind::FrameRgn) {
        std::snprintf(buf, sizeof buf, " frame=%dx%d colour=0x%06X", call.frameSize.cx, call.frameSize.cy,
                      call.brush.colour);
        s += buf;
    }
    if (call.kind == Kind::TextOutW) {
        // Readable in a test's failure report: ASCII as it is, the rest as \uXXXX.
        s += " L\"";
        for (char16_t c : call.wideText) {
            if (c >= 0x20 && c < 0x7F) {
                s += static_cast<char>(c);
            } else {
                std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
                s += buf;
            }
        }
        s += "\"";
    }
    if (call.kind == Kind::TextOut || call.kind == Kind::TextOutW) {
        if (call.kind == Kind::TextOut) s += " \"" + call.text + "\"";
        std::snprintf(buf, sizeof buf, " align=%u esc=%d h=%d", call.textAlign, call.font.escapement,
                      call.font.height);
        s += buf;
    }
    if (call.kind == Kind::SelectPen) {
        std::snprintf(buf, sizeof buf, " style=0x%X width=%d colour=0x%06X dashes=%zu", call.pen.style,
                      call.pen.width, call.pen.colour, call.pen.dashes.size());
        s += buf;
    }
    return s;
}

std::ostream& operator<<(std::ostream& out, const RecordedCall& call) { return out << describe(call); }

namespace {

// Only the pixel size is set; the other fields keep the defaults of DeviceInfo.
DeviceInfo defaultDevice() {
    DeviceInfo d;
    d.widthPixels = 1000;
    d.heightPixels = 800;
    return d;
}

}  // namespace

RecordingDC::RecordingDC() : DCBase(defaultDevice()) {}

RecordingDC::RecordingDC(const DeviceInfo& device) : DCBase(device) {}

// Returns copies in call order, which later recording does not change.
std::vector<RecordedCall> RecordingDC::drawingCalls() const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls_)
        if (c.isDrawing()) out.push_back(c);
    return out;
}

std::vector<RecordedCall> RecordingDC::callsOf(Kind kind) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::string RecordingDC::describeAll() const {
    std::string s;
    for (const RecordedCall& c : calls_) s += describe(c) + "\n";
    return s;
}

// Appends an entry with a snapshot of the state as it is now, so a setter must call DCBase before
// this. Origins and clipping are not in the snapshot; they appear only in the entries of their own
// calls. The returned reference lets the caller add points or text, and holds only until the next
// record, which may move the vector's storage.
RecordedCall& RecordingDC::record(Kind kind, long long value) {
    RecordedCall c;
    c.kind = kind;
    c.value = value;
    const DCState& st = state();
    c.pen = st.pen;
    c.brush = st.brush;
    c.font = st.font;
    c.textColour = st.textColour;
    c.bkColour = st.bkColour;
    c.bkMode = st.bkMode;
    c.textAlign = st.textAlign;
    c.rop2 = st.rop2;
    c.mapMode = st.mapMode;
    calls_.push_back(std::move(c));
    return calls_.back();
}

int RecordingDC::SaveDC() {
    const int level = DCBase::SaveDC();
    record(Kind::SaveDC, level);
    return level;
}

// Recorded even when the restore fails: the entry holds the level asked for, and success shows
// only in the return value. The snapshot is taken after the restore.
bool RecordingDC::RestoreDC(int level) {
    const bool ok = DCBase::RestoreDC(level);
    record(Kind::RestoreDC, level);
    return ok;
}

int RecordingDC::SetMapMode(int mode) {
    const int old = DCBase::SetMapMode(mode);
    record(Kind::SetMapMode, mode);
    return old;
}

Point RecordingDC::SetWindowOrg(Point origin) {
    const Point old = DCBase::SetWindowOrg(origin);
    record(Kind::SetWindowOrg).points = {origin};
    return old;
}

Point RecordingDC::SetViewportOrg(Point origin) {
    const Point old = DCBase::SetViewportOrg(origin);
    record(Kind::SetViewportOrg).points = {origin};
    return old;
}

// The new pen needs no argument of its own in the entry: DCBase has already selected it, so the
// snapshot holds it. Brush and font work the same way.
Pen RecordingDC::SelectPen(const Pen& pen) {
    Pen old = DCBase::SelectPen(pen);
    record(Kind::SelectPen);
    return old;
}

Brush RecordingDC::SelectBrush(const Brush& brush) {
    const Brush old = DCBase::SelectBrush(brush);
    record(Kind::SelectBrush);
    return old;
}

Font RecordingDC::SelectFont(const Font& font) {
    Font old = DCBase::SelectFont(font);
    record(Kind::SelectFont);
    return old;
}

Colour RecordingDC::SetTextColor(Colour colour) {
    const Colour old = DCBase::SetTextColor(colour);
    record(Kind::SetTextColor, colour);
    return old;
}

Colour RecordingDC::SetBkColor(Colour colour) {
    const Colour old = DCBase::SetBkColor(colour);
    record(Kind::SetBkColor, colour);
    return old;
}

int RecordingDC::SetBkMode(int mode) {
    const int old = DCBase::SetBkMode(mode);
    record(Kind::SetBkMode, mode);
    return old;
}

unsigned RecordingDC::SetTextAlign(unsigned flags) {
    const unsigned old = DCBase::SetTextAlign(flags);
    record(Kind::SetTextAlign, flags);
    return old;
}

int RecordingDC::SetROP2(int rop) {
    const int old = DCBase::SetROP2(rop);
    record(Kind::SetROP2, rop);
    return old;
}

int RecordingDC::SetPolyFillMode(int mode) {
    const int old = DCBase::SetPolyFillMode(mode);
    record(Kind::SetPolyFillMode, mode);
    return old;
}

// Stores the corners passed in, not the clip area that results.
void RecordingDC::IntersectClipRect(const Rect& rect) {
    DCBase::IntersectClipRect(rect);
    record(Kind::IntersectClipRect).points = {Point{rect.left, rect.top}, Point{rect.right, rect.bottom}};
}

void RecordingDC::SelectClipRect(const Rect* rect) {
    DCBase::SelectClipRect(rect);
    // The value tells a null rectangle (0, no points) from a given one (1, two corners).
    RecordedCall& c = record(Kind::SelectClipRect, rect ? 1 : 0);
    if (rect) c.points = {Point{rect->left, rect->top}, Point{rect->right, rect->bottom}};
}

Point RecordingDC::MoveTo(Point p) {
    const Point old = DCBase::MoveTo(p);
    record(Kind::MoveTo).points = {p};
    return old;
}

bool RecordingDC::LineTo(Point p) {
    // Recorded before the move, while the current position is still the start of the line: after
    // MoveTo 10,10, a LineTo 50,10 holds both ends.
    record(Kind::LineTo).points = {GetCurrentPosition(), p};
    // The base version is called so that no extra MoveTo entry appears.
    DCBase::MoveTo(p);
    return true;
}

bool RecordingDC::Polyline(std::span<const Point> points) {
    // Too few points return false and leave no entry.
    if (points.size() < 2) return false;
    record(Kind::Polyline).points.assign(points.begin(), points.end());
    return true;
}

bool RecordingDC::Polygon(std::span<const Point> points) {
    if (points.size() < 2) return false;
    record(Kind::Polygon).points.assign(points.begin(), points.end());
    return true;
}

bool RecordingDC::Rectangle(const Rect& rect) {
    record(Kind::Rectangle).points = {Point{rect.left, rect.top}, Point{rect.right, rect.bottom}};
    return true;
}

bool RecordingDC::Ellipse(const Rect& rect) {
    record(Kind::Ellipse).points = {Point{rect.left, rect.top}, Point{rect.right, rect.bottom}};
    return true;
}

bool RecordingDC::FillRect(const Rect& rect, const Brush& brush) {
    RecordedCall& c = record(Kind::FillRect);
    c.points = {Point{rect.left, rect.top}, Point{rect.right, rect.bottom}};
    // Replaces the selected brush from the snapshot, since this call fills with the brush it is
    // given.
    c.brush = brush;
    return true;
}

bool RecordingDC::PaintRgn(const Region& region) {
    // An empty region returns false and leaves no entry.
    if (region.IsEmpty()) return false;
    record(Kind::PaintRgn).polygons = region.Polygons();
    return true;
}

bool RecordingDC::FrameRgn(const Region& region, const Brush& brush, int w, int h) {
    if (region.IsEmpty()) return false;
    RecordedCall& c = record(Kind::FrameRgn);
    c.polygons = region.Polygons();
    c.brush = brush;
    c.frameSize = Size{w, h};
    return true;
}

// Copies the text, so the caller's buffer may go afterwards. The current position does not change,
// whatever the alignment.
bool RecordingDC::TextOut(Point p, std::string_view text) {
    RecordedCall& c = record(Kind::TextOut);
    c.points = {p};
    c.text.assign(text);
    return true;
}

bool RecordingDC::TextOutW(Point p, std::u16string_view text) {
    RecordedCall& c = record(Kind::TextOutW);
    c.points = {p};
    c.wideText.assign(text);
    return true;
}

namespace {

struct FixedMetrics {
    int charHeight;
    int cell;
};

// A positive height is the whole cell, a negative one the characters without internal leading, as
// in Windows fonts. Thus 24 and -20 both give characters of 20 in a cell of 24; 0 counts as
// characters of 16, with a cell of 19.
FixedMetrics fixedMetrics(const Font& font) {
    const int h = font.height == 0 ? 16 : std::abs(font.height);
    if (font.height > 0) return FixedMetrics{h * 5 / 6, h};
    return FixedMetrics{h, h * 6 / 5};
}

}  // namespace

Size RecordingDC::GetTextExtent(std::string_view text) const {
    const FixedMetrics m = fixedMetrics(GetFont());
    // Every byte is half the character height wide. Multiplying before halving rounds once for the
    // whole text: 3 bytes at height 15 give 22, not 21. Empty text has width 0 but the full cell
    // height.
    return Size{static_cast<int>(text.size()) * m.charHeight / 2, m.cell};
}

TextMetrics RecordingDC::GetTextMetrics() const {
    const FixedMetrics m = fixedMetrics(GetFont());
    TextMetrics t;
    t.height = m.cell;
    t.ascent = m.cell * 4 / 5;
    // Taken by subtraction, so that ascent and descent add up to the height despite rounding: a
    // cell of 24 gives 19 and 5.
    t.descent = m.cell - t.ascent;
    t.internalLeading = m.cell - m.charHeight;
    t.aveCharWidth = m.charHeight / 2;
    return t;
}

}  // namespace platform
