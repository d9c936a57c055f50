/*
 * Holds the fixed data for the road parameters and answers lookups on it by id. Two constant
 * arrays carry default, name id and unit, one for parameters found on both sides and one for those
 * on the left only; a separate array carries the base values. A pointer index, built on first use,
 * joins the two row arrays so that a row is found directly by id, and the range and name lookups
 * both go through it. Nothing changes after that first build. The split between the arrays is
 * repeated in a switch, so the two must be kept in step.
 */
#include "typical_section/model/VegParameter.h"

#include "core/variables/VariabelDoc.h"
#include "toolkit/util/LoadString.h"

#include <array>
#include <stdexcept>

namespace {

using namespace vegparameter;

// The unit is more than a label: VegParameterOmfang hands it to VerdiOmfang to choose the range a
// value must keep, so changing a unit here can change which values are accepted.
constexpr const char* kMeter = "m";
constexpr const char* kProsent = "%";
constexpr const char* kHelling = "m/m";
constexpr const char* kType = "/";

// Each default is in the unit of its own row: a crossfall of 3.0 is per cent, while a slope of
// 0.667 is metres per metre. The array size is fixed, so a row left out still compiles: the last
// element becomes all zeros, and RadIndeks would then let that empty row take the place of id 0.
constexpr std::array<VegParameterRad, kAntallTosidigeParametre> kTosidige{{
    {MidtrabattBredde, 0.0, 23100, kMeter},
    {MidtrabattTverrfall, 0.0, 23101, kProsent},
    {MidtrabattKantsteinVis, 0.0, 23110, kMeter},
    {MidtrabattKantsteinHoeyde, 0.21, 23111, kMeter},
    {MidtrabattKantsteinBredde, 0.13, 23112, kMeter},
    {MidtrabattKantsteinAvfasing, 0.02, 23113, kMeter},
    {MidtrabattRekkverksromBredde, 0.0, 23120, kMeter},
    {MidtrabattRekkverksromTverrfall, 3.0, 23121, kProsent},
    {MidtrabattSkulderBredde, 0.0, 23130, kMeter},
    {MidtrabattSkulderTverrfall, 3.0, 23131, kProsent},
    {MidtrabattSkulderDekkeTykkelse, 0.0, 23132, kMeter},
    {KjoerebaneBredde, 3.5, 23140, kMeter},
    {KjoerebaneTverrfall, 3.0, 23141, kProsent},
    {Breddeutvidelse, 0.0, 23150, kMeter},
    {BreddeutvidelseTverrfall, 3.0, 23151, kProsent},
    {SkulderBredde, 0.5, 23160, kMeter},
    {SkulderTverrfall, 3.0, 23161, kProsent},
    {SkulderDekkeTykkelse, 0.0, 23162, kMeter},
    {RekkverksromBredde, 0.0, 23170, kMeter},
    {RekkverksromTverrfall, 0.0, 23171, kProsent},
    {FortauKantsteinVis, 0.0, 23180, kMeter},
    {FortauKantsteinHoeyde, 0.21, 23181, kMeter},
    {FortauKantsteinBredde, 0.13, 23182, kMeter},
    {FortauKantsteinAvfasing, 0.02, 23183, kMeter},
    {FortauRabatt1Bredde, 0.0, 23190, kMeter},
    {FortauRabatt1Tverrfall, 0.0, 23191, kProsent},
    {FortauRabatt2Bredde, 0.0, 23192, kMeter},
    {FortauRabatt2Tverrfall, 0.0, 23193, kProsent},
    {FortauRabattDekkeTykkelse, 0.05, 23194, kMeter},
    {FortauRabattBaerelag1Tykkelse, 0.07, 23195, kMeter},
    {FortauRabattBaerelag2Tykkelse, 0.0, 23196, kMeter},
    {FortauRabattForsterkningslag1Tykkelse, 0.15, 23197, kMeter},
    {FortauRabattForsterkningslag2Tykkelse, 0.0, 23198, kMeter},
    {FortauRabattKantsteinVis, 0.0, 23200, kMeter},
    {FortauRabattKantsteinHoeyde, 0.21, 23201, kMeter},
    {FortauRabattKantsteinBredde, 0.13, 23202, kMeter},
    {FortauRabattKantsteinAvfasing, 0.02, 23203, kMeter},
    {FortauBredde, 0.0, 23210, kMeter},
    {FortauTverrfall, -3.0, 23211, kProsent},
    {FortauDekkeTykkelse, 0.05, 23212, kMeter},
    {FortauBaerelag1Tykkelse, 0.07, 23213, kMeter},
    {FortauBaerelag2Tykkelse, 0.0, 23214, kMeter},
    {FortauForsterkningslag1Tykkelse, 0.15, 23215, kMeter},
    {FortauForsterkningslag2Tykkelse, 0.0, 22216, kMeter},
    {FortauSkulderBredde, 0.0, 23220, kMeter},
    {FortauSkulderTverrfall, -3.0, 23221, kProsent},
    {FortauSkulderDekkeTykkelse, 0.0, 23222, kMeter},
    {FortauRekkverksromBredde, 0.0, 23230, kMeter},
    {FortauRekkverksromTverrfall, -3.0, 23231, kProsent},
    {SidegroeftKantsteinVis, 0.0, 23240, kMeter},
    {SidegroeftKantsteinHoeyde, 0.21, 23241, kMeter},
    {SidegroeftKantsteinBredde, 0.13, 23242, kMeter},
    {SidegroeftKantsteinAvfasing, 0.02, 23243, kMeter},
    {SidegroeftType, 1.0, 23250, kType},
    {SidegroeftDybde, 0.5, 23252, kMeter},
    {SidegroeftHelling, 0.667, 23253, kHelling},
    {SidegroeftBunnBredde, 0.5, 23254, kMeter},
    {OverbygningHelling, 0.667, 23270, kHelling},
    {FyllingHelling, 0.667, 23271, kHelling},
    {FyllingsfotType, 0.0, 23272, kType},
    {SkjaeringJordHelling, 0.667, 23273, kHelling},
    {SkjaeringFjellHelling, 10.0, 23274, kHelling},
    {FjellhylleBredde, 0.5, 23280, kMeter},
    {DypsprengningTverrfall, 10.0, 23291, kProsent},
    {DypsprengningDreneringsflateTverrfall, -25.0, 23301, kProsent},
    {AvbruddAvstand, 1000.0, 23320, kMeter},
}};

// These ids fill the gaps in kTosidige. Every id from 0 to 78 must stand in exactly one of the two
// arrays, and a row moved between them also needs its case in ErSideuavhengig and the two size
// constants changed.
constexpr std::array<VegParameterRad, kAntallSideuavhengigeParametre> kSideuavhengige{{
    {MidtrabattDekkeTykkelse, 0.04, 23102, kMeter},
    {MidtrabattBaerelag1Tykkelse, 0.12, 23103, kMeter},
    {MidtrabattBaerelag2Tykkelse, 0.0, 23104, kMeter},
    {MidtrabattForsterkningslag1Tykkelse, 0.4, 23105, kMeter},
    {MidtrabattForsterkningslag2Tykkelse, 0.0, 23106, kMeter},
    {KjoerebaneDekkeTykkelse, 0.04, 23142, kMeter},
    {KjoerebaneBaerelag1Tykkelse, 0.12, 23143, kMeter},
    {KjoerebaneBaerelag2Tykkelse, 0.0, 23144, kMeter},
    {KjoerebaneForsterkningslag1Tykkelse, 0.4, 23145, kMeter},
    {KjoerebaneForsterkningslag2Tykkelse, 0.0, 23146, kMeter},
    {DypsprengningDybde, 0.75, 23290, kMeter},
    {FlaasprengningDybde, 1.0, 23310, kMeter},
    {Sideforskyvning, 0.0, 23330, kMeter},
}};

// The constants an older stored side starts from, by id; kIkkeSatt marks id 58 (not set).
constexpr double kIkkeSatt = -1.0e300;
// Values are found by position, so one inserted or dropped shifts every id after it; too few would
// compile, with zeros at the end. They are not the defaults of the row arrays: id 3 is 0.25 here
// but has the default 0.12 there.
constexpr std::array<double, kAntallVegParametre> kBasis{{
    0, 0, 0.04, 0.25, 0, 0.5, 0,            // 0-6
    0, 0.21, 0.13, 0.02,                    // 7-10
    0.5, 3, 0.5, 3, 0,                      // 11-15
    3.5, 3, 0.04, 0.25, 0, 0.5, 0,          // 16-22
    0, 3, 0.5, 3, 0, 0, 3,                  // 23-29
    0, 0.21, 0.13, 0.02,                    // 30-33
    0, 0, 0, 0, 0.05, 0.07, 0, 0.15, 0,     // 34-42
    0, 0.21, 0.13, 0.02,                    // 43-46
    0, -3, 0.05, 0.07, 0, 0.15, 0,          // 47-53
    0, 3, 0, 0, kIkkeSatt,                  // 54-58
    0, 0.21, 0.13, 0.02,                    // 59-62
    1, 0.5, 0.667, 0.5,                     // 63-66
    0.667, 0.667, 0, 0.667, 10, 0.5,        // 67-72
    0.75, 10, -25, 1, 1000, 0,              // 73-78
}};

// The row of each id, built once from the two arrays.
const std::array<const VegParameterRad*, kAntallVegParametre>& RadIndeks() {
    // A local static is initialised once, even if several threads make the first call. The stored
    // pointers stay valid because both row arrays live as long as the program.
    static const std::array<const VegParameterRad*, kAntallVegParametre> indeks = [] {
        // Starts with null pointers, so an id missing from both arrays would stay null and
        // VegParameterRadFor would dereference it.
        std::array<const VegParameterRad*, kAntallVegParametre> rader{};
        for (const VegParameterRad& rad : kTosidige) rader[static_cast<std::size_t>(rad.id)] = &rad;
        for (const VegParameterRad& rad : kSideuavhengige) rader[static_cast<std::size_t>(rad.id)] = &rad;
        return rader;
    }();
    return indeks;
}

}  // namespace

std::span<const VegParameterRad> TosidigeVegParametre() { return kTosidige; }
std::span<const VegParameterRad> SideuavhengigeVegParametre() { return kSideuavhengige; }

const VegParameterRad& VegParameterRadFor(VegParameterId id) {
    // The check must come before the cast to an unsigned index. It also refuses kAlleVegParametre
    // (79), which stands for a query over all parameters and has no row.
    if (id < 0 || id >= kAntallVegParametre)
        throw std::out_of_range("VegParameterRadFor: ugyldig parameter-id " + std::to_string(id));
    return *RadIndeks()[static_cast<std::size_t>(id)];
}

std::optional<PSL::RoadQuantity> VegParameterOmfang(VegParameterId id) {
    // Fetched before the special cases so that an invalid id throws here.
    const VegParameterRad& rad = VegParameterRadFor(id);
    // Both have the unit m, so the unit alone could not tell them from a width such as
    // KjoerebaneBredde.
    if (id == vegparameter::Sideforskyvning || id == vegparameter::AvbruddAvstand) return PSL::RoadQuantity::Offset;
    return VerdiOmfang(rad.enhet);
}

bool ErSideuavhengig(VegParameterId id) {
    using namespace vegparameter;
    // Repeats the ids of kSideuavhengige by hand. An id outside the table is not refused but falls
    // to the default and counts as two-sided.
    switch (id) {
        case MidtrabattDekkeTykkelse: case MidtrabattBaerelag1Tykkelse: case MidtrabattBaerelag2Tykkelse:
        case MidtrabattForsterkningslag1Tykkelse: case MidtrabattForsterkningslag2Tykkelse:
        case KjoerebaneDekkeTykkelse: case KjoerebaneBaerelag1Tykkelse: case KjoerebaneBaerelag2Tykkelse:
        case KjoerebaneForsterkningslag1Tykkelse: case KjoerebaneForsterkningslag2Tykkelse:
        case DypsprengningDybde: case FlaasprengningDybde: case Sideforskyvning:
            return true;
        default:
            return false;
    }
}

int EffektivSide(VegParameterId id, int side) {
    // For example, KjoerebaneDekkeTykkelse (18) on side 1 gives 0, because it exists on the left
    // only, while KjoerebaneBredde (16) on side 5 gives 1.
    return ErSideuavhengig(id) ? 0 : NormalisertSide(side);
}

std::optional<double> VegParameterBasisverdi(VegParameterId id) {
    // Unlike VegParameterRadFor, an invalid id gives an empty result instead of an exception, so a
    // caller cannot tell it from an id without a base value.
    if (id < 0 || id >= kAntallVegParametre) return std::nullopt;
    const double verdi = kBasis[static_cast<std::size_t>(id)];
    // Exact comparison works because the marker is stored and compared as the same constant, with
    // no arithmetic between. A base value of 0 is a real value and is returned: id 57 gives 0.0,
    // id 58 gives nothing.
    if (verdi == kIkkeSatt) return std::nullopt;
    return verdi;
}

std::string VegSideNavn(int side) {
    return tkl::LoadStringA(side == 0 ? kStrVenstre : kStrHoeyre);
}

std::string VegParameterNavn(VegParameterId id) {
    // An id outside 0-78 throws from the row lookup before the string table is reached.
    return tkl::LoadStringA(VegParameterRadFor(id).navnId);
}
