#include "platform/DCColours.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<Colour, kSystemColourCount> kDefaults = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 128, 128),    // desktop
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(212, 208, 200),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(212, 208, 200),  // active border
    RGB(212, 208, 200),  // inactive border
    RGB(128, 128, 128),  // application work space
    RGB(10, 36, 106),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(212, 208, 200),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(212, 208, 200),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3-D dark shadow
    RGB(212, 208, 200),  // 3-D light
    RGB(0, 0, 0),        // tool tip text
    RGB(255, 255, 225),  // tool tip background
    RGB(181, 181, 181),  // (unused index)
    RGB(0, 0, 128),      // hot-tracked item
    RGB(166, 202, 240),  // active caption gradient
    RGB(192, 192, 192),  // inactive caption gradient
    RGB(49, 106, 197),   // highlighted menu item
    RGB(212, 208, 200),  // menu bar
};

const SystemColours* gResolver = nullptr;

}  // namespace

Colour defaultSystemColour(int index) {
    if (index < 0 || index >= kSystemColourCount) return RGB(0, 0, 0);
    return kDefaults[static_cast<std::size_t>(index)];
}

const SystemColours* setSystemColours(const SystemColours* resolver) {
    const SystemColours* old = gResolver;
    gResolver = resolver;
    return old;
}

Colour resolveColour(Colour colour) {
    if (!isSystemColour(colour)) return colour & 0x00FFFFFFu;
    const int index = static_cast<int>(colour & 0x7FFFFFFFu);
    const Colour rgb = gResolver ? gResolver->rgbOf(index) : defaultSystemColour(index);
    return rgb & 0x00FFFFFFu;
}

}  // namespace platform
