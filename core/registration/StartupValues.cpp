/*
 * Converts between theme-point indices and theme codes, and holds the four surface-material
 * records in one function-local static array, so all callers share and may change the same
 * objects.
 */
#include "core/registration/StartupValues.h"

namespace startup {

int TemakodeNummer(int index) {
    if (index < 0 || index > 23) return -1;
    return Temakode[static_cast<std::size_t>(index)];
}

// Linear search, as the table is not ascending: its last entry is 0. Code 1010 gives 4, code 0
// gives 23.
int TemakodeIndeksFraNummer(int number) {
    for (std::size_t i = 0; i < Temakode.size(); ++i) {
        if (Temakode[i] == number) return static_cast<int>(i);
    }
    return 24;
}

namespace {
// Made in the order of the program's start-up: rock, soil, mass replacement, air.
std::array<NavnOgKode, 4>& materials() {
    static std::array<NavnOgKode, 4> records{NavnOgKode("", INT_MAX), NavnOgKode("", 2),
                                             NavnOgKode("", 1), NavnOgKode("", 0)};
    return records;
}
}  // namespace

NavnOgKode& RockMaterial() { return materials()[0]; }
NavnOgKode& SoilMaterial() { return materials()[1]; }
NavnOgKode& MassReplacementMaterial() { return materials()[2]; }
NavnOgKode& AirMaterial() { return materials()[3]; }

void ResetSurfaceMaterials() {
    // The codes stay, and references handed out earlier remain valid.
    for (NavnOgKode& record : materials()) record.navn.clear();
}

}  // namespace startup
