#pragma once
// Value types and constants of the drawing layer (platform::DC).
//
// The numbers are those the program stores in its files and passes around as
// option values (pen styles, hatch styles, text alignment, map modes), so they
// keep the values drawers and files already use.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// ---------------------------------------------------------------- colours

// 0x00BBGGRR, or a system colour: kSystemColourFlag + a system colour index.
using Colour = std::uint32_t;

constexpr Colour RGB(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned redOf(Colour c) { return c & 0xFFu; }
constexpr unsigned greenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr unsigned blueOf(Colour c) { return (c >> 16) & 0xFFu; }

constexpr Colour kSystemColourFlag = 0x80000000u;
constexpr bool isSystemColour(Colour c) { return (c & kSystemColourFlag) != 0; }
constexpr Colour systemColour(int index) { return kSystemColourFlag | static_cast<Colour>(index); }

// System colour indices.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;
constexpr int kSystemColourCount = 31;

// ---------------------------------------------------------------- geometry

// A point in logical or device units.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// left, top, right, bottom as given; in the y-up map modes top lies above bottom,
// so top > bottom there.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// ---------------------------------------------------------------- map modes

constexpr int MM_TEXT = 1;       // one unit a device pixel, y down
constexpr int MM_LOMETRIC = 2;   // 0.1 mm, y up
constexpr int MM_HIMETRIC = 3;   // 0.01 mm, y up

// ---------------------------------------------------------------- device caps

constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;     // width in millimetres
constexpr int VERTSIZE = 6;     // height in millimetres
constexpr int HORZRES = 8;      // width in pixels
constexpr int VERTRES = 10;     // height in pixels
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;  // pixels per inch
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;   // printers: whole page in pixels
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112; // printers: printable area's offset
constexpr int PHYSICALOFFSETY = 113;

// Values of TECHNOLOGY.
constexpr int DT_PLOTTER = 0;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// ---------------------------------------------------------------- pens

constexpr unsigned PS_SOLID = 0;
constexpr unsigned PS_DASH = 1;
constexpr unsigned PS_DOT = 2;
constexpr unsigned PS_DASHDOT = 3;
constexpr unsigned PS_DASHDOTDOT = 4;
constexpr unsigned PS_NULL = 5;
constexpr unsigned PS_INSIDEFRAME = 6;
constexpr unsigned PS_USERSTYLE = 7;
constexpr unsigned PS_STYLE_MASK = 0x0000000Fu;

constexpr unsigned PS_ENDCAP_ROUND = 0x00000000u;
constexpr unsigned PS_ENDCAP_SQUARE = 0x00000100u;
constexpr unsigned PS_ENDCAP_FLAT = 0x00000200u;
constexpr unsigned PS_ENDCAP_MASK = 0x00000F00u;

constexpr unsigned PS_JOIN_ROUND = 0x00000000u;
constexpr unsigned PS_JOIN_BEVEL = 0x00001000u;
constexpr unsigned PS_JOIN_MITER = 0x00002000u;
constexpr unsigned PS_JOIN_MASK = 0x0000F000u;

constexpr unsigned PS_COSMETIC = 0x00000000u;
constexpr unsigned PS_GEOMETRIC = 0x00010000u;
constexpr unsigned PS_TYPE_MASK = 0x000F0000u;

// The most dash entries a user-styled pen takes.
constexpr int kMaxUserDashes = 16;

// A pen as created by ExtCreatePen: style bits (dash kind, end cap, join, type),
// width in logical units (a cosmetic pen is one device pixel wide whatever its
// width), colour, and for PS_USERSTYLE the dash and gap lengths in logical units.
//
// Dash patterns of the predefined kinds: a cosmetic pen uses device pixels
// (dash 18 on 6 off, dot 3 on 3 off, dash-dot 9-6-3-6, dash-dot-dot 9-3-3-3-3-3);
// a geometric pen uses multiples of its width (dash 3-1, dot 1-1, dash-dot
// 3-1-1-1, dash-dot-dot 3-1-1-1-1-1).
struct Pen {
    unsigned style = PS_SOLID;
    int width = 0;
    Colour colour = 0;
    std::vector<int> dashes;

    unsigned dashKind() const { return style & PS_STYLE_MASK; }
    bool geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    friend bool operator==(const Pen&, const Pen&) = default;
};

// ---------------------------------------------------------------- brushes

constexpr int HS_HORIZONTAL = 0;  // -----
constexpr int HS_VERTICAL = 1;    // |||||
constexpr int HS_FDIAGONAL = 2;   // \\\\\ (down from left to right)
constexpr int HS_BDIAGONAL = 3;   // ///// (up from left to right)
constexpr int HS_CROSS = 4;       // +++++
constexpr int HS_DIAGCROSS = 5;   // xxxxx

struct Brush {
    enum class Kind { Solid, Hatched, Null };
    Kind kind = Kind::Solid;
    int hatch = HS_HORIZONTAL;  // Hatched only
    Colour colour = RGB(255, 255, 255);

    static Brush solid(Colour c) { return Brush{Kind::Solid, HS_HORIZONTAL, c}; }
    static Brush hatched(int hatch, Colour c) { return Brush{Kind::Hatched, hatch, c}; }
    static Brush null() { return Brush{Kind::Null, HS_HORIZONTAL, 0}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// ---------------------------------------------------------------- fonts

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

constexpr unsigned DEFAULT_CHARSET = 1;
constexpr unsigned OEM_CHARSET = 255;
constexpr unsigned OUT_DEFAULT_PRECIS = 0;
constexpr unsigned OUT_STROKE_PRECIS = 3;
constexpr unsigned CLIP_DEFAULT_PRECIS = 0;
constexpr unsigned CLIP_STROKE_PRECIS = 2;
constexpr unsigned CLIP_LH_ANGLES = 16;
constexpr unsigned DEFAULT_QUALITY = 0;

// A font as created by CreateFont. height < 0 asks for that character height
// (the em height, without internal leading), height > 0 for that cell height,
// 0 for a default size; all in logical units. escapement is in tenths of a
// degree: positive turns the text counter-clockwise as seen on the page or
// screen, in every map mode (so 900 runs upwards and -900 downwards, whether
// logical y grows up or down). The text alignment flags then act in the turned
// text's own frame: TA_TOP puts the reference point on the edge the glyphs' tops
// face, TA_LEFT on the side where the text begins. The face is Windows-1252 text;
// a face the system lacks falls back to a similar one (Arial -> Liberation Sans).
struct Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    unsigned charSet = DEFAULT_CHARSET;
    unsigned outPrecision = OUT_DEFAULT_PRECIS;
    unsigned clipPrecision = CLIP_DEFAULT_PRECIS;
    unsigned quality = DEFAULT_QUALITY;
    unsigned pitchAndFamily = 0;
    std::string face;
    friend bool operator==(const Font&, const Font&) = default;
};

// ---------------------------------------------------------------- attributes

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
constexpr unsigned TA_HORIZONTAL_MASK = 6;
constexpr unsigned TA_VERTICAL_MASK = 24;

// Raster operations for lines and fills: copy the pen, or invert what is there
// (drawing the same figure twice with R2_NOT removes it again).
constexpr int R2_NOT = 6;
constexpr int R2_COPYPEN = 13;

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

}  // namespace platform
