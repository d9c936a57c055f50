#pragma once
// System colours: a colour value 0x80000000 + index names "the current colour of
// that part of the user interface" (window background, button shadow, ...). It is
// turned into RGB whenever it is drawn or written to a file.
//
// GUI-free code asks the installed resolver. The GUI side installs one that reads
// the application's palette (platform/gui/QtDC.h: installPaletteSystemColours);
// until then, and in GUI-free tests, the classic Windows values are used.

#include "platform/DCTypes.h"

namespace platform {

class SystemColours {
public:
    virtual ~SystemColours() = default;
    // RGB value of a system colour index (0 .. kSystemColourCount - 1).
    virtual Colour rgbOf(int index) const = 0;
};

// The classic default values; an unknown index gives black.
Colour defaultSystemColour(int index);

// Installs the resolver (not owned; it must outlive its use). nullptr goes back
// to the defaults. Returns the one installed before (nullptr for the defaults).
const SystemColours* setSystemColours(const SystemColours* resolver);

// A colour as RGB: system colours resolved, RGB values as they are (the top
// byte cleared).
Colour resolveColour(Colour colour);

}  // namespace platform
