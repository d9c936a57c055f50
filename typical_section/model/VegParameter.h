#pragma once
// The fixed table of road parameters of a typical section: 79 numbered parameters
// (VegParameterId 0-78), each with a name (string-table id), a unit, a default and a
// base value. Thirteen of them are side-independent: they exist on the left side
// only, and every lookup by (id, side) reaches the left side's parameter.

#include "core/psl/RoadRange.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// Side of the centre line: 0 left, any other value right.
enum VegSide : int {
    VegSideVenstre = 0,
    VegSideHoeyre = 1,
};

// Number of a road parameter, 0-78; kAlleVegParametre (79) stands for all of them
// where a query allows it.
using VegParameterId = int;

// The ids by the parameters' names ("Kjørebane, bredde" is KjoerebaneBredde), so that
// the code that moves parameters about says which ones it moves.
namespace vegparameter {
enum Id : VegParameterId {
    MidtrabattBredde = 0,
    MidtrabattTverrfall = 1,
    MidtrabattDekkeTykkelse = 2,
    MidtrabattBaerelag1Tykkelse = 3,
    MidtrabattBaerelag2Tykkelse = 4,
    MidtrabattForsterkningslag1Tykkelse = 5,
    MidtrabattForsterkningslag2Tykkelse = 6,
    MidtrabattKantsteinVis = 7,
    MidtrabattKantsteinHoeyde = 8,
    MidtrabattKantsteinBredde = 9,
    MidtrabattKantsteinAvfasing = 10,
    MidtrabattRekkverksromBredde = 11,
    MidtrabattRekkverksromTverrfall = 12,
    MidtrabattSkulderBredde = 13,
    MidtrabattSkulderTverrfall = 14,
    MidtrabattSkulderDekkeTykkelse = 15,
    KjoerebaneBredde = 16,
    KjoerebaneTverrfall = 17,
    KjoerebaneDekkeTykkelse = 18,
    KjoerebaneBaerelag1Tykkelse = 19,
    KjoerebaneBaerelag2Tykkelse = 20,
    KjoerebaneForsterkningslag1Tykkelse = 21,
    KjoerebaneForsterkningslag2Tykkelse = 22,
    Breddeutvidelse = 23,
    BreddeutvidelseTverrfall = 24,
    SkulderBredde = 25,
    SkulderTverrfall = 26,
    SkulderDekkeTykkelse = 27,
    RekkverksromBredde = 28,
    RekkverksromTverrfall = 29,
    FortauKantsteinVis = 30,
    FortauKantsteinHoeyde = 31,
    FortauKantsteinBredde = 32,
    FortauKantsteinAvfasing = 33,
    FortauRabatt1Bredde = 34,
    FortauRabatt1Tverrfall = 35,
    FortauRabatt2Bredde = 36,
    FortauRabatt2Tverrfall = 37,
    FortauRabattDekkeTykkelse = 38,
    FortauRabattBaerelag1Tykkelse = 39,
    FortauRabattBaerelag2Tykkelse = 40,
    FortauRabattForsterkningslag1Tykkelse = 41,
    FortauRabattForsterkningslag2Tykkelse = 42,
    FortauRabattKantsteinVis = 43,
    FortauRabattKantsteinHoeyde = 44,
    FortauRabattKantsteinBredde = 45,
    FortauRabattKantsteinAvfasing = 46,
    FortauBredde = 47,
    FortauTverrfall = 48,
    FortauDekkeTykkelse = 49,
    FortauBaerelag1Tykkelse = 50,
    FortauBaerelag2Tykkelse = 51,
    FortauForsterkningslag1Tykkelse = 52,
    FortauForsterkningslag2Tykkelse = 53,
    FortauSkulderBredde = 54,
    FortauSkulderTverrfall = 55,
    FortauSkulderDekkeTykkelse = 56,
    FortauRekkverksromBredde = 57,
    FortauRekkverksromTverrfall = 58,
    SidegroeftKantsteinVis = 59,
    SidegroeftKantsteinHoeyde = 60,
    SidegroeftKantsteinBredde = 61,
    SidegroeftKantsteinAvfasing = 62,
    SidegroeftType = 63,
    SidegroeftDybde = 64,
    SidegroeftHelling = 65,
    SidegroeftBunnBredde = 66,
    OverbygningHelling = 67,
    FyllingHelling = 68,
    FyllingsfotType = 69,
    SkjaeringJordHelling = 70,
    SkjaeringFjellHelling = 71,
    FjellhylleBredde = 72,
    DypsprengningDybde = 73,
    DypsprengningTverrfall = 74,
    DypsprengningDreneringsflateTverrfall = 75,
    FlaasprengningDybde = 76,
    AvbruddAvstand = 77,
    Sideforskyvning = 78,
};
}  // namespace vegparameter

inline constexpr int kAntallVegParametre = 79;
static_assert(vegparameter::Sideforskyvning + 1 == kAntallVegParametre);
inline constexpr VegParameterId kAlleVegParametre = 79;
// Parameters that exist on both sides, and those that exist on the left only.
inline constexpr int kAntallTosidigeParametre = 66;
inline constexpr int kAntallSideuavhengigeParametre = 13;

// One row of the table. The name is looked up in the string table when a side is
// built; the unit is copied as it stands.
struct VegParameterRad {
    std::int64_t id;
    double standardverdi;
    std::int32_t navnId;
    const char* enhet;
};

// The rows of the parameters on both sides (66) and of the side-independent ones
// (13), each in id order.
std::span<const VegParameterRad> TosidigeVegParametre();
std::span<const VegParameterRad> SideuavhengigeVegParametre();

// The row of an id 0-78; throws std::out_of_range for any other id.
const VegParameterRad& VegParameterRadFor(VegParameterId id);

// The quantity whose range a parameter's values keep: that of its unit (widths,
// thicknesses and depths in metres, crossfalls in per cent, slopes, kinds by
// number), but an offset for the side shift and the break distance, which are
// measured from the centre line. Throws std::out_of_range for an id not 0-78.
std::optional<PSL::RoadQuantity> VegParameterOmfang(VegParameterId id);

bool ErSideuavhengig(VegParameterId id);
// The side whose parameter a lookup by (id, side) reaches: 0 for a side-independent
// id, else 0 for side 0 and 1 for any other side value.
int EffektivSide(VegParameterId id, int side);
// 0 for side 0, 1 for any other value.
inline int NormalisertSide(int side) { return side != 0 ? 1 : 0; }

// The constant an older stored side starts from before it is read; none for id 58,
// whose constant is left as it is.
std::optional<double> VegParameterBasisverdi(VegParameterId id);

// The side names, strings 23051 "Venstre" and 23052 "Høyre" (any non-zero side).
std::string VegSideNavn(int side);
// The name of a parameter from the string table.
std::string VegParameterNavn(VegParameterId id);

// String-table ids of the side names and the document title.
inline constexpr int kStrNormalprofil = 23050;
inline constexpr int kStrVenstre = 23051;
inline constexpr int kStrHoeyre = 23052;

// The open end of a station range and the missing value: the largest finite
// single-precision value, held in a double.
inline constexpr double kUbegrenset = 3.4028234663852886e38;
