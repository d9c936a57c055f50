#include "typical_section/model/VegParameter.h"

#include "toolkit/util/LoadString.h"

#include <array>
#include <stdexcept>

namespace {

constexpr const char* kMeter = "m";
constexpr const char* kProsent = "%";
constexpr const char* kHelling = "m/m";
constexpr const char* kType = "/";

constexpr std::array<VegParameterRad, kAntallTosidigeParametre> kTosidige{{
    {0, 0.0, 23100, kMeter},
    {1, 0.0, 23101, kProsent},
    {7, 0.0, 23110, kMeter},
    {8, 0.21, 23111, kMeter},
    {9, 0.13, 23112, kMeter},
    {10, 0.02, 23113, kMeter},
    {11, 0.0, 23120, kMeter},
    {12, 3.0, 23121, kProsent},
    {13, 0.0, 23130, kMeter},
    {14, 3.0, 23131, kProsent},
    {15, 0.0, 23132, kMeter},
    {16, 3.5, 23140, kMeter},
    {17, 3.0, 23141, kProsent},
    {23, 0.0, 23150, kMeter},
    {24, 3.0, 23151, kProsent},
    {25, 0.5, 23160, kMeter},
    {26, 3.0, 23161, kProsent},
    {27, 0.0, 23162, kMeter},
    {28, 0.0, 23170, kMeter},
    {29, 0.0, 23171, kProsent},
    {30, 0.0, 23180, kMeter},
    {31, 0.21, 23181, kMeter},
    {32, 0.13, 23182, kMeter},
    {33, 0.02, 23183, kMeter},
    {34, 0.0, 23190, kMeter},
    {35, 0.0, 23191, kProsent},
    {36, 0.0, 23192, kMeter},
    {37, 0.0, 23193, kProsent},
    {38, 0.05, 23194, kMeter},
    {39, 0.07, 23195, kMeter},
    {40, 0.0, 23196, kMeter},
    {41, 0.15, 23197, kMeter},
    {42, 0.0, 23198, kMeter},
    {43, 0.0, 23200, kMeter},
    {44, 0.21, 23201, kMeter},
    {45, 0.13, 23202, kMeter},
    {46, 0.02, 23203, kMeter},
    {47, 0.0, 23210, kMeter},
    {48, -3.0, 23211, kProsent},
    {49, 0.05, 23212, kMeter},
    {50, 0.07, 23213, kMeter},
    {51, 0.0, 23214, kMeter},
    {52, 0.15, 23215, kMeter},
    {53, 0.0, 22216, kMeter},
    {54, 0.0, 23220, kMeter},
    {55, -3.0, 23221, kProsent},
    {56, 0.0, 23222, kMeter},
    {57, 0.0, 23230, kMeter},
    {58, -3.0, 23231, kProsent},
    {59, 0.0, 23240, kMeter},
    {60, 0.21, 23241, kMeter},
    {61, 0.13, 23242, kMeter},
    {62, 0.02, 23243, kMeter},
    {63, 1.0, 23250, kType},
    {64, 0.5, 23252, kMeter},
    {65, 0.667, 23253, kHelling},
    {66, 0.5, 23254, kMeter},
    {67, 0.667, 23270, kHelling},
    {68, 0.667, 23271, kHelling},
    {69, 0.0, 23272, kType},
    {70, 0.667, 23273, kHelling},
    {71, 10.0, 23274, kHelling},
    {72, 0.5, 23280, kMeter},
    {74, 10.0, 23291, kProsent},
    {75, -25.0, 23301, kProsent},
    {77, 1000.0, 23320, kMeter},
}};

constexpr std::array<VegParameterRad, kAntallSideuavhengigeParametre> kSideuavhengige{{
    {2, 0.04, 23102, kMeter},
    {3, 0.12, 23103, kMeter},
    {4, 0.0, 23104, kMeter},
    {5, 0.4, 23105, kMeter},
    {6, 0.0, 23106, kMeter},
    {18, 0.04, 23142, kMeter},
    {19, 0.12, 23143, kMeter},
    {20, 0.0, 23144, kMeter},
    {21, 0.4, 23145, kMeter},
    {22, 0.0, 23146, kMeter},
    {73, 0.75, 23290, kMeter},
    {76, 1.0, 23310, kMeter},
    {78, 0.0, 23330, kMeter},
}};

// The constants an older stored side starts from, by id; kIkkeSatt marks id 58 (not set).
constexpr double kIkkeSatt = -1.0e300;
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
    static const std::array<const VegParameterRad*, kAntallVegParametre> indeks = [] {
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
    if (id < 0 || id >= kAntallVegParametre)
        throw std::out_of_range("VegParameterRadFor: ugyldig parameter-id " + std::to_string(id));
    return *RadIndeks()[static_cast<std::size_t>(id)];
}

bool ErSideuavhengig(VegParameterId id) {
    switch (id) {
        case 2: case 3: case 4: case 5: case 6:
        case 18: case 19: case 20: case 21: case 22:
        case 73: case 76: case 78:
            return true;
        default:
            return false;
    }
}

int EffektivSide(VegParameterId id, int side) {
    return ErSideuavhengig(id) ? 0 : NormalisertSide(side);
}

std::optional<double> VegParameterBasisverdi(VegParameterId id) {
    if (id < 0 || id >= kAntallVegParametre) return std::nullopt;
    const double verdi = kBasis[static_cast<std::size_t>(id)];
    if (verdi == kIkkeSatt) return std::nullopt;
    return verdi;
}

std::string VegSideNavn(int side) {
    return tkl::LoadStringA(side == 0 ? kStrVenstre : kStrHoeyre);
}

std::string VegParameterNavn(VegParameterId id) {
    return tkl::LoadStringA(VegParameterRadFor(id).navnId);
}
