#pragma once
// DCBase: the state half of a device context, shared by every implementation so
// that they all keep the same rules for mapping, selection, save/restore and
// clipping. An implementation supplies the device description and the drawing
// primitives; it reads the state through state() and the mapping helpers.

#include "platform/DC.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

// What a device is: its size, resolution and kind.
struct DeviceInfo {
    int widthPixels = 0;
    int heightPixels = 0;
    int dpiX = 96;
    int dpiY = 96;
    int technology = DT_RASDISPLAY;
    int bitsPixel = 32;
    // Printers: the whole sheet and where the printable area starts on it, in
    // pixels; 0 means the drawable area is the whole sheet.
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

// A rectangle in device units, kept in floating point (the clip).
struct DeviceBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct DCState {
    int mapMode = MM_TEXT;
    Point windowOrg;
    Point viewportOrg;
    Pen pen;  // black cosmetic solid
    Brush brush = Brush::solid(RGB(255, 255, 255));
    Font font;
    Colour textColour = RGB(0, 0, 0);
    Colour bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    unsigned textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    Point currentPosition;
    std::optional<DeviceBox> clip;  // none: the whole device
};

class DCBase : public DC {
public:
    explicit DCBase(const DeviceInfo& device);

    int SaveDC() override;
    bool RestoreDC(int level) override;
    int GetDeviceCaps(int index) const override;

    int SetMapMode(int mode) override;
    int GetMapMode() const override { return state_.mapMode; }
    Point SetWindowOrg(Point origin) override;
    Point GetWindowOrg() const override { return state_.windowOrg; }
    Point SetViewportOrg(Point origin) override;
    Point OffsetViewportOrg(Point delta) override;
    Point GetViewportOrg() const override { return state_.viewportOrg; }
    Size GetWindowExt() const override;
    Size GetViewportExt() const override;
    void DPtoLP(std::span<Point> points) const override;
    void LPtoDP(std::span<Point> points) const override;

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(const Font& font) override;
    const Pen& GetPen() const override { return state_.pen; }
    const Brush& GetBrush() const override { return state_.brush; }
    const Font& GetFont() const override { return state_.font; }

    Colour SetTextColor(Colour colour) override;
    Colour GetTextColor() const override { return state_.textColour; }
    Colour SetBkColor(Colour colour) override;
    Colour GetBkColor() const override { return state_.bkColour; }
    int SetBkMode(int mode) override;
    int GetBkMode() const override { return state_.bkMode; }
    unsigned SetTextAlign(unsigned flags) override;
    unsigned GetTextAlign() const override { return state_.textAlign; }
    int SetROP2(int rop) override;
    int GetROP2() const override { return state_.rop2; }
    int SetPolyFillMode(int mode) override;
    int GetPolyFillMode() const override { return state_.polyFillMode; }

    void IntersectClipRect(const Rect& rect) override;
    void SelectClipRect(const Rect* rect) override;
    Rect GetClipBox() const override;

    Point MoveTo(Point p) override;
    Point GetCurrentPosition() const override { return state_.currentPosition; }
    bool LineTo(Point p) override;

    const DeviceInfo& device() const { return device_; }
    const DCState& state() const { return state_; }

    // Logical to device, not rounded, and back.
    double toDeviceX(double x) const { return (x - state_.windowOrg.x) * scaleX_ + state_.viewportOrg.x; }
    double toDeviceY(double y) const { return (y - state_.windowOrg.y) * scaleY_ + state_.viewportOrg.y; }
    double toLogicalX(double x) const { return (x - state_.viewportOrg.x) / scaleX_ + state_.windowOrg.x; }
    double toLogicalY(double y) const { return (y - state_.viewportOrg.y) / scaleY_ + state_.windowOrg.y; }
    // Device units per logical unit; scaleY is negative in the y-up modes.
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }

protected:
    void setDevice(const DeviceInfo& device);
    // Called after any change of the state (including RestoreDC).
    virtual void stateChanged() {}

private:
    void updateScale();
    // Sets one field of the state, tells stateChanged and returns the old value.
    template <class T>
    T replaceState(T& field, std::type_identity_t<T> value) {
        T old = field;
        field = value;
        stateChanged();
        return old;
    }

    DeviceInfo device_;
    DCState state_;
    std::vector<DCState> saved_;
    double scaleX_ = 1;
    double scaleY_ = 1;
};

}  // namespace platform
