#pragma once
// Process-wide values fixed at start-up. They are constants (or built on first use),
// so no start-up call is needed for them.

#include "core/registration/NavnOgKode.h"

#include <array>
#include <climits>

namespace startup {

// The road profile's theme codes by theme-point index 0 to 23.
inline constexpr std::array<int, 24> Temakode = {8,    16,   24,   32,   1010, 1020, 2010, 2020,
                                                 3010, 3020, 3030, 3040, 3050, 3060, 3070, 3080,
                                                 4000, 4010, 4020, 5010, 5020, 6000, 6010, 0};
// The theme code of index i; -1 outside 0 to 23.
int TemakodeNummer(int index);
// The index 0 to 23 of a theme code; 24 when it is not in the table.
int TemakodeIndeksFraNummer(int number);

// The four surface-material records of a registered cross-section. They start with
// empty names; the cross-section classes name them the first time one of their
// objects is made.
NavnOgKode& AirMaterial();              // code 0
NavnOgKode& MassReplacementMaterial();  // code 1
NavnOgKode& SoilMaterial();             // code 2
NavnOgKode& RockMaterial();             // code 2147483647
// Empties the four names again (for tests).
void ResetSurfaceMaterials();

// The error text of the road-profile calculation for a negative parameter.
inline constexpr char kNegativeParameterText[] = "Parameter < 0";
// The reference text that names the project document.
inline constexpr char kProjectReferenceKind[] = "PARS";
// The name of the hidden default preset of a dialog.
inline constexpr char kDefaultPresetName[] = "__STANDARD__";
// The extension of command-history files.
inline constexpr char kCommandHistoryExtension[] = "chst";

// The Base64 decode table: one byte for each character from '+' (43) to 'z' (122),
// the character's value 0 to 63 in "A-Za-z0-9+/" or 0xFF for any other character.
inline constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr int kBase64First = '+';
inline constexpr std::array<unsigned char, 80> Base64DecodeTable = [] {
    std::array<unsigned char, 80> table{};
    table.fill(0xFF);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64Alphabet[i]) - kBase64First] = static_cast<unsigned char>(i);
    return table;
}();
// The value of a Base64 character, 0xFF for any other character.
constexpr unsigned char Base64Value(char c) {
    const int index = static_cast<unsigned char>(c) - kBase64First;
    return index >= 0 && index < 80 ? Base64DecodeTable[static_cast<std::size_t>(index)] : 0xFF;
}

}  // namespace startup
