/*
 * Keeps the state and the coordinate mapping of a device context, while the drawing itself is left
 * to derived classes. Everything that SaveDC must preserve sits in one value, state_, which is
 * copied to and from a stack. The scale factors are not part of it: they follow from the map mode
 * and the device's resolution, so updateScale has to run whenever either changes, and before
 * stateChanged is called.
 */
#include "platform/DCBase.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int roundToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::lround(v));
}

// Logical units per inch of the fixed metric modes.
int unitsPerInch(int mapMode) {
    // An inch is 25.4 mm, hence 254 units of 0.1 mm. The 0 for other modes tells callers to use a
    // scale of one and must not be divided by.
    switch (mapMode) {
        case MM_LOMETRIC: return 254;
        case MM_HIMETRIC: return 2540;
        default: return 0;
    }
}

}  // namespace

DCBase::DCBase(const DeviceInfo& device) : device_(device) { updateScale(); }

void DCBase::setDevice(const DeviceInfo& device) {
    device_ = device;
    updateScale();
}

void DCBase::updateScale() {
    const int upi = unitsPerInch(state_.mapMode);
    if (upi == 0) {
        scaleX_ = 1;
        scaleY_ = 1;
    } else {
        // Device pixels per logical unit: 96 dpi in MM_LOMETRIC gives 96 / 254, about 0.378. The
        // lower limit of 1 keeps the scale from becoming zero, which could not be inverted.
        scaleX_ = static_cast<double>(std::max(device_.dpiX, 1)) / upi;
        scaleY_ = -static_cast<double>(std::max(device_.dpiY, 1)) / upi;
    }
}

int DCBase::SaveDC() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DCBase::RestoreDC(int level) {
    const int depth = static_cast<int>(saved_.size());
    // A negative level counts back from the top of the stack: with three saved states, -1 gives 3
    // and -3 gives 1.
    const int target = level < 0 ? depth + level + 1 : level;
    if (target < 1 || target > depth || level == 0) return false;
    state_ = saved_[static_cast<std::size_t>(target - 1)];
    // The state is copied out first, since this drops its entry together with the later ones. The
    // scale is then worked out again because the restored map mode may differ.
    saved_.resize(static_cast<std::size_t>(target - 1));
    updateScale();
    stateChanged();
    return true;
}

int DCBase::GetDeviceCaps(int index) const {
    switch (index) {
        case TECHNOLOGY: return device_.technology;
        // Millimetres from pixels: 960 pixels at 96 dpi give 254.
        case HORZSIZE: return roundToInt(device_.widthPixels * 25.4 / std::max(device_.dpiX, 1));
        case VERTSIZE: return roundToInt(device_.heightPixels * 25.4 / std::max(device_.dpiY, 1));
        case HORZRES: return device_.widthPixels;
        case VERTRES: return device_.heightPixels;
        case BITSPIXEL: return device_.bitsPixel;
        case LOGPIXELSX: return device_.dpiX;
        case LOGPIXELSY: return device_.dpiY;
        // A physical size of 0 counts as not given, and the size in pixels is reported instead.
        case PHYSICALWIDTH: return device_.physicalWidth ? device_.physicalWidth : device_.widthPixels;
        case PHYSICALHEIGHT: return device_.physicalHeight ? device_.physicalHeight : device_.heightPixels;
        case PHYSICALOFFSETX: return device_.physicalOffsetX;
        case PHYSICALOFFSETY: return device_.physicalOffsetY;
        default: return 0;
    }
}

int DCBase::SetMapMode(int mode) {
    const int old = state_.mapMode;
    // An unsupported mode leaves the state untouched and returns 0 instead of the previous mode.
    if (mode != MM_TEXT && mode != MM_LOMETRIC && mode != MM_HIMETRIC) return 0;
    state_.mapMode = mode;
    updateScale();
    stateChanged();
    return old;
}

Point DCBase::SetWindowOrg(Point origin) {
    return replaceState(state_.windowOrg, origin);
}

Point DCBase::SetViewportOrg(Point origin) {
    return replaceState(state_.viewportOrg, origin);
}

Point DCBase::OffsetViewportOrg(Point delta) {
    const Point from = state_.viewportOrg;
    return replaceState(state_.viewportOrg, Point{from.x + delta.x, from.y + delta.y});
}

Size DCBase::GetWindowExt() const {
    const int upi = unitsPerInch(state_.mapMode);
    if (upi == 0) return Size{1, 1};
    return Size{upi, upi};
}

Size DCBase::GetViewportExt() const {
    if (unitsPerInch(state_.mapMode) == 0) return Size{1, 1};
    // Divided by the window extent, this gives the same ratio as the scale factors for a positive
    // resolution, for instance 96 over 254 along x.
    return Size{device_.dpiX, -device_.dpiY};
}

void DCBase::DPtoLP(std::span<Point> points) const {
    for (Point& p : points) p = Point{roundToInt(toLogicalX(p.x)), roundToInt(toLogicalY(p.y))};
}

void DCBase::LPtoDP(std::span<Point> points) const {
    // Each conversion rounds, so going there and back need not return the same point: with both
    // origins at 0, logical x = 1 in MM_LOMETRIC at 96 dpi becomes pixel 0, and that converts back
    // to 0.
    for (Point& p : points) p = Point{roundToInt(toDeviceX(p.x)), roundToInt(toDeviceY(p.y))};
}

Pen DCBase::SelectPen(const Pen& pen) {
    return replaceState(state_.pen, pen);
}

Brush DCBase::SelectBrush(const Brush& brush) {
    return replaceState(state_.brush, brush);
}

Font DCBase::SelectFont(const Font& font) {
    return replaceState(state_.font, font);
}

Colour DCBase::SetTextColor(Colour colour) {
    return replaceState(state_.textColour, colour);
}

Colour DCBase::SetBkColor(Colour colour) {
    return replaceState(state_.bkColour, colour);
}

int DCBase::SetBkMode(int mode) {
    // An unknown mode is refused with 0 and the current one stays in force.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return replaceState(state_.bkMode, mode);
}

unsigned DCBase::SetTextAlign(unsigned flags) {
    return replaceState(state_.textAlign, flags);
}

int DCBase::SetROP2(int rop) {
    if (rop != R2_NOT && rop != R2_COPYPEN) return 0;
    return replaceState(state_.rop2, rop);
}

int DCBase::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return replaceState(state_.polyFillMode, mode);
}

namespace {

// Sorts the corners, since the rectangle's top can land below its bottom on the device when
// logical y grows upwards. The clip arithmetic relies on left <= right and top <= bottom.
DeviceBox normalised(double x0, double y0, double x1, double y1) {
    return DeviceBox{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

void DCBase::IntersectClipRect(const Rect& rect) {
    DeviceBox box = normalised(toDeviceX(rect.left), toDeviceY(rect.top), toDeviceX(rect.right),
                               toDeviceY(rect.bottom));
    if (state_.clip) {
        const DeviceBox& c = *state_.clip;
        box = DeviceBox{std::max(box.left, c.left), std::max(box.top, c.top), std::min(box.right, c.right),
                        std::min(box.bottom, c.bottom)};
        // Boxes that do not meet would come out inverted: 0-10 with 20-30 gives left 20 and right
        // 10. Moving right to 20 makes an empty box, which still counts as a clip and lets nothing
        // through, unlike having no clip.
        if (box.right < box.left) box.right = box.left;
        if (box.bottom < box.top) box.bottom = box.top;
    }
    state_.clip = box;
    stateChanged();
}

void DCBase::SelectClipRect(const Rect* rect) {
    if (!rect) {
        state_.clip.reset();
    } else {
        state_.clip = normalised(toDeviceX(rect->left), toDeviceY(rect->top), toDeviceX(rect->right),
                                 toDeviceY(rect->bottom));
    }
    stateChanged();
}

Rect DCBase::GetClipBox() const {
    // Without a clip the whole device surface is reported.
    const DeviceBox box = state_.clip ? *state_.clip
                                      : DeviceBox{0, 0, static_cast<double>(device_.widthPixels),
                                                  static_cast<double>(device_.heightPixels)};
    // The device's top-left corner gives left and top, as GDI reports it: in the
    // y-up modes top is then the larger y.
    return Rect{roundToInt(toLogicalX(box.left)), roundToInt(toLogicalY(box.top)), roundToInt(toLogicalX(box.right)),
                roundToInt(toLogicalY(box.bottom))};
}

Point DCBase::MoveTo(Point p) {
    const Point old = state_.currentPosition;
    state_.currentPosition = p;
    return old;
}

bool DCBase::LineTo(Point p) {
    // The start must be taken before the current position is overwritten. The position moves to p
    // even when Polyline returns false.
    const Point line[2] = {state_.currentPosition, p};
    state_.currentPosition = p;
    return Polyline(line);
}

}  // namespace platform
