#pragma once
// The layer definitions of the construction export: 24 layer names by theme index
// (23 the centre line), the left, right and surface suffixes, the symbol layer and
// the label layer; their settings keys, defaults and the order in which they are read
// and written as a whole (settings section "Eksport av geometri" and ".lagdef" files).
// Also the rule for a valid layer name and the five export options.

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {
class Profile;
}

struct Lagdefinisjoner {
    static constexpr int kAntall = 29;
    static constexpr int kSenterlinje = 23;
    static constexpr int kSuffiksVenstre = 24;
    static constexpr int kSuffiksHoeyre = 25;
    static constexpr int kSuffiksFlater = 26;
    static constexpr int kSymbolikk = 27;
    static constexpr int kPaaskrift = 28;

    // The settings section "Eksport av geometri".
    static std::string Seksjon();
    // The settings key of a slot.
    static std::string_view Noekkel(int slot);
    // The default of a slot (string resources 21250-21273, 21280-21284).
    static std::string Standard(int slot);
    // The slots in the order they are read and written as a whole.
    static const std::array<int, kAntall>& Rekkefoelge();

    // All slots at their defaults.
    static Lagdefinisjoner Standarder();
    // The 29 keys of the profile's section; a missing key takes its default.
    static Lagdefinisjoner Les(const platform::Profile& profil);
    // Writes the 29 keys in settings order; false (errno set) at the first failing write.
    bool Skriv(const platform::Profile& profil) const;

    // A ".lagdef" file: section "Eksport av geometri", other keys kept on saving.
    static Lagdefinisjoner LesFil(const std::filesystem::path& fil);
    bool SkrivFil(const std::filesystem::path& fil) const;

    std::array<std::string, kAntall> navn;
};

// A layer name that holds a character DXF layer names cannot take; the text is the
// trimmed name.
class XUgyldigLagnavn : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether the character may stand in a layer name.
bool ErGyldigLagnavnTegn(char c);
// Trims the name and tests it; gives the trimmed name or throws XUgyldigLagnavn. An
// empty name is valid.
std::string SjekkLagnavn(std::string_view navn);

// The five options of the export dialog, kept in the same section.
struct EksportAlternativer {
    bool paaskrift = true;
    double profilavstand = 50.0;
    bool glatting = true;
    bool symbolikk = true;
    bool flater = true;

    static EksportAlternativer Les(const platform::Profile& profil);
    bool Skriv(const platform::Profile& profil) const;
    // The label spacing the DXF writer gets: 0 when labels are off.
    double Etikettavstand() const { return paaskrift ? profilavstand : 0.0; }
};
