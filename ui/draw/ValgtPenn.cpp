/*
 * Turns stored pens, fills and fonts into device objects and holds them in a device context for
 * the life of a scope. Each constructor selects its object, then sets the modes and colours that
 * go with it, keeping what the calls returned; the destructor hands these back in the opposite
 * order. The Lag functions only build a description from the map mode or device type and leave the
 * context as it is.
 */
#include "ui/draw/ValgtPenn.h"

#include <algorithm>

using namespace platform;

// A unit of MM_HIMETRIC is 0.01 mm, so a width of 5 (0.5 mm) becomes 50 there.
int paperLengthToLogical(const DC& dc, int tenthsOfMm) { return dc.GetMapMode() == MM_HIMETRIC ? tenthsOfMm * 10 : tenthsOfMm; }

// ------------------------------------------------------------------ ValgtPenn

Pen ValgtPenn::Lag(const DC& dc, const Penn& penn) {
    Pen pen;
    int w = paperLengthToLogical(dc, penn.GiBredde());
    unsigned s = penn.GiStil();
    if (w == 0) {
        // Without type bits the style is PS_COSMETIC, which GDI takes with width 1 only.
        s &= ~PS_TYPE_MASK;
        w = 1;
    } else {
        s = (s & ~(PS_TYPE_MASK | PS_ENDCAP_MASK)) | PS_GEOMETRIC | PS_ENDCAP_FLAT;
    }
    if ((s & PS_STYLE_MASK) == PS_USERSTYLE) {
        const std::vector<int>& liste = penn.GiStiplinger();
        if (liste.empty()) {
            // Style bits of 0 are PS_SOLID.
            s &= ~PS_STYLE_MASK;
        } else {
            // GDI reads dash lengths in logical units for geometric pens only, so user dashes
            // force that type even at stored width 0; such a pen is one logical unit wide, not one
            // pixel.
            s = (s & ~PS_TYPE_MASK) | PS_GEOMETRIC;
            const std::size_t n = std::min<std::size_t>(liste.size(), kMaxUserDashes);
            // Dash lengths are paper lengths like the width.
            for (std::size_t i = 0; i < n; ++i) pen.dashes.push_back(paperLengthToLogical(dc, liste[i]));
        }
    }
    pen.style = s;
    pen.width = w;
    pen.colour = penn.GiFarge();
    return pen;
}

ValgtPenn::ValgtPenn(DC& dc, const Penn& penn) : dc_(dc) {
    forrige_ = dc_.SelectPen(Lag(dc, penn));
    forrigeBakgrunnsmodus_ = dc_.SetBkMode(TRANSPARENT);
}

ValgtPenn::~ValgtPenn() {
    // SetBkMode returns 0 when it fails, so 0 means that there is no earlier mode to put back.
    if (forrigeBakgrunnsmodus_ != 0) dc_.SetBkMode(forrigeBakgrunnsmodus_);
    dc_.SelectPen(forrige_);
}

// ------------------------------------------------------------------ ValgtFyll

ValgtFyll::ValgtFyll(DC& dc, const Fyll& fyll) : dc_(dc) {
    const Brush brush = fyll.GiType() != 0 ? Brush::hatched(static_cast<int>(fyll.GiSkravur()), fyll.GiFarge())
                                           : Brush::solid(fyll.GiFarge());
    forrige_ = dc_.SelectBrush(brush);
    // OPAQUE makes GDI paint the gaps between hatch lines in the background colour set next.
    forrigeBakgrunnsmodus_ = dc_.SetBkMode(OPAQUE);
    forrigeBakgrunnsfarge_ = dc_.SetBkColor(fyll.GiBakgrunn());
}

ValgtFyll::~ValgtFyll() {
    dc_.SetBkColor(forrigeBakgrunnsfarge_);
    if (forrigeBakgrunnsmodus_ != 0) dc_.SetBkMode(forrigeBakgrunnsmodus_);
    dc_.SelectBrush(forrige_);
}

// ---------------------------------------------------------------- ValgtSkrift

Font ValgtSkrift::Lag(const DC& dc, const Skrift& skrift, int vinkel) {
    Font f;
    // A negative height asks GDI for a character height, without internal leading; a positive one
    // would mean the cell height.
    f.height = -paperLengthToLogical(dc, skrift.GiHoeyde());
    if (dc.GetDeviceCaps(TECHNOLOGY) == DT_PLOTTER) {
        f.face = "Plotter";
        f.weight = FW_DONTCARE;
        f.charSet = OEM_CHARSET;
        f.outPrecision = OUT_STROKE_PRECIS;
        f.clipPrecision = CLIP_STROKE_PRECIS | CLIP_LH_ANGLES;
    } else {
        f.face = skrift.GiNavn();
        f.weight = skrift.GiVekt();
        f.charSet = DEFAULT_CHARSET;
        f.outPrecision = OUT_DEFAULT_PRECIS;
        f.clipPrecision = CLIP_LH_ANGLES;
    }
    f.width = 0;
    f.escapement = vinkel;
    // Outside the advanced graphics mode GDI needs escapement and orientation to be equal.
    f.orientation = vinkel;
    f.italic = skrift.GiKursiv();
    f.underline = skrift.GiUnderstreket();
    f.strikeOut = skrift.GiGjennomstreket();
    f.quality = DEFAULT_QUALITY;
    f.pitchAndFamily = 0;
    return f;
}

ValgtSkrift::ValgtSkrift(DC& dc, const Skrift& skrift, int vinkel, int bakgrunnsmodus) : dc_(dc) {
    forrige_ = dc_.SelectFont(Lag(dc, skrift, vinkel));
    forrigeTekstfarge_ = dc_.SetTextColor(skrift.GiFarge());
    forrigeBakgrunnsmodus_ = dc_.SetBkMode(bakgrunnsmodus);
}

ValgtSkrift::~ValgtSkrift() {
    if (forrigeBakgrunnsmodus_ != 0) dc_.SetBkMode(forrigeBakgrunnsmodus_);
    dc_.SetTextColor(forrigeTekstfarge_);
    dc_.SelectFont(forrige_);
}
