#pragma once
// What the pen, fill and font editors know without a window: the rows of their
// style lists, the dash text of the pen dialog and the point sizes of the font
// chooser.

#include "platform/DCTypes.h"

#include <array>
#include <string>
#include <vector>

namespace attributter {

// The pen style list: stored style and string id per row.
struct PennStilRad {
    unsigned stil;
    int tekstId;
};
inline constexpr std::array<PennStilRad, 6> kPennStiler = {
    {{0, 3700}, {1, 3701}, {2, 3702}, {3, 3703}, {4, 3704}, {7, 3705}}};
inline constexpr unsigned kEgendefinert = 7;
// The row of a stored style; -1 when the list has none.
int PennStilRadFor(unsigned stil);

// The fill style list: stored type and hatch per row.
struct FyllStilRad {
    unsigned type;
    unsigned skravur;
    int tekstId;
};
inline constexpr std::array<FyllStilRad, 7> kFyllStiler = {
    {{0, 0, 3720}, {2, 0, 3721}, {2, 1, 3722}, {2, 2, 3723}, {2, 3, 3724}, {2, 4, 3725}, {2, 5, 3726}}};
// Row 0 for a fill that is not hatched; the first hatch row of the same hatch
// otherwise; -1 when none matches.
int FyllStilRadFor(unsigned type, unsigned skravur);

// The dash list in millimetres as the pen dialog shows it: each entry / 10 with at
// most four significant digits, each followed by a blank ("2.5 1 ").
std::string StiplingTekst(const std::vector<int>& stiplinger);
// Reads the dash text: numbers separated by blanks, '.' or ',' as the decimal
// point, until something is not a number; each number in millimetres gives
// tenths of a millimetre, cut towards zero.
std::vector<int> LesStiplinger(const std::string& tekst);

// Tenths of a millimetre from a field in millimetres (0.3 gives 3).
int TiendelerAvMillimeter(double millimeter);

// A font height in tenths of a millimetre as whole points (35 gives 10), and back
// from tenths of a point (120 gives 42).
int PunktAvHoeyde(int hoeyde);
int HoeydeAvTiendelsPunkt(int tiendelsPunkt);

// The 16 custom colours every colour chooser shares while the program runs; at
// start the greys 255, 239, ... 15.
std::array<platform::Colour, 16>& EgendefinerteFarger();

}  // namespace attributter
