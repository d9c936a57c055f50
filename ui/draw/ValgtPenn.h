#pragma once
// Scoped selections of a Penn, Fyll, device brush or Skrift into a device context: each selects
// on construction and puts back exactly what it replaced on destruction, so they
// must end in the reverse order of their creation (as locals do).
//
// Lengths stored in tenths of a millimetre (pen widths, dash lengths, font
// heights) are used as logical units, one unit taken as a tenth of a millimetre
// as in MM_LOMETRIC; in MM_HIMETRIC they are multiplied by 10.

#include "platform/DC.h"
#include "ui/draw/Penn.h"

// Logical units of the DC's map mode for a paper length in tenths of a
// millimetre: x10 in MM_HIMETRIC, as it stands in every other mode.
int paperLengthToLogical(const platform::DC& dc, int tenthsOfMm);

class ValgtPenn {
public:
    // Width 0 gives a cosmetic pen (one device pixel); any other width a
    // geometric pen with flat ends. A user-dashed pen (style 7) without dashes
    // draws solid; at most 16 dash entries are used. The background mode is
    // TRANSPARENT while the pen is selected.
    ValgtPenn(platform::DC& dc, const Penn& penn);
    ~ValgtPenn();
    ValgtPenn(const ValgtPenn&) = delete;
    ValgtPenn& operator=(const ValgtPenn&) = delete;

    // The pen as handed to the DC.
    static platform::Pen Lag(const platform::DC& dc, const Penn& penn);

private:
    platform::DC& dc_;
    platform::Pen forrige_;
    int forrigeBakgrunnsmodus_ = 0;
};

class ValgtFyll {
public:
    // A solid or hatched brush of the fill's colour; background OPAQUE in the
    // fill's background colour while selected.
    ValgtFyll(platform::DC& dc, const Fyll& fyll);
    ~ValgtFyll();
    ValgtFyll(const ValgtFyll&) = delete;
    ValgtFyll& operator=(const ValgtFyll&) = delete;

private:
    platform::DC& dc_;
    platform::Brush forrige_;
    int forrigeBakgrunnsmodus_ = 0;
    platform::Colour forrigeBakgrunnsfarge_ = 0;
};

// A device brush as it stands (a hollow brush under an outline, a white one under
// a label), put back on destruction.
class ValgtBoerste {
public:
    ValgtBoerste(platform::DC& dc, const platform::Brush& b) : dc_(dc), forrige_(dc.SelectBrush(b)) {}
    ~ValgtBoerste() { dc_.SelectBrush(forrige_); }
    ValgtBoerste(const ValgtBoerste&) = delete;
    ValgtBoerste& operator=(const ValgtBoerste&) = delete;

private:
    platform::DC& dc_;
    platform::Brush forrige_;
};

class ValgtSkrift {
public:
    // vinkel: escapement and orientation in tenths of a degree (positive turns
    // counter-clockwise as seen, see platform::Font); bakgrunnsmodus: TRANSPARENT
    // or OPAQUE while the font is selected. The text colour is the font's. On a
    // plotter the stroke font "Plotter" is used whatever the stored face.
    ValgtSkrift(platform::DC& dc, const Skrift& skrift, int vinkel = 0, int bakgrunnsmodus = platform::TRANSPARENT);
    ~ValgtSkrift();
    ValgtSkrift(const ValgtSkrift&) = delete;
    ValgtSkrift& operator=(const ValgtSkrift&) = delete;

    // The font as handed to the DC.
    static platform::Font Lag(const platform::DC& dc, const Skrift& skrift, int vinkel);

private:
    platform::DC& dc_;
    platform::Font forrige_;
    platform::Colour forrigeTekstfarge_ = 0;
    int forrigeBakgrunnsmodus_ = 0;
};
